#include "damage/exactreport.h"

#include "common/numbers.h"
#include "damage/report.h"

#include <cmath>

namespace ts {

namespace {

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
    text.reserve(96);
    for (double d : *x.rolls) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        appendNumberText(text, saturated(d));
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
    QString out;
    out.reserve(512);
    appendReportLines(out, input, x.shownPower, x.summary, u"伤害计算结果（游戏实际）：", exactOneUseText(x));
    if (!bounded(input)) {
        if (x.rolls) {
            out += x.perHit() ? QStringLiteral("\r\n每击各档伤害：") : QStringLiteral("\r\n各档伤害：");
            out += rollsText(x);
        }
        out += QStringLiteral("\r\n击倒：");
        out += exactKnockOutText(x);
    }
    if (!x.critBlockedBy.isEmpty())
        out += QStringLiteral("\r\n会心一击：无效（守方特性：%1）").arg(x.critBlockedBy);
    return out;
}

}  // namespace ts
