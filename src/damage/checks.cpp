#include "damage/checks.h"

#include "common/gametables.h"
#include "common/numbers.h"
#include "damage/damage.h"

namespace ts {

namespace {

// The separator rows of the nature lists.
const QString kPersonaSeparator = QString(34, u'-');

bool outside(const QString& text, double low, double high) {
    const double v = textValue(text);
    return v < low || v > high;
}

// Checks of one side: effort total, single effort values, individual values
// and the enabled final-stat boxes. `side` is "攻击方" or "防守方".
void checkSide(QStringList& messages, const QString& side, const QString& effortTotal,
               const std::array<QString, 6>& effort, const std::array<QString, 6>& individual,
               const std::array<QString, 6>& finalStat, const std::array<bool, 6>& finalEnabled) {
    if (textValue(effortTotal) > 510)
        messages << QStringLiteral("每只精灵的努力值上限为510，请重新输入%1努力。").arg(side);
    for (std::size_t k = 0; k < 6; ++k)
        if (outside(effort[k], 0, 255))
            messages << QStringLiteral("单项努力值的范围为0-255，请重新输入%1%2努力。").arg(side, kStatWords[k]);
    for (std::size_t k = 0; k < 6; ++k)
        if (outside(individual[k], 0, 31))
            messages << QStringLiteral("单项个体值的范围为0-31，请重新输入%1%2个体。").arg(side, kStatWords[k]);
    for (std::size_t k = 0; k < 6; ++k)
        if (finalEnabled[k] && textValue(finalStat[k]) <= 0)
            messages << QStringLiteral("实际能力值必须为正整数，请重新输入%1%2。").arg(side, kStatWords[k]);
}

bool badLevel(const QString& text) {
    const double v = textValue(text);
    return v <= 0 || v > 100;
}

}  // namespace

QStringList checkDamageInputs(const DamageCheckInputs& in) {
    QStringList messages;
    if (in.atkMoraIndex < 0)
        messages << QStringLiteral("请选择攻击方精灵。");
    if (in.defMoraIndex < 0)
        messages << QStringLiteral("请选择防守方精灵。");
    if (in.atkSkillIndex < 0 && !in.manualInput)
        messages << QStringLiteral("请选择攻击技能。");
    if (in.manualTypeIndex < 0 && in.manualInput)
        messages << QStringLiteral("请选择手动输入技能的属性。");
    if (badLevel(in.atkLevel))
        messages << QStringLiteral("请正确输入攻击方精灵等级。");
    if (badLevel(in.defLevel))
        messages << QStringLiteral("请正确输入防守方精灵等级。");
    if (in.atkPersona == kPersonaSeparator)
        messages << QStringLiteral("请正确选择攻击方精灵性格。");
    if (in.defPersona == kPersonaSeparator)
        messages << QStringLiteral("请正确选择防守方精灵性格。");
    checkSide(messages, QStringLiteral("攻击方"), in.atkEffortTotal, in.atkEffort, in.atkIndividual, in.atkFinal,
              in.atkFinalEnabled);
    checkSide(messages, QStringLiteral("防守方"), in.defEffortTotal, in.defEffort, in.defIndividual, in.defFinal,
              in.defFinalEnabled);
    if (in.moveCategory == u"变化")
        messages << QStringLiteral("变化系技能无法进行伤害计算，请重新选择技能。");
    if (!hpRateAccepted(in.hpRate))
        messages << kHpRateRemark;
    if (!addRateAccepted(in.atkAddRate))
        messages << kAtkAddRateRemark;
    if (!addRateAccepted(in.accAddRate))
        messages << kAccAddRateRemark;
    return messages;
}

}  // namespace ts
