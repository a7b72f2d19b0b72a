#include "damage/report.h"

#include "common/numbers.h"
#include "damage/rules.h"

#include <QStringList>

#include <cmath>

namespace ts {

namespace {

QString wholeText(double value) {
    return numberText(std::floor(saturated(value)));
}

QString powerText(double movePower) {
    return movePower == 9999 ? QStringLiteral("可变") : numberText(saturated(movePower));
}

QString rateText(double typeRate) {
    if (typeRate == 4.0 / 3)
        return QStringLiteral("4/3");
    if (typeRate == 8.0 / 3)
        return QStringLiteral("8/3");
    return numberText(saturated(typeRate));
}

QString hitText(double hitChance) {
    if (hitChance > 100)
        return QStringLiteral("∞");
    return signSpaceText(std::floor(saturated(hitChance))) + QStringLiteral("％");
}

}  // namespace

QString formatDamageReport(const DamageInput& input, const MoveState& moveAfter, const DamageResult& r) {
    const QStringList lines = {
        QStringLiteral("Lv.") + QString::number(input.atk.level) + u' ' + input.atk.name + QStringLiteral(" VS Lv.") +
            QString::number(input.def.level) + u' ' + input.def.name + QStringLiteral("  伤害计算结果："),
        QStringLiteral("使用技能：") + input.move.moveName + QStringLiteral("  属性：") + r.calcType +
            QStringLiteral("  威力：") + powerText(moveAfter.movePower) + QStringLiteral("  类别：") + r.calcCategory +
            QStringLiteral("  属性克制倍率：") + rateText(r.typeRate),
        QStringLiteral("伤害范围：") + wholeText(r.damageMin) + QStringLiteral("～") + wholeText(r.damageMax) +
            QStringLiteral("  命中率：") + hitText(r.hitChance),
        QStringLiteral("伤害百分比(最大HP)：") + wholeText(r.maxHpShareMin) + QStringLiteral("％～") +
            wholeText(r.maxHpShareMax) + QStringLiteral("％"),
        QStringLiteral("伤害百分比(现有HP)：") + wholeText(r.curHpShareMin) + QStringLiteral("％～") +
            wholeText(r.curHpShareMax) + QStringLiteral("％"),
        QStringLiteral("秒杀几率(现有HP)：") + numberText(saturated(r.koChance)) + QStringLiteral("％"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace ts
