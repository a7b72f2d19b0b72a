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

QString shareText(double low, double high) {
    return wholeText(low) + QStringLiteral("％～") + wholeText(high) + QStringLiteral("％");
}

}  // namespace

QString damageRangeText(const DamageResult& r) {
    return wholeText(r.damageMin) + QStringLiteral("～") + wholeText(r.damageMax);
}

QString hitChanceText(const DamageResult& r) {
    if (r.hitChance > 100)
        return QStringLiteral("∞");
    return signSpaceText(std::floor(saturated(r.hitChance))) + QStringLiteral("％");
}

QString maxHpShareText(const DamageResult& r) {
    return shareText(r.maxHpShareMin, r.maxHpShareMax);
}

QString knockOutText(const DamageResult& r) {
    return numberText(saturated(r.koChance)) + QStringLiteral("％");
}

QString formatDamageReport(const DamageInput& input, const MoveState& moveAfter, const DamageResult& r) {
    const QStringList lines = {
        QStringLiteral("Lv.") + QString::number(input.atk.level) + u' ' + input.atk.name + QStringLiteral(" VS Lv.") +
            QString::number(input.def.level) + u' ' + input.def.name + QStringLiteral("  伤害计算结果："),
        QStringLiteral("使用技能：") + input.move.moveName + QStringLiteral("  属性：") + r.calcType +
            QStringLiteral("  威力：") + powerText(moveAfter.movePower) + QStringLiteral("  类别：") + r.calcCategory +
            QStringLiteral("  属性克制倍率：") + rateText(r.typeRate),
        QStringLiteral("伤害范围：") + damageRangeText(r) + QStringLiteral("  命中率：") + hitChanceText(r),
        QStringLiteral("伤害百分比(最大HP)：") + maxHpShareText(r),
        QStringLiteral("伤害百分比(现有HP)：") + shareText(r.curHpShareMin, r.curHpShareMax),
        QStringLiteral("秒杀几率(现有HP)：") + knockOutText(r),
    };
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace ts
