// The battle modifiers: three free multipliers (attack, accuracy, the
// defender's remaining HP) and the stat stages of both sides. Weather and
// status controls have no handlers; the calculation reads them.

#include "damage/frmdamage.h"

#include "damage/modifiers.h"

namespace ts {

namespace {

// Stage list i (IncreaseATK, IncreaseSTK, IncreaseACC, IncreaseDEF,
// IncreaseSDF, IncreaseDGE) and the rate it sets.
double* stageRate(BattleRates& rates, std::size_t list) {
    double* const targets[6] = {&rates.incAtkRate, &rates.incStkRate, &rates.incAccRate,
                                &rates.incDefRate, &rates.incSdfRate, &rates.incDgeRate};
    return targets[list];
}

StageKind stageKind(std::size_t list) {
    return list % 3 == 2 ? StageKind::Accuracy : StageKind::Stat;
}

double rateOf(bool checked, const QString& text, bool percent) {
    return percent ? hpRateOf(checked, text) : freeRate(checked, text);
}

}  // namespace

void FrmDamage::wireModifiers() {
    struct Free { CheckBox* check; TextBox* box; double* rate; bool percent; };
    const Free frees[] = {{chkAtkAdd, txtAtkAdd, &m_rates.atkAddRate, false},
                          {chkAccAdd, txtAccAdd, &m_rates.accAddRate, false},
                          {chkHpNotFull, txtHpNotFull, &m_rates.hpRate, true}};
    for (const Free& f : frees) {
        connect(f.check, &CheckBox::clickEvent, this, [this, f] { onFreeModifierClick(f.check, f.box, f.rate, f.percent); });
        connect(f.box, &TextBox::lostFocus, this, [this, f] { onFreeModifierLeave(f.check, f.box, f.rate, f.percent); });
    }
    for (std::size_t i = 0; i < m_stageLists.size(); ++i)
        connect(m_stageLists[i], &DropDown::clickEvent, this, [this, i] { onStageChoice(int(i)); });
    for (int s : {kAtk, kDef})
        connect(m_stageSwitch[std::size_t(s)], &CheckBox::clickEvent, this, [this, s] { onStageSwitch(s); });
}

// Unchecking keeps the text, so checking again restores the rate it shows.
void FrmDamage::onFreeModifierClick(CheckBox* check, TextBox* box, double* rate, bool percent) {
    const bool checked = check->value() != 0;
    box->setEnabled(checked);
    *rate = rateOf(checked, box->text(), percent);
}

void FrmDamage::onFreeModifierLeave(CheckBox* check, TextBox* box, double* rate, bool percent) {
    box->setText(normalisedRateText(box->text()));
    *rate = rateOf(check->value() != 0, box->text(), percent);
    emit inputsChanged();
}

void FrmDamage::onStageChoice(int list) {
    const auto i = std::size_t(list);
    *stageRate(m_rates, i) = stageMultiplier(m_stageLists[i]->selectedText(), stageKind(i));
}

// Unchecking keeps the chosen entries; checking again applies them.
void FrmDamage::onStageSwitch(int s) {
    const bool checked = m_stageSwitch[std::size_t(s)]->value() != 0;
    for (std::size_t i = std::size_t(s) * 3; i < std::size_t(s) * 3 + 3; ++i) {
        m_stageLists[i]->setEnabled(checked);
        *stageRate(m_rates, i) = checked ? stageMultiplier(m_stageLists[i]->selectedText(), stageKind(i)) : 1.0;
    }
}

}  // namespace ts
