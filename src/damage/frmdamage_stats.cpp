// The stat boxes of both sides: totals, recomputation on every change,
// normalisation on focus loss, the typed-over mark; the effort-spread and
// hidden-power presets; nature selection, refresh and the ignore boxes.

#include "damage/frmdamage.h"

#include "common/numbers.h"
#include "damage/entryrules.h"
#include "data/schema.h"
#include "data/statements.h"

namespace ts {

namespace {

// The six values of the first row of a preset table whose key column contains
// the entry, as texts; nothing when no row does or a read failed (the preset
// then changes nothing). The row is read whole before any box is written: each
// write runs handlers of its own. (The statement has no trailing blank, unlike
// sql::selectAll.)
std::optional<std::array<QString, 6>> presetTexts(GameDatabase& db, const QString& table, const QString& keyColumn,
                                                  const QString& entry, const std::array<QString, 6>& columns) {
    RecordSet& rs = db.query(Slot::Main, QStringLiteral("SELECT * FROM ") + table);
    rs.moveFirst();
    rs.find(LikeCriterion::containing(keyColumn, entry));
    if (rs.eof())
        return std::nullopt;
    std::array<QString, 6> values;
    for (std::size_t k = 0; k < 6; ++k)
        values[k] = numberText(rs.number(columns[k]));
    if (rs.failed())
        return std::nullopt;
    return values;
}

}  // namespace

void FrmDamage::wireStatBoxes() {
    for (int s : {kAtk, kDef}) {
        Side& side = m_sides[std::size_t(s)];
        for (int k = 0; k < 6; ++k) {
            const auto i = std::size_t(k);
            connect(side.iv[i], &TextBox::changed, this, [this, s, k] { onStatRowChange(s, true, k); });
            connect(side.ev[i], &TextBox::changed, this, [this, s, k] { onStatRowChange(s, false, k); });
            connect(side.fin[i], &TextBox::changed, this, [this, s, k] { onFinalStatChange(s, k); });
        }
        connect(side.txtLv, &TextBox::changed, this, [this, s] { onLevelChange(s); });
        for (auto* row : {&side.iv, &side.ev, &side.fin})
            for (TextBox* box : *row) {
                connect(box, &TextBox::gotFocus, box, &TextBox::selectForEntry);
                connect(box, &TextBox::lostFocus, this, [this, box] { normaliseStatBox(box); });
            }
        connect(side.txtLv, &TextBox::gotFocus, side.txtLv, &TextBox::selectForEntry);
        connect(side.txtLv, &TextBox::lostFocus, this, [this, s] { normaliseStatBox(m_sides[std::size_t(s)].txtLv); });

        connect(side.cboEffort, &DropDown::clickEvent, this, [this, s] { onEffortPreset(s); });
        connect(side.cboPersona, &DropDown::clickEvent, this, [this, s] { onNatureChoice(s); });
        connect(side.cmdRefresh, &QPushButton::clicked, this, [this, s] { calcFinalAbility(std::int16_t(s)); });
        connect(side.chkIgnore, &CheckBox::clickEvent, this, [this, s] { onIgnoreClick(s); });
    }
    connect(cboHiddenPower, &DropDown::clickEvent, this, &FrmDamage::onHiddenPower);
}

bool FrmDamage::sideHasCreature(int s) const {
    return ownEnabled(m_sides[std::size_t(s)].iv[0]);
}

SideTexts FrmDamage::sideTexts(int s) const {
    const Side& side = m_sides[std::size_t(s)];
    SideTexts texts;
    texts.base = textsOf(side.base);
    texts.iv = textsOf(side.iv);
    texts.ev = textsOf(side.ev);
    texts.level = side.txtLv->text();
    texts.selectedEntry = side.listMora->selectedText();
    return texts;
}

void FrmDamage::calcFinalAbility(std::int16_t ATTORDEF) {
    const int s = calcFinalAbilitySide(ATTORDEF);
    if (s < 0)
        return;
    Side& side = m_sides[std::size_t(s)];
    for (int k : ts::calcFinalAbility(ATTORDEF, sideTexts(s), side.record)) {
        side.fin[std::size_t(k)]->setText(QString::number(side.record.final[std::size_t(k)]));
        updateFinalMark(s, k);  // also when the text was already the same
    }
}

// A keystroke in an individual-value or effort-value box: the row's total,
// then that one stat.
void FrmDamage::onStatRowChange(int s, bool individual, int k) {
    Side& side = m_sides[std::size_t(s)];
    const auto& row = individual ? side.iv : side.ev;
    (individual ? side.ivTotal : side.evTotal)->setText(totalCaption(textsOf(row)));
    calcFinalAbility(std::int16_t((s == kAtk ? 2 : 8) + k));
}

void FrmDamage::onFinalStatChange(int s, int k) {
    updateFinalMark(s, k);
}

// Light yellow while the box shows another number than the computed stat.
void FrmDamage::updateFinalMark(int s, int k) {
    Side& side = m_sides[std::size_t(s)];
    TextBox* box = side.fin[std::size_t(k)];
    const bool computed = textValue(box->text()) == double(side.record.final[std::size_t(k)]);
    box->setBackColor(computed ? side.finNormalColor : kTypedOverColor);
}

void FrmDamage::onLevelChange(int s) {
    if (sideHasCreature(s))
        calcFinalAbility(std::int16_t(s));
}

void FrmDamage::normaliseStatBox(TextBox* box) {
    box->setText(leftBoxText(box->text()));
}

void FrmDamage::onEffortPreset(int s) {
    Side& side = m_sides[std::size_t(s)];
    if (side.cboEffort->selectedIndex() < 0)
        return;
    const auto values = presetTexts(database(), QStringLiteral("statCommonEffort"), QStringLiteral("分配方式"),
                                    side.cboEffort->selectedText(), kEffortColumns);
    if (!values)
        return;
    for (std::size_t k = 0; k < 6; ++k)
        side.ev[k]->setText((*values)[k]);
}

// Hidden power is the attacker's move: the preset always fills the attacker's
// individual values.
void FrmDamage::onHiddenPower() {
    if (cboHiddenPower->selectedIndex() < 0)
        return;
    const auto values = presetTexts(database(), QStringLiteral("statHiddenPower"), QStringLiteral("觉醒力量属性"),
                                    cboHiddenPower->selectedText(), kHiddenPowerColumns);
    if (!values)
        return;
    Side& atk = m_sides[kAtk];
    for (std::size_t k = 0; k < 6; ++k)
        atk.iv[k]->setText((*values)[k]);
    if (sideHasCreature(kAtk))
        calcFinalAbility(0);
}

void FrmDamage::onNatureChoice(int s) {
    Side& side = m_sides[std::size_t(s)];
    if (side.cboPersona->selectedIndex() < 0) {
        side.record.natureMul = {1, 1, 1, 1, 1, 1};
        return;
    }
    RecordSet& rs = database().query(Slot::Main, sql::selectAll(QStringLiteral("statPersonality")));
    rs.moveFirst();
    rs.find(LikeCriterion::containing(QStringLiteral("链接字符串"), side.cboPersona->selectedText()));
    if (rs.eof())
        return;  // a separator row names no nature: the multipliers stay
    std::array<double, 6> multipliers = side.record.natureMul;
    for (std::size_t k = 0; k < kNatureColumns.size(); ++k)
        multipliers[k + 1] = rs.number(kNatureColumns[k]);
    if (rs.failed())
        return;
    side.record.natureMul = multipliers;
    if (sideHasCreature(s))
        calcFinalAbility(std::int16_t(s));
}

// While a side's nature and effort are ignored, its final-stat boxes show the
// computed values and take no typing.
void FrmDamage::onIgnoreClick(int s) {
    Side& side = m_sides[std::size_t(s)];
    const bool checked = side.chkIgnore->value() != 0;
    if (checked)
        calcFinalAbility(std::int16_t(s));
    for (TextBox* box : side.fin)
        box->setLocked(checked);
}

}  // namespace ts
