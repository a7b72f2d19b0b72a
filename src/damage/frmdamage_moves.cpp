// Move selection (frmChoose) and manual move entry (frmManual); both set the
// window's move state.

#include "damage/frmdamage.h"

#include "common/numbers.h"
#include "damage/entryrules.h"
#include "damage/fixedlists.h"
#include "data/katakana.h"
#include "data/statements.h"
#include "forms/search.h"

namespace ts {

namespace {

// The stored text passes through unless the value is the special number. A power of 80 stays "80",
// while a stored 9999 becomes the given word, so the raw marker is not displayed.
QString specialOr(const QString& text, double value, const QString& word) {
    return value == kSpecialValue ? word : text;
}

}  // namespace

void FrmDamage::wireMoves() {
    connect(chkIncludePowerless, &CheckBox::clickEvent, this, &FrmDamage::onIncludePowerless);
    connect(cboProperty, &DropDown::clickEvent, this, &FrmDamage::onSkillTypeFilter);
    connect(cboPower, &DropDown::clickEvent, this, [this] { onSkillNumberFilter(cboPower); });
    connect(cboAccuracy, &DropDown::clickEvent, this, [this] { onSkillNumberFilter(cboAccuracy); });
    connect(cmdSearchSkill, &QPushButton::clicked, this, &FrmDamage::onSearchSkill);
    makeSearchBox(txtSearchSkill, cmdSearchSkill, listAtkSkill);
    connect(listAtkSkill, &ListBox::clickEvent, this, &FrmDamage::onPickSkill);
    connect(chkManualInput, &CheckBox::clickEvent, this, &FrmDamage::onManualMode);
    // The manual controls write straight to m_move and do not check the mode; frmManual is
    // disabled and hidden while moves are picked from the list.
    connect(listManual, &ListBox::clickEvent, this, [this] { m_move.moveType = listManual->selectedText(); });
    connect(optManual1, &OptionButton::clickEvent, this,
            [this] { m_move = withManualCategory(m_move, ManualCategory::Physical); });
    connect(optManual2, &OptionButton::clickEvent, this,
            [this] { m_move = withManualCategory(m_move, ManualCategory::Special); });
    for (TextBox* box : {txtSearchSkill, txtManual, txtManualAcc, txtManualMin, txtManualMax})
        connect(box, &TextBox::gotFocus, box, &TextBox::selectForEntry);
    // Pairs each manual box with the part of the move state it sets. The handler copies both
    // values, because this array is gone once wiring ends. The search box is left out: it holds no
    // move value to commit.
    const std::array<std::pair<TextBox*, ManualBox>, 4> manualBoxes{{{txtManual, ManualBox::Power},
                                                                     {txtManualAcc, ManualBox::Accuracy},
                                                                     {txtManualMin, ManualBox::MinHits},
                                                                     {txtManualMax, ManualBox::MaxHits}}};
    for (const auto& [box, field] : manualBoxes)
        connect(box, &TextBox::lostFocus, this, [this, box, field] { onManualCommit(box, field); });
}

// The common start of the list's statements, so the check box governs the plain list, the filters
// and the search alike. selectAll ends in a blank, which lets callers append a condition directly.
QString FrmDamage::skillBaseStatement() const {
    return sql::selectAll(chkIncludePowerless->value() ? QStringLiteral("statTSSkill")
                                                       : QStringLiteral("statTSSkillPowerful"));
}

// Leaves the filters and the description as they are; callers reset those themselves where needed.
void FrmDamage::refreshSkill() {
    listAtkSkill->clearEntries();
    listAtkSkill->addEntries(database().query(Slot::Main, skillBaseStatement()).displayStrings());
}

// The three filter lists other than `except` lose their selection, in the
// order accuracy, type, power.
void FrmDamage::clearSkillFilters(const DropDown* except) {
    for (DropDown* filter : {cboAccuracy, cboProperty, cboPower})
        if (filter != except)
            filter->setSelectedIndex(-1);
}

// The refilled list is unfiltered, so the filter selections go too; otherwise they would show a
// condition the list does not obey.
void FrmDamage::onIncludePowerless() {
    refreshSkill();
    clearSkillFilters(nullptr);
}

// The common opening of the filter handlers. A returned entry means the list is already empty and
// the caller only has to query and append; no value means there is nothing left to do.
std::optional<QString> FrmDamage::startSkillFilter(DropDown* filter) {
    // Clearing a filter from code can run its handler too. Without this exit, that would empty the
    // list the other filter or the search is about to fill.
    if (filter->selectedIndex() < 0)
        return std::nullopt;
    listAtkSkill->clearEntries();
    // Filters do not combine: choosing a type after a power drops the power.
    clearSkillFilters(filter);
    lblSkillExp->clear();
    const QString entry = filter->selectedText();
    if (entry == kAllEntry) {
        refreshSkill();
        return std::nullopt;
    }
    return entry;
}

void FrmDamage::onSkillTypeFilter() {
    const std::optional<QString> chosen = startSkillFilter(cboProperty);
    if (!chosen)
        return;
    const QString& entry = *chosen;
    RecordSet& rs =
        database().query(Slot::Filter, skillBaseStatement() + sql::whereContains(QStringLiteral("属性"), entry));
    listAtkSkill->addEntries(rs.displayStrings());
}

// Power filter (cboPower) and accuracy filter (cboAccuracy): an equality test
// on 威力 / 命中, with 9999 for variable power and for moves that never miss.
void FrmDamage::onSkillNumberFilter(DropDown* filter) {
    const std::optional<QString> chosen = startSkillFilter(filter);
    if (!chosen)
        return;
    const QString& entry = *chosen;
    const bool power = filter == cboPower;
    qint64 value = toInt32(textValue(entry));
    // The two lists need different tests. A power entry of 0 must stay 0 and match moves stored
    // with that power, so only the variable-power entry becomes 9999. For accuracy, whatever reads
    // as 0 means never missing: "100" looks for 100, an entry without a number for 9999.
    if (power ? entry == kVariablePowerEntry : value == 0)
        value = kSpecialValue;
    const QString column = power ? QStringLiteral("威力") : QStringLiteral("命中");
    RecordSet& rs = database().query(Slot::Filter, skillBaseStatement() + sql::whereEquals(column, value));
    listAtkSkill->addEntries(rs.displayStrings());
}

void FrmDamage::onSearchSkill() {
    listAtkSkill->clearEntries();
    clearSkillFilters(nullptr);
    lblSkillExp->clear();
    const QString text = txtSearchSkill->text();
    if (text.isEmpty()) {
        // An empty search brings back the whole list instead of running a search without text.
        refreshSkill();
        return;
    }
    // The typed text reaches the database only as bound values.
    const sql::BoundStatement search = sql::moveSearch(skillBaseStatement(), Jencode(text));
    listAtkSkill->addEntries(database().query(Slot::Filter, search.statement, search.bindings).displayStrings());
}

void FrmDamage::onPickSkill() {
    // Also covers the deselection made when manual mode is switched off.
    if (listAtkSkill->selectedIndex() < 0)
        return;
    // Always the full move table, whatever the list shows.
    RecordSet& rs = database().query(Slot::Main, sql::selectAll(QStringLiteral("statTSSkill")));
    rs.moveFirst();
    rs.find(LikeCriterion::containing(QStringLiteral("链接字符串"), listAtkSkill->selectedText()));
    if (rs.eof())
        return;  // no row holds the entry: the data is broken, the move state stays

    const double power = rs.number(QStringLiteral("威力"));
    const double accuracy = rs.number(QStringLiteral("命中"));
    const QString description = QStringLiteral("威力：") + specialOr(rs.text(QStringLiteral("威力")), power, kVariablePowerEntry) +
                                QStringLiteral("  命中：") + specialOr(rs.text(QStringLiteral("命中")), accuracy, kNeverMissEntry) +
                                QStringLiteral("  PP值：") + rs.text(QStringLiteral("PP")) + QStringLiteral("\r\n") +
                                rs.text(QStringLiteral("特别效果"));
    // Filled as a copy, so a failed read cannot leave m_move half old and half new.
    MoveState move = m_move;
    move.movePower = power;
    move.moveAccuracy = accuracy;
    move.moveType = rs.text(QStringLiteral("属性"));
    move.moveCategory = rs.text(QStringLiteral("类别"));
    move.moveEffect = rs.text(QStringLiteral("特别效果"));
    move.moveName = rs.text(QStringLiteral("中文招名"));
    move.moveMinHits = toInt16(rs.number(QStringLiteral("最小连击")));
    move.moveMaxHits = toInt16(rs.number(QStringLiteral("最大连击")));
    // The copy began as the previous move, whose value would otherwise carry over.
    move.moveCounter = 0;
    // One check after the last read covers them all, those for the description included.
    if (rs.failed())
        return;  // a read failed (its message is shown): the move state stays
    m_move = move;

    lblSkillExp->setText(description);
}

// Switching manual mode on replaces the move at once with what the manual controls hold, without
// waiting for an edit.
void FrmDamage::onManualMode() {
    const bool manual = chkManualInput->value() != 0;
    frmChoose->setEnabled(!manual);
    frmChoose->setVisible(!manual);
    frmManual->setEnabled(manual);
    frmManual->setVisible(manual);
    if (!manual) {
        // The move state keeps the manual values; the calculation asks for a
        // move until one is picked.
        listAtkSkill->setSelectedIndex(-1);
        return;
    }
    ManualEntry entry;
    entry.power = txtManual->text();
    entry.accuracy = txtManualAcc->text();
    entry.minHits = txtManualMin->text();
    entry.maxHits = txtManualMax->text();
    entry.type = listManual->selectedText();
    // With neither option selected the category is None, not a default of physical or special.
    entry.category = optManual1->isSelected()   ? ManualCategory::Physical
                     : optManual2->isSelected() ? ManualCategory::Special
                                                : ManualCategory::None;
    m_move = manualMoveState(m_move, entry);
}

void FrmDamage::onManualCommit(TextBox* box, ManualBox field) {
    // The tidied text goes back into the box before it is read for the move state, so the two
    // agree. The signal comes last, when listeners can already see the new value.
    box->setText(leftBoxText(box->text()));
    m_move = withManualValue(m_move, field, box->text());
    emit inputsChanged();
}

}  // namespace ts
