// The versus window belongs to the damage calculator: it opens from its menu
// and reads its inputs, which the window announces when they change.

#include "damage/frmdamage.h"

#include "damage/frmversus.h"

namespace ts {

// Every input of a calculation lives in a control or changes in a control's
// handler, so one signal connected to every control's own event covers them
// all; the handler's work is done by the time anyone reads the window again.
// The two handlers that commit a box's value only when it is left (the free
// multipliers, the manual move) say so themselves: leaving any other box
// changes nothing a calculation reads. So does 计算, when its click moved a
// repeated-use move on: a click that changed nothing says nothing.
void FrmDamage::wireInputsChanged() {
    for (TextBox* box : client()->findChildren<TextBox*>())
        connect(box, &TextBox::changed, this, &FrmDamage::inputsChanged);
    for (DropDown* list : client()->findChildren<DropDown*>())
        connect(list, &DropDown::clickEvent, this, &FrmDamage::inputsChanged);
    for (ListBox* list : client()->findChildren<ListBox*>())
        connect(list, &ListBox::clickEvent, this, &FrmDamage::inputsChanged);
    for (CheckBox* check : client()->findChildren<CheckBox*>())
        connect(check, &CheckBox::clickEvent, this, &FrmDamage::inputsChanged);
    for (OptionButton* option : client()->findChildren<OptionButton*>())
        connect(option, &OptionButton::clickEvent, this, &FrmDamage::inputsChanged);
    for (QPushButton* button : client()->findChildren<QPushButton*>())
        if (button != cmdCalc)
            connect(button, &QPushButton::clicked, this, &FrmDamage::inputsChanged);
}

FrmVersus* FrmDamage::versusWindow() const {
    return m_versus;
}

void FrmDamage::showVersus() {
    showSingleWindow(this, m_versus, *this);
}

void FrmDamage::calculateAgainst(const SideSetup& defender) {
    loadSideSetup(kDef, defender);
    cmdCalc->click();
    raise();
}

}  // namespace ts
