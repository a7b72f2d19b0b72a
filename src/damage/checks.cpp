/*
 * Tests the entries of a damage calculation and collects a message for each test that fails.
 * failedDamageChecks goes through the whole list without stopping at a failure and tags each entry
 * with the side it concerns. The two message functions run that same list and differ only in the
 * filter, so the attacker's messages keep their relative order.
 */
#include "damage/checks.h"

#include "common/gametables.h"
#include "common/numbers.h"
#include "damage/damage.h"
#include "damage/fixedlists.h"

namespace ts {

namespace {

constexpr CheckConcern kAttacker = CheckConcern::AttackerSide;
constexpr CheckConcern kDefender = CheckConcern::DefenderSide;

bool outside(const QString& text, double low, double high) {
    // Both ends are allowed: with 0 and 31, a value of 31 passes and 32 fails.
    const double v = textValue(text);
    return v < low || v > high;
}

// Checks of one side: effort total, single effort values, individual values
// and the enabled final-stat boxes. `side` is "攻击方" or "防守方".
void checkSide(QList<FailedCheck>& failed, CheckConcern concern, const QString& side, const QString& effortTotal,
               const std::array<QString, 6>& effort, const std::array<QString, 6>& individual,
               const std::array<QString, 6>& finalStat, const std::array<bool, 6>& finalEnabled) {
    // Tests the total as shown, not a sum of the six entries: 510 passes, 511 fails.
    if (textValue(effortTotal) > 510)
        failed.append({concern, QStringLiteral("每只精灵的努力值上限为510，请重新输入%1努力。").arg(side)});
    // Each kind of value has its own loop over the six stats, so the messages are grouped by kind
    // and then by stat.
    for (std::size_t k = 0; k < 6; ++k)
        if (outside(effort[k], 0, 255))
            failed.append({concern, QStringLiteral("单项努力值的范围为0-255，请重新输入%1%2努力。").arg(side, kStatWords[k])});
    for (std::size_t k = 0; k < 6; ++k)
        if (outside(individual[k], 0, 31))
            failed.append({concern, QStringLiteral("单项个体值的范围为0-31，请重新输入%1%2个体。").arg(side, kStatWords[k])});
    // A disabled box is not tested; an enabled one must be above 0.
    for (std::size_t k = 0; k < 6; ++k)
        if (finalEnabled[k] && textValue(finalStat[k]) <= 0)
            failed.append({concern, QStringLiteral("实际能力值必须为正整数，请重新输入%1%2。").arg(side, kStatWords[k])});
}

bool badLevel(const QString& text) {
    const double v = textValue(text);
    // The lower end is excluded, unlike in outside: 0 fails, 100 passes.
    return v <= 0 || v > 100;
}

QStringList messagesOf(const QList<FailedCheck>& failed, const CheckConcern* only) {
    QStringList messages;
    // A null filter takes every entry.
    for (const FailedCheck& f : failed)
        if (!only || f.concern == *only)
            messages << f.message;
    return messages;
}

}  // namespace

QList<FailedCheck> failedDamageChecks(const DamageCheckInputs& in) {
    QList<FailedCheck> failed;
    auto check = [&failed](bool fails, CheckConcern concern, const QString& message) {
        if (fails)
            failed.append({concern, message});
    };
    check(in.atkMoraIndex < 0, kAttacker, QStringLiteral("请选择攻击方精灵。"));
    check(in.defMoraIndex < 0, kDefender, QStringLiteral("请选择防守方精灵。"));
    // At most one of the next two checks can fail: manual input needs a type, otherwise a move
    // must be selected.
    check(in.atkSkillIndex < 0 && !in.manualInput, kAttacker, QStringLiteral("请选择攻击技能。"));
    check(in.manualTypeIndex < 0 && in.manualInput, kAttacker, QStringLiteral("请选择手动输入技能的属性。"));
    check(badLevel(in.atkLevel), kAttacker, QStringLiteral("请正确输入攻击方精灵等级。"));
    check(badLevel(in.defLevel), kDefender, QStringLiteral("请正确输入防守方精灵等级。"));
    check(in.atkPersona == kNatureSeparator, kAttacker, QStringLiteral("请正确选择攻击方精灵性格。"));
    check(in.defPersona == kNatureSeparator, kDefender, QStringLiteral("请正确选择防守方精灵性格。"));
    checkSide(failed, kAttacker, QStringLiteral("攻击方"), in.atkEffortTotal, in.atkEffort, in.atkIndividual,
              in.atkFinal, in.atkFinalEnabled);
    checkSide(failed, kDefender, QStringLiteral("防守方"), in.defEffortTotal, in.defEffort, in.defIndividual,
              in.defFinal, in.defFinalEnabled);
    check(in.moveCategory == u"变化", kAttacker, QStringLiteral("变化系技能无法进行伤害计算，请重新选择技能。"));
    // These tests and remarks are the ones computeDamage applies itself. An HP fraction of 0
    // fails, while a multiplier of 0 passes.
    check(!hpRateAccepted(in.hpRate), kDefender, kHpRateRemark);
    check(!addRateAccepted(in.atkAddRate), kAttacker, kAtkAddRateRemark);
    check(!addRateAccepted(in.accAddRate), kAttacker, kAccAddRateRemark);
    return failed;
}

QStringList checkDamageInputs(const DamageCheckInputs& in) {
    return messagesOf(failedDamageChecks(in), nullptr);
}

QStringList attackerSideCheckMessages(const DamageCheckInputs& in) {
    return messagesOf(failedDamageChecks(in), &kAttacker);
}

}  // namespace ts
