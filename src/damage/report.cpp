#include "damage/report.h"

#include "common/numbers.h"
#include "damage/rules.h"

#include <cmath>

namespace ts {

// Each piece is appended to the text being made, which is reserved once: the
// report is made without a string per piece.
namespace {

void appendWhole(QString& out, double value) {
    appendNumberText(out, shownWhole(value));
}

void appendPower(QString& out, double movePower) {
    if (movePower == 9999)
        out += QStringLiteral("可变");
    else
        appendNumberText(out, saturated(movePower));
}

void appendRate(QString& out, double typeRate) {
    if (typeRate == 4.0 / 3)
        out += QStringLiteral("4/3");
    else if (typeRate == 8.0 / 3)
        out += QStringLiteral("8/3");
    else
        appendNumberText(out, saturated(typeRate));
}

void appendShare(QString& out, double low, double high) {
    appendWhole(out, low);
    out += QStringLiteral("％～");
    appendWhole(out, high);
    out += u'％';
}

void appendDamageRange(QString& out, const DamageResult& r) {
    appendWhole(out, r.damageMin);
    out += u'～';
    appendWhole(out, r.damageMax);
}

void appendHitChance(QString& out, const DamageResult& r) {
    if (hitChanceUnbounded(r)) {
        out += u'∞';
        return;
    }
    appendSignSpaceText(out, shownWhole(r.hitChance));
    out += u'％';
}

void appendKnockOut(QString& out, const DamageResult& r) {
    appendNumberText(out, saturated(r.koChance));
    out += u'％';
}

// Texts of the table views are short: one allocation each.
template <typename Append>
QString piece(const DamageResult& r, Append append) {
    QString text;
    text.reserve(24);
    append(text, r);
    return text;
}

}  // namespace

double shownWhole(double value) {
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
    return piece(r, [](QString& out, const DamageResult& result) {
        appendShare(out, result.maxHpShareMin, result.maxHpShareMax);
    });
}

QString knockOutText(const DamageResult& r) {
    return piece(r, appendKnockOut);
}

void appendReportLines(QString& out, const DamageInput& input, double power, const DamageResult& r, QStringView title,
                       QStringView knockOut) {
    out += QStringLiteral("Lv.");
    appendNumberText(out, input.atk.level);
    out += u' ';
    out += input.atk.name;
    out += QStringLiteral(" VS Lv.");
    appendNumberText(out, input.def.level);
    out += u' ';
    out += input.def.name;
    out += QStringLiteral("  ");
    out += title;
    out += QStringLiteral("\r\n");

    out += QStringLiteral("使用技能：");
    out += input.move.moveName;
    out += QStringLiteral("  属性：");
    out += r.calcType;
    out += QStringLiteral("  威力：");
    appendPower(out, power);
    out += QStringLiteral("  类别：");
    out += r.calcCategory;
    out += QStringLiteral("  属性克制倍率：");
    appendRate(out, r.typeRate);
    out += QStringLiteral("\r\n");

    out += QStringLiteral("伤害范围：");
    appendDamageRange(out, r);
    out += QStringLiteral("  命中率：");
    appendHitChance(out, r);
    out += QStringLiteral("\r\n");

    out += QStringLiteral("伤害百分比(最大HP)：");
    appendShare(out, r.maxHpShareMin, r.maxHpShareMax);
    out += QStringLiteral("\r\n");

    out += QStringLiteral("伤害百分比(现有HP)：");
    appendShare(out, r.curHpShareMin, r.curHpShareMax);
    out += QStringLiteral("\r\n");

    out += QStringLiteral("秒杀几率(现有HP)：");
    out += knockOut;
}

QString formatDamageReport(const DamageInput& input, const MoveState& moveAfter, const DamageResult& r) {
    QString out;
    out.reserve(256);
    appendReportLines(out, input, moveAfter.movePower, r, u"伤害计算结果：", knockOutText(r));
    return out;
}

}  // namespace ts
