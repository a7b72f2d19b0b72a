#include "damage/exactreport.h"

#include "common/numbers.h"
#include "damage/report.h"

#include <QStringList>

#include <cmath>

namespace ts {

namespace {

QString powerText(double power) {
    return power == 9999 ? QStringLiteral("可变") : numberText(saturated(power));
}

// Line 5's shares, written as line 4's.
QString currentHpShareText(const DamageResult& r) {
    DamageResult current = r;
    current.maxHpShareMin = r.curHpShareMin;
    current.maxHpShareMax = r.curHpShareMax;
    return maxHpShareText(current);
}

bool bounded(const DamageInput& input) {
    return input.chkIgnoreAtt || input.chkIgnoreDef;
}

}  // namespace

QString exactOneUseText(const DamageResult& summary, const Chance& oneUse, const KnockOut& knockOut) {
    if (knockOut.kind == KnockOutKind::NotShown)
        return knockOutText(summary);
    if (oneUse.none())
        return QStringLiteral("0％");
    if (oneUse.certain())
        return QStringLiteral("100％");
    return chancePercentText(oneUse) + QStringLiteral("％");
}

QString exactOneUseText(const ExactResult& x) {
    return exactOneUseText(x.summary, x.oneUse, x.knockOut);
}

QString rollsText(const ExactResult& x) {
    if (!x.rolls)
        return {};
    QString text;
    for (double d : *x.rolls) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        // numberText's text, without its costly general formatting for the
        // whole numbers a damage is.
        text += std::abs(d) < 1e15 ? QString::number(qint64(d)) : numberText(saturated(d));
    }
    return text;
}

QString exactKnockOutText(const ExactResult& x) {
    return knockOutLineText(x.knockOut);
}

double exactKnockOutSortKey(const ExactResult& x) {
    return knockOutSortKey(x.knockOut);
}

QString formatExactReport(const DamageInput& input, const ExactResult& x) {
    const DamageResult& r = x.summary;
    QStringList lines = {
        QStringLiteral("Lv.") + QString::number(input.atk.level) + u' ' + input.atk.name + QStringLiteral(" VS Lv.") +
            QString::number(input.def.level) + u' ' + input.def.name + QStringLiteral("  伤害计算结果（游戏实际）："),
        QStringLiteral("使用技能：") + input.move.moveName + QStringLiteral("  属性：") + r.calcType +
            QStringLiteral("  威力：") + powerText(x.shownPower) + QStringLiteral("  类别：") + r.calcCategory +
            QStringLiteral("  属性克制倍率：") + numberText(saturated(r.typeRate)),
        QStringLiteral("伤害范围：") + damageRangeText(r) + QStringLiteral("  命中率：") + hitChanceText(r),
        QStringLiteral("伤害百分比(最大HP)：") + maxHpShareText(r),
        QStringLiteral("伤害百分比(现有HP)：") + currentHpShareText(r),
        QStringLiteral("秒杀几率(现有HP)：") + exactOneUseText(x),
    };
    if (!bounded(input)) {
        if (x.rolls)
            lines << (x.perHit() ? QStringLiteral("每击各档伤害：") : QStringLiteral("各档伤害：")) + rollsText(x);
        lines << QStringLiteral("击倒：") + exactKnockOutText(x);
    }
    if (!x.critBlockedBy.isEmpty())
        lines << QStringLiteral("会心一击：无效（守方特性：%1）").arg(x.critBlockedBy);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace ts
