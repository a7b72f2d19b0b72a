// The game's own computation beside the original formula: its switch
// (chkExact, remembered across runs) with the critical hit and the screens,
// the item each side holds and what acts on the defender between turns. Only
// the game's computation reads them, and they are enabled only while the
// switch is on; switching off keeps what they show.

#include "damage/frmdamage.h"

#include "common/assign.h"
#include "common/numbers.h"
#include "damage/fixedlists.h"
#include "data/entrysearch.h"
#include "forms/search.h"
#include "forms/settings.h"

namespace ts {

namespace {

const QString kExactSetting = QStringLiteral("frmDamage/chkExact");

}  // namespace

bool FrmDamage::exactMode() const {
    return chkExact->value() != 0;
}

void FrmDamage::wireExactMode() {
    connect(chkExact, &CheckBox::clickEvent, this, &FrmDamage::onExactSwitch);
}

// At the load: the item lists (found by any of an item's three names) with
// "无" chosen, the spikes' layers, and the switch as the player left it.
bool FrmDamage::loadExactMode(QString* errorMessage) {
    if (!readHeldItems(database(), &m_items, errorMessage))
        return false;
    QStringList entries;
    std::vector<EntryKeys> keys;
    for (const HeldItem& item : m_items) {
        entries << item.entry;
        keys.push_back({std::nullopt, {item.name, item.japaneseName, item.englishName}});
    }
    for (Side& side : m_sides) {
        side.cboItem->addEntries(entries);
        makeSearchable(side.cboItem, keys);
        side.cboItem->setSelectedIndex(0);
    }
    cboSpikes->addEntries(spikeLayerEntries());
    cboSpikes->setSelectedIndex(0);
    chkExact->setValue(ProgramSettings().value(kExactSetting, false).toBool() ? 1 : 0);
    return true;
}

void FrmDamage::onExactSwitch() {
    const bool on = exactMode();
    for (QWidget* control : {static_cast<QWidget*>(chkCrit), static_cast<QWidget*>(chkReflect),
                             static_cast<QWidget*>(chkLightScreen), static_cast<QWidget*>(m_sides[kAtk].cboItem),
                             static_cast<QWidget*>(m_sides[kDef].cboItem), static_cast<QWidget*>(frmResidual)})
        control->setEnabled(on);
    ProgramSettings().setValue(kExactSetting, on);
}

// A creature that comes into a side holds nothing until the player says so.
void FrmDamage::resetItem(int s) {
    m_sides[std::size_t(s)].cboItem->setSelectedIndex(m_items.empty() ? -1 : 0);
}

const ItemData& FrmDamage::heldItem(int s) const {
    static const ItemData nothing;
    const int i = m_sides[std::size_t(s)].cboItem->selectedIndex();
    return i >= 0 && std::size_t(i) < m_items.size() ? m_items[std::size_t(i)] : nothing;
}

// Every field is written on each gather: `x` may hold any earlier values.
void FrmDamage::gatherExactInput(ExactInput& x) const {
    const Side& atk = m_sides[kAtk];
    const Side& def = m_sides[kDef];
    // Stage list i (IncreaseATK … IncreaseDGE) as a whole stage, 0 while its
    // side's stages are switched off.
    auto stage = [this](std::size_t i) {
        const bool on = m_stageSwitch[i < 3 ? kAtk : kDef]->value() != 0;
        return on ? toInt32(textValue(m_stageLists[i]->selectedText())) : 0;
    };
    x.atkStage = stage(0);
    x.spAtkStage = stage(1);
    x.accStage = stage(2);
    x.defStage = stage(3);
    x.spDefStage = stage(4);
    x.evaStage = stage(5);
    // Status 2..4 are options 1..3.
    x.optAtkStatus2 = atk.optStatus[1]->isSelected();
    x.optDefStatus2 = def.optStatus[1]->isSelected();
    x.optDefStatus3 = def.optStatus[2]->isSelected();
    x.optDefStatus4 = def.optStatus[3]->isSelected();
    x.chkCrit = chkCrit->value() != 0;
    x.chkReflect = chkReflect->value() != 0;
    x.chkLightScreen = chkLightScreen->value() != 0;
    assignChanged(x.atkItem, heldItem(kAtk));
    assignChanged(x.defItem, heldItem(kDef));
    x.chkStealthRock = chkStealthRock->value() != 0;
    x.cboSpikes = std::max(cboSpikes->selectedIndex(), 0);
}

}  // namespace ts
