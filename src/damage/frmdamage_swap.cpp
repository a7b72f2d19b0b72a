// The attacker/defender swap. Each creature takes its settings, its level
// among them, to the other side; much of the effect comes from the handlers
// that the writes set off, so the order of the steps matters.

#include "damage/frmdamage.h"

#include "common/numbers.h"
#include "data/statements.h"

namespace ts {

namespace {

// What moves with a creature, taken before anything changes.
struct SideSnapshot {
    std::array<std::int32_t, 6> iv{};  // stored values, not the box texts
    std::array<std::int32_t, 6> ev{};
    std::array<double, 6> fin{};       // the final stats as shown
    bool allScope = true;
    bool firstAbility = true;
    std::array<bool, 4> status{};      // 正常, 毒, 烧伤, 麻痹
    std::array<int, 6> statusChecks{}; // status 5..10
    int nature = -1;
    int ignore = 0;
    int item = 0;                      // entry of the item list
};

}  // namespace

void FrmDamage::wireSwap() {
    connect(cmdSwitch, &QPushButton::clicked, this, &FrmDamage::onSwitch);
}

void FrmDamage::onSwitch() {
    Side& atk = m_sides[kAtk];
    Side& def = m_sides[kDef];

    // 1. The names are the keys by which each creature is looked up again.
    std::swap(atk.record.name, def.record.name);

    // 2. Snapshots.
    auto snapshotOf = [](const Side& side) {
        SideSnapshot snap;
        snap.iv = side.record.iv;
        snap.ev = side.record.ev;
        for (std::size_t k = 0; k < 6; ++k)
            snap.fin[k] = textValue(side.fin[k]->text());
        snap.allScope = side.optAll->isSelected();
        snap.firstAbility = side.optAbi1->isSelected();
        for (std::size_t i = 0; i < 4; ++i)
            snap.status[i] = side.optStatus[i]->isSelected();
        for (std::size_t i = 0; i < 6; ++i)
            snap.statusChecks[i] = side.chkStatus[i]->value();
        snap.nature = side.cboPersona->selectedIndex();
        snap.ignore = side.chkIgnore->value();
        snap.item = side.cboItem->selectedIndex();
        return snap;
    };
    const std::array<SideSnapshot, 2> snap = {snapshotOf(atk), snapshotOf(def)};
    // What side s receives: the other side's snapshot.
    auto incoming = [&snap](int s) -> const SideSnapshot& { return snap[std::size_t(1 - s)]; };

    // 3. Scope options (a changed one refills and clears its side).
    for (int s : {kAtk, kDef}) {
        Side& side = m_sides[std::size_t(s)];
        (incoming(s).allScope ? side.optAll : side.optUseful)->setSelected(true);
    }

    // 4., 5., 6.
    atk.listMora->clearEntries();
    def.listMora->clearEntries();
    for (DropDown* list : {atk.cboProp, atk.cboEgg, def.cboProp, def.cboEgg, atk.cboEffort, def.cboEffort})
        list->setSelectedIndex(-1);
    atk.chkIgnore->setValue(0);
    def.chkIgnore->setValue(0);

    // 7. Natures (a changed selection reloads that side's multipliers).
    atk.cboPersona->setSelectedIndex(incoming(kAtk).nature);
    def.cboPersona->setSelectedIndex(incoming(kDef).nature);

    // 8. Each list gets the one creature that moves in, from the table of its scope.
    std::array<bool, 2> found{};
    for (int s : {kAtk, kDef}) {
        Side& side = m_sides[std::size_t(s)];
        RecordSet& rs = database().query(Slot::Filter, moraBaseStatement(s) + sql::whereNameIs(side.record.name));
        rs.moveFirst();
        found[std::size_t(s)] = !rs.eof();
        if (!rs.eof())
            side.listMora->addEntry(rs.text(QStringLiteral("链接字符串")));
    }

    // 9. Picking each entry loads the creature, enables the side and computes it.
    atk.listMora->setSelectedIndex(0);
    def.listMora->setSelectedIndex(0);

    // 10. Ability choice (its handler takes the option's caption).
    for (int s : {kAtk, kDef}) {
        Side& side = m_sides[std::size_t(s)];
        (incoming(s).firstAbility ? side.optAbi1 : side.optAbi2)->setSelected(true);
    }

    // 11. Status: all ten values, also those of boxes disabled on this side;
    // the held item (the pick has just put back "无").
    for (int s : {kAtk, kDef}) {
        Side& side = m_sides[std::size_t(s)];
        for (std::size_t i = 0; i < 4; ++i)
            side.optStatus[i]->setSelected(incoming(s).status[i]);
        for (std::size_t i = 0; i < 6; ++i)
            side.chkStatus[i]->setValue(incoming(s).statusChecks[i]);
        side.cboItem->setSelectedIndex(incoming(s).item);
    }

    // 12. Levels first: a player swaps creatures, not sides, so each carried
    // stat is recomputed at its own creature's level and stays unmarked
    // unless it was typed over. (A changed level recomputes its side.)
    const QString atkLevel = atk.txtLv->text();
    atk.txtLv->setText(def.txtLv->text());
    def.txtLv->setText(atkLevel);

    // Boxes: each changed value recomputes its stat on the new side; the
    // carried final stats are marked where they differ.
    for (int s : {kAtk, kDef}) {
        Side& side = m_sides[std::size_t(s)];
        const SideSnapshot& in = incoming(s);
        for (std::size_t k = 0; k < 6; ++k)
            side.iv[k]->setText(numberText(in.iv[k]));
        for (std::size_t k = 0; k < 6; ++k)
            side.ev[k]->setText(numberText(in.ev[k]));
        for (std::size_t k = 0; k < 6; ++k) {
            side.fin[k]->setText(numberText(in.fin[k]));
            updateFinalMark(s, int(k));
        }
    }

    // 13. Ignore boxes (a checked one recomputes its side and locks it).
    atk.chkIgnore->setValue(incoming(kAtk).ignore);
    def.chkIgnore->setValue(incoming(kDef).ignore);

    // A name that no row carries leaves that side empty and cleared.
    for (int s : {kAtk, kDef})
        if (!found[std::size_t(s)])
            resetInputBox(s == kAtk ? 0 : 2);
}

}  // namespace ts
