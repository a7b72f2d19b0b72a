#pragma once
// The special-case rule steps of the damage formula. computeDamage runs each
// at its place between the core steps; each changes only the working values
// it names.

#include "damage/damage.h"

#include <QString>

#include <array>
#include <cstdint>

namespace ts {

// What one calculation works on: the inputs, the result being built, the
// working copies of the two abilities and the move state it may rewrite.
struct DamageWork {
    explicit DamageWork(const DamageInput& input);

    const DamageInput& in;
    DamageResult r;
    QString calcAtkAbility, calcDefAbility;
    double movePower;
    std::int16_t moveCounter;
    std::int16_t moveMinHits;
};

// Hidden power from the attacker's six individual values in box order (HP,
// attack, defence, special attack, special defence, speed): power 30..70 and
// one of 16 types.
struct HiddenPower {
    double power;
    QString type;
};
HiddenPower hiddenPowerOf(const std::array<std::int32_t, 6>& ivBox);

// The attacker's HP box as a fraction of its computed maximum HP.
double attackerHpRatio(const DamageInput& in);

void applyHiddenPower(DamageWork& w);              // step 2
void applyVariablePower(DamageWork& w);            // step 5
void applyPowerAndTypeAdjustments(DamageWork& w);  // step 6
void applyDefenderAbility(DamageWork& w);          // step 9
void applyGhostAbility(DamageWork& w);             // step 10
void applyAttackerAbility(DamageWork& w);          // step 11
void applyHitCountAbility(DamageWork& w);          // step 12
void applyAccuracyAbility(DamageWork& w);          // step 13
void applyFieldStates(DamageWork& w);              // step 14
void applyAttackerStatus(DamageWork& w);           // step 15
void applyWeather(DamageWork& w);                  // step 16
void applyFixedDamage(DamageWork& w);              // step 18

}  // namespace ts
