#pragma once
// The checks made before a damage calculation: one message per failure, in a
// fixed order.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace ts {

// What the checks read of the window.
struct DamageCheckInputs {
    int atkMoraIndex = -1;     // listAtkMora selected index
    int defMoraIndex = -1;     // listDefMora
    int atkSkillIndex = -1;    // listAtkSkill
    int manualTypeIndex = -1;  // listManual
    bool manualInput = false;  // chkManualInput
    QString atkLevel, defLevel;           // txtAtkLv, txtDefLv
    QString atkPersona, defPersona;       // shown text of cboAtkPersona / cboDefPersona
    QString atkEffortTotal, defEffortTotal;  // captions of ATTETotal / DEFETotal
    std::array<QString, 6> atkEffort, atkIndividual, atkFinal;  // ATTEk, ATTIk, ATTFk
    std::array<QString, 6> defEffort, defIndividual, defFinal;
    std::array<bool, 6> atkFinalEnabled{}, defFinalEnabled{};  // own enabled flag of ATTFk / DEFFk
    QString moveCategory;  // the move state's category
    double hpRate = 1;     // the defender's remaining-HP fraction in force
    double atkAddRate = 1, accAddRate = 1;  // the free multipliers in force (1 while unticked)

    bool operator==(const DamageCheckInputs&) const = default;
};

// Whom a check concerns. The attacker's side takes in the move and whatever
// acts on the attack (its multipliers); the defender's side the defending
// creature, its stats and its remaining HP. A calculation against other
// defenders than the window's own still needs every check of the attacker's
// side to pass.
enum class CheckConcern { AttackerSide, DefenderSide };

struct FailedCheck {
    CheckConcern concern;
    QString message;
};

// The failed checks in table order (empty: accepted).
QList<FailedCheck> failedDamageChecks(const DamageCheckInputs& inputs);

// The messages of the failed checks in table order (empty: accepted).
QStringList checkDamageInputs(const DamageCheckInputs& inputs);
// The same, of the checks that concern the attacker's side only.
QStringList attackerSideCheckMessages(const DamageCheckInputs& inputs);

}  // namespace ts
