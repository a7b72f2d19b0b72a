// The two creature panels: scope, type and egg-group filters, search, the
// pick and the ability choice. Each handler works on one side; the attacker's
// calls resetInputBox with 0 (clear) / 1 (enable), the defender's with 2 / 3.

#include "damage/frmdamage.h"

#include "common/gametables.h"
#include "common/numbers.h"
#include "damage/entryrules.h"
#include "damage/fixedlists.h"
#include "data/entrysearch.h"
#include "data/statements.h"
#include "forms/search.h"

namespace ts {

namespace {

// resetInputBox takes one number for both the side and the action, so the side index is never
// passed to it directly.
std::int16_t clearArg(int side) {
    return side == FrmDamage::kAtk ? 0 : 2;
}
std::int16_t enableArg(int side) {
    return side == FrmDamage::kAtk ? 1 : 3;
}
// refreshMora counts the sides 1 and 2 and returns without doing anything for other values, so
// handlers convert their side through here.
std::int16_t moraArg(int side) {
    return side == FrmDamage::kAtk ? 1 : 2;
}

}  // namespace

// Both panels share one set of handlers. The lambdas capture the side index by value, because the
// loop variable is gone by the time a signal arrives.
void FrmDamage::wireCreaturePanels() {
    for (int s : {kAtk, kDef}) {
        Side& side = m_sides[std::size_t(s)];
        connect(side.optAll, &OptionButton::clickEvent, this, [this, s] { onScopeChange(s); });
        connect(side.optUseful, &OptionButton::clickEvent, this, [this, s] { onScopeChange(s); });
        connect(side.cboProp, &DropDown::clickEvent, this, [this, s] { onMoraFilter(s, true); });
        connect(side.cboEgg, &DropDown::clickEvent, this, [this, s] { onMoraFilter(s, false); });
        connect(side.cmdSearch, &QPushButton::clicked, this, [this, s] { onSearchMora(s); });
        connect(side.txtSearch, &TextBox::gotFocus, side.txtSearch, &TextBox::selectForEntry);
        makeSearchBox(side.txtSearch, side.cmdSearch, side.listMora);
        connect(side.listMora, &ListBox::clickEvent, this, [this, s] { onPickMora(s); });
        for (OptionButton* option : {side.optAbi1, side.optAbi2})
            connect(option, &OptionButton::clickEvent, this, [this, s, option] { onAbilityChoice(s, option); });
    }
}

// The scope is read from the option buttons at each call, so the list, the filters and the search
// follow the scope shown at that moment.
QString FrmDamage::moraBaseStatement(int side) const {
    return sql::selectAll(m_sides[std::size_t(side)].optAll->isSelected() ? QStringLiteral("statRaceNational")
                                                                         : QStringLiteral("statRaceBattle"));
}

// Lists the side's whole scope again, ignoring filters and search text. Filter boxes are left as
// they are; callers that need them cleared do it themselves.
void FrmDamage::refreshMora(std::int16_t ATTORDEF) {
    if (ATTORDEF != 1 && ATTORDEF != 2)
        return;
    const int s = ATTORDEF == 1 ? kAtk : kDef;
    ListBox* list = m_sides[std::size_t(s)].listMora;
    list->clearEntries();
    list->addEntries(database().query(Slot::Main, moraBaseStatement(s)).displayStrings());
}

void FrmDamage::onScopeChange(int s) {
    Side& side = m_sides[std::size_t(s)];
    refreshMora(moraArg(s));
    // Setting a filter to -1 cannot narrow the list just filled, because onMoraFilter returns at a
    // negative index.
    side.cboProp->setSelectedIndex(-1);
    side.cboEgg->setSelectedIndex(-1);
    resetInputBox(clearArg(s));
}

// The type and egg-group filters never combine: each clears the other and
// filters the whole scope.
void FrmDamage::onMoraFilter(int s, bool byType) {
    Side& side = m_sides[std::size_t(s)];
    DropDown* filter = byType ? side.cboProp : side.cboEgg;
    DropDown* other = byType ? side.cboEgg : side.cboProp;
    if (filter->selectedIndex() < 0)
        return;
    side.listMora->clearEntries();
    other->setSelectedIndex(-1);
    resetInputBox(clearArg(s));
    const QString entry = filter->selectedText();
    // The "all" entry stays selected in its box but adds no condition, so the list is the same as
    // after a change of scope.
    if (entry == kAllEntry) {
        refreshMora(moraArg(s));
        return;
    }
    // The condition is containment, not equality: a column text that holds more than the chosen
    // entry still matches.
    const QString column = byType ? QStringLiteral("属性") : QStringLiteral("遗传组");
    RecordSet& rs = database().query(Slot::Filter, moraBaseStatement(s) + sql::whereContains(column, entry));
    side.listMora->addEntries(rs.displayStrings());
}

// A search covers the whole scope, so both filters are cleared first. Empty text lists the scope
// again, and the inputs are cleared in either case.
void FrmDamage::onSearchMora(int s) {
    Side& side = m_sides[std::size_t(s)];
    side.listMora->clearEntries();
    side.cboProp->setSelectedIndex(-1);
    side.cboEgg->setSelectedIndex(-1);
    resetInputBox(clearArg(s));
    const QString text = side.txtSearch->text();
    if (text.isEmpty()) {
        refreshMora(moraArg(s));
        return;
    }
    // The typed text reaches the database only as bound values.
    const EntryQuery query(text);
    const sql::BoundStatement search =
        sql::creatureSearch(moraBaseStatement(s), query.text(), query.escapedText(), query.number());
    side.listMora->addEntries(database().query(Slot::Filter, search.statement, search.bindings).displayStrings());
}

// The entry is looked up in the scope's table, held since the window loaded.
void FrmDamage::onPickMora(int s) {
    Side& side = m_sides[std::size_t(s)];
    const QString entry = side.listMora->selectedText();
    if (side.listMora->selectedIndex() < 0)
        return;
    const StoredTable& table = side.optAll->isSelected() ? m_nationalCreatures : m_battleCreatures;
    const qsizetype row = table.find(LikeCriterion::containing(QStringLiteral("链接字符串"), entry));
    if (row < 0)
        return;  // no row holds the entry: the data is broken, nothing is loaded

    // The row's texts are copied out before a control or the record is touched, so the early
    // returns above leave the side as it was.
    std::array<QString, 6> base;
    for (std::size_t k = 0; k < 6; ++k)
        base[k] = table.text(row, kBaseStatColumns[k]);
    const QString name = table.text(row, QStringLiteral("中文姓名"));
    const QString ability1 = table.text(row, QStringLiteral("特性1"));
    const QString type1 = table.text(row, QStringLiteral("属性1"));
    const QString type2 = table.text(row, QStringLiteral("属性2"));
    // A null second ability marks a creature with one ability: its second option then shows "无"
    // and is disabled.
    const bool oneAbility = table.isNull(row, QStringLiteral("特性2"));
    const QString ability2 = table.text(row, QStringLiteral("特性2"));

    for (std::size_t k = 0; k < 6; ++k)
        side.base[k]->setText(base[k]);
    // The record is what gatherDamageInput copies for this side, so the names and types must be
    // stored here as well as shown.
    Combatant& record = side.record;
    record.name = name;
    record.type1 = type1;
    record.type2 = type2;

    // Caption first, so that the option's handler already reads the new name.
    side.optAbi1->setText(ability1);
    side.optAbi1->setSelected(true);
    record.ability = ability1;
    side.optAbi2->setText(oneAbility ? QStringLiteral("无") : ability2);
    side.optAbi2->setEnabled(!oneAbility);

    // The total is made from the texts of the six labels, so they must be set first.
    side.baseTotal->setText(totalCaption(textsOf(side.base)));

    resetInputBox(enableArg(s));
    // calcFinalAbility gets the side index itself, not the 1 or 2 that refreshMora expects.
    calcFinalAbility(std::int16_t(s));
    resetItem(s);
}

// The option's caption is the ability's name, so the caption must be current before the option is
// selected.
void FrmDamage::onAbilityChoice(int s, OptionButton* option) {
    m_sides[std::size_t(s)].record.ability = option->text();
}

}  // namespace ts
