/*
 * Turns an ExactResult into text, either as the full report or as the separate one-use, rolls and
 * knock-out strings. The full report calls the same functions and the same roll writer as the
 * separate strings, so a change to one changes both. appendReportLines writes the opening lines,
 * and each later line brings its own leading CRLF, which is why none trails.
 */
#include "damage/exactreport.h"

#include "common/numbers.h"
#include "common/textbuilder.h"
#include "damage/report.h"

#include <cmath>

namespace ts {

namespace {

// One checked box on either side is enough.
bool bounded(const DamageInput& input) {
    return input.chkIgnoreAtt || input.chkIgnoreDef;
}

void appendRolls(TextBuilder& out, const Rolls& rolls) {
    bool first = true;
    for (double d : rolls) {
        if (!first)
            out += u", ";
        first = false;
        appendNumberText(out, saturated(d));
    }
}

}  // namespace

QString exactOneUseText(const DamageResult& summary, const Chance& oneUse, const KnockOut& knockOut) {
    // Tested before the chance: with no knock-out shown, the text comes from the summary and
    // oneUse is not read, so a chance of none cannot print 0％ here.
    if (knockOut.kind == KnockOutKind::NotShown)
        return knockOutText(summary);
    if (oneUse.none())
        return QStringLiteral("0％");
    if (oneUse.certain())
        return QStringLiteral("100％");
    TextBuilder text;
    appendChancePercentText(text, oneUse);
    text += u'％';
    return text.toString();
}

QString exactOneUseText(const ExactResult& x) {
    return exactOneUseText(x.summary, x.oneUse, x.knockOut);
}

QString rollsText(const ExactResult& x) {
    if (!x.rolls)
        return {};
    TextBuilder text;
    appendRolls(text, *x.rolls);
    return text.toString();
}

QString exactKnockOutText(const ExactResult& x) {
    return knockOutLineText(x.knockOut);
}

double exactKnockOutSortKey(const ExactResult& x) {
    return knockOutSortKey(x.knockOut);
}

QString formatExactReport(const DamageInput& input, const ExactResult& x) {
    TextBuilder out;
    appendReportLines(out, input, x.shownPower, x.summary, u"伤害计算结果（游戏实际）：", exactOneUseText(x));
    if (!bounded(input)) {
        if (x.rolls) {
            out += x.perHit() ? QStringView(u"\r\n每击各档伤害：") : QStringView(u"\r\n各档伤害：");
            appendRolls(out, *x.rolls);
        }
        out += u"\r\n击倒：";
        out += exactKnockOutText(x);
    }
    // Outside the bounded test, so the note still appears when the rolls and knock-out lines are
    // left out.
    if (!x.critBlockedBy.isEmpty()) {
        out += u"\r\n会心一击：无效（守方特性：";
        out += x.critBlockedBy;
        out += u"）";
    }
    return out.toString();
}

}  // namespace ts
