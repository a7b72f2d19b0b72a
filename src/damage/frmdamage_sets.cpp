// A side of the window as a saved set, and the sets window "配置" that this
// window owns.

#include "damage/frmdamage.h"

#include "damage/frmsets.h"

#include <QAction>

namespace ts {

void FrmDamage::wireSets() {
    connect(addMenuCommand(QStringLiteral("menuSets"), QStringLiteral("配置")), &QAction::triggered, this,
            &FrmDamage::showSets);
}

void FrmDamage::showSets() {
    // Each showing reads the sets again: another copy of the program may have
    // changed them.
    if (FrmSets* window = showSingleWindow(this, m_sets, this))
        window->refreshSets();
}

FrmSets* FrmDamage::setsWindow() const {
    return m_sets;
}

SideSetup FrmDamage::sideSetup(int s) const {
    const Side& side = m_sides[std::size_t(s)];
    SideSetup setup;
    setup.creature = side.listMora->selectedText();
    setup.abilityOption = side.optAbi2->isSelected() ? 2 : 1;
    setup.nature = side.cboPersona->selectedText();
    setup.level = side.txtLv->text();
    for (std::size_t k = 0; k < 6; ++k) {
        setup.iv[k] = side.iv[k]->text();
        setup.ev[k] = side.ev[k]->text();
    }
    setup.item = side.cboItem->selectedText();
    return setup;
}

void FrmDamage::loadSideSetup(int s, const SideSetup& setup) {
    Side& side = m_sides[std::size_t(s)];
    // The whole table of "全部精灵" without a filter. With the scope already
    // chosen, its handler runs as for a new choice (a filter or search may
    // have narrowed the list).
    if (side.optAll->isSelected())
        onScopeChange(s);
    else
        side.optAll->setSelected(true);

    int entry = -1;
    for (int i = 0; i < side.listMora->entryCount() && entry < 0; ++i)
        if (side.listMora->entryText(i) == setup.creature)
            entry = i;
    if (entry < 0)
        return;
    // The pick loads the creature, enables the side, selects ability 1, puts
    // back "无" as the item and computes the six stats.
    side.listMora->setSelectedIndex(entry);
    if (setup.abilityOption == 2 && ownEnabled(side.optAbi2))
        side.optAbi2->setSelected(true);

    // Choosing the entry already shown runs the nature handler as well.
    const int nature = setup.nature.isEmpty() ? -1 : side.cboPersona->findText(setup.nature, Qt::MatchExactly);
    if (nature == side.cboPersona->selectedIndex())
        onNatureChoice(s);
    else
        side.cboPersona->setSelectedIndex(nature);

    // Each changed text recomputes what it feeds, as typing would.
    side.txtLv->setText(setup.level);
    for (std::size_t k = 0; k < 6; ++k)
        side.iv[k]->setText(setup.iv[k]);
    for (std::size_t k = 0; k < 6; ++k)
        side.ev[k]->setText(setup.ev[k]);

    // The item the creature holds; kept whichever formula the window uses.
    const int item = side.cboItem->findText(setup.item, Qt::MatchExactly);
    if (item >= 0)
        side.cboItem->setSelectedIndex(item);
}

}  // namespace ts
