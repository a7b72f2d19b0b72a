/*
 * Writes a damage result as text, either as the whole six-line report or as single pieces of it.
 * Both go through the same append helpers, so a figure in a table view reads exactly as it does in
 * the report. The helpers take their numbers from the result, while the names, levels and move
 * name come from the input. The power and the closing knock-out text are handed in by the caller,
 * which lets another report reuse the six lines with its own values.
 */
#include "damage/report.h"

#include "common/numbers.h"
#include "common/textbuilder.h"
#include "damage/rules.h"

#include <cmath>

namespace ts {

// Each piece is appended to the text being made, in a buffer of its own: the
// report is made without a string per piece and turned into one at the end.
namespace {

void appendWhole(TextBuilder& out, double value) {
    appendNumberText(out, shownWhole(value));
}

void appendPower(TextBuilder& out, double movePower) {
    // A power still at 9999 has no single number to show. It is compared before saturated() can
    // touch the value.
    if (movePower == 9999)
        out += u"可变";
    else
        appendNumberText(out, saturated(movePower));
}

void appendRate(TextBuilder& out, double typeRate) {
    // Comparing doubles for equality works here: a rate of 2 or 4 divided by 1.5, as
    // applyDefenderAbility does, rounds to the same double as 4.0 / 3 or 8.0 / 3.
    if (typeRate == 4.0 / 3)
        out += u"4/3";
    else if (typeRate == 8.0 / 3)
        out += u"8/3";
    else
        appendNumberText(out, saturated(typeRate));
}

void appendShare(TextBuilder& out, double low, double high) {
    appendWhole(out, low);
    out += u"％～";
    appendWhole(out, high);
    out += u'％';
}

void appendDamageRange(TextBuilder& out, const DamageResult& r) {
    appendWhole(out, r.damageMin);
    out += u'～';
    appendWhole(out, r.damageMax);
}

void appendHitChance(TextBuilder& out, const DamageResult& r) {
    // The test is strictly above 100, so a chance of exactly 100 still prints as a number with its
    // percent sign.
    if (hitChanceUnbounded(r)) {
        out += u'∞';
        return;
    }
    appendSignSpaceText(out, shownWhole(r.hitChance));
    out += u'％';
}

void appendKnockOut(TextBuilder& out, const DamageResult& r) {
    // Unlike damages and shares, this chance is not floored before it is written.
    appendNumberText(out, saturated(r.koChance));
    out += u'％';
}

// Texts of the table views: one allocation each.
template <typename Append>
QString piece(const DamageResult& r, Append append) {
    TextBuilder text;
    append(text, r);
    return text.toString();
}

}  // namespace

double shownWhole(double value) {
    // Rounding down keeps a share of 99.9 at 99, so 100 appears only once it is really reached.
    return std::floor(saturated(value));
}

bool hitChanceUnbounded(const DamageResult& r) {
    return r.hitChance > 100;
}

QString damageRangeText(const DamageResult& r) {
    return piece(r, appendDamageRange);
}

QString hitChanceText(const DamageResult& r) {
    return piece(r, appendHitChance);
}

QString maxHpShareText(const DamageResult& r) {
    return piece(r, [](TextBuilder& out, const DamageResult& result) {
        appendShare(out, result.maxHpShareMin, result.maxHpShareMax);
    });
}

QString knockOutText(const DamageResult& r) {
    return piece(r, appendKnockOut);
}

void appendReportLines(TextBuilder& out, const DamageInput& input, double power, const DamageResult& r, QStringView title,
                       QStringView knockOut) {
    out += u"Lv.";
    appendNumberText(out, input.atk.level);
    out += u' ';
    out += input.atk.name;
    out += u" VS Lv.";
    appendNumberText(out, input.def.level);
    out += u' ';
    out += input.def.name;
    out += u"  ";
    out += title;
    out += u"\r\n";

    out += u"使用技能：";
    out += input.move.moveName;
    out += u"  属性：";
    // Type and category are the effective ones from the result; they can differ from those listed
    // for the move.
    out += r.calcType;
    out += u"  威力：";
    appendPower(out, power);
    out += u"  类别：";
    out += r.calcCategory;
    out += u"  属性克制倍率：";
    appendRate(out, r.typeRate);
    out += u"\r\n";

    out += u"伤害范围：";
    appendDamageRange(out, r);
    out += u"  命中率：";
    appendHitChance(out, r);
    out += u"\r\n";

    out += u"伤害百分比(最大HP)：";
    appendShare(out, r.maxHpShareMin, r.maxHpShareMax);
    out += u"\r\n";

    out += u"伤害百分比(现有HP)：";
    appendShare(out, r.curHpShareMin, r.curHpShareMax);
    out += u"\r\n";

    out += u"秒杀几率(现有HP)：";
    out += knockOut;
}

QString formatDamageReport(const DamageInput& input, const MoveState& moveAfter, const DamageResult& r) {
    TextBuilder out;
    // The temporary QString from knockOutText lives until the end of this statement, so the view
    // passed on stays valid throughout the call.
    appendReportLines(out, input, moveAfter.movePower, r, u"伤害计算结果：", knockOutText(r));
    return out.toString();
}

}  // namespace ts
