#pragma once
// The game's own damage computation (fourth generation, single battles),
// beside the original formula of damage.h: whole numbers floored at every
// step, the sixteen rolls, critical hits, screens, and how many uses knock
// out. Reads the same DamageInput (its `exact` part besides) and gives the
// same DamageResult fields, so the report pieces and the versus table work on
// either. Pure computation.

#include "damage/damage.h"
#include "damage/knockout.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace ts {

inline constexpr int kRollCount = 16;  // the rolls 85..100
using Rolls = std::array<double, kRollCount>;

struct ExactResult {
    // The fields the original fills, computed the game's way. damageMin/Max:
    // the lowest and highest total of one use; koChance: the exact one-use
    // chance in percent; typeRate: the product of the two type factors;
    // calcType: the effective type ("无" for a typeless move); calcPower: the
    // move's power before abilities; atkStat/defStat: the stats after stages
    // and abilities (the high end's while a side's ignore box is checked).
    DamageResult summary;

    double shownPower = 0;  // line 2's power; 9999 when it varies or the damage is fixed

    // The sixteen damages of one hit in roll order; empty for moves without a
    // rolls line (震级变化, 三连踢, 幻象波浪, one-hit knock-outs).
    std::optional<Rolls> rolls;
    int minHits = 1, maxHits = 1;  // hits of one use; more than one: the rolls are per hit

    Chance oneUse;      // the chance one use knocks out (unused while bounds are shown); counts 气势披带
    KnockOut knockOut;  // the knock-out line; NotShown while a side's ignore box is checked
    BetweenUses between;  // what acts on the defender's HP besides the hits (the line counts it)

    // The defender's ability that switched a ticked critical hit off; empty otherwise.
    QString critBlockedBy;

    bool perHit() const { return maxHits > 1; }
};

struct ExactOutcome {
    std::optional<ExactResult> result;
    QString remark;  // set when result is empty; one line, without its CRLF
};

// The remark for a move whose power needs what the window does not know.
QString unknownPowerRemark(const QString& moveName);

// The most hits one use may make in the game's computation (no move of the
// game makes more than six); a typed count above it is refused with the
// remark, as every sixteen-roll walk grows with the count.
constexpr int kMostExactHits = 10;
extern const QString kExactHitsRemark;  // the remark that refuses a count above it

// The attacker's side of the game's computation, read once from a
// DamageInput and good for any defender facing the same attacker, move and
// field (the versus table's rows): the refusals that do not depend on the
// defender, the names the rules test, the move state stepped, the effective
// type. Made by prepareExactAttacker; its fields serve computeExactDamage.
struct ExactAttacker {
    QString refusal;  // why the move cannot be computed against anyone; empty when it can
    int move = -1;     // the move among the names the rules test (-1: none of them)
    int ability = -1;  // the same for the attacker's ability
    int kind = 0;      // how the move deals damage
    // The move state after this use (the repeated-use moves; 潮水's follows
    // the defender of the input prepared from), and the power and accuracy
    // of this use.
    double movePower = 0;
    std::int16_t moveCounter = 0;
    double power = 0, accuracy = 0;
    // The effective type under the input's weather and with the weather off
    // (a weather ability on either side); empty for a typeless move.
    QString type, calmType;
    int typeIndex = -1, calmTypeIndex = -1;
};

ExactAttacker prepareExactAttacker(const DamageInput& input);

// The game's computation on `input`, with the contract of computeDamage: the
// same refusals and remarks (remaining HP, free multipliers, chart data), and
// two more: for moves whose power needs data the window does not have, and
// for more hits than kMostExactHits. On
// success movePower and moveCounter of `move` advance exactly as the original
// advances them (the repeated-use moves), moveMinHits is left alone, and
// `bounds` holds the recomputed ignore bounds; on refusal neither changes.
ExactOutcome computeExactDamage(const DamageInput& input, MoveState& move, IgnoreBounds& bounds, TypeChart& chart);

// The same against the defender of `input`, whose attacker, move and field
// are those `attacker` was prepared from. The move state is the caller's to
// take from `attacker`; `bounds` changes as above.
ExactOutcome computeExactDamage(const ExactAttacker& attacker, const DamageInput& input, IgnoreBounds& bounds,
                                TypeChart& chart);

}  // namespace ts
