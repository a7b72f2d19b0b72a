// The calculate button: check the inputs, then gather DamageInput from the
// controls and the window state, compute (the original formula, or the game's
// computation while chkExact is checked) and print the report.

#include "damage/frmdamage.h"

#include "common/assign.h"
#include "common/numbers.h"
#include "damage/exactreport.h"
#include "damage/report.h"

namespace ts {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

void FrmDamage::wireCalculation() {
    connect(cmdCalc, &QPushButton::clicked, this, &FrmDamage::onCalc);
    setDefaultButton(cmdCalc);
    connect(this, &FrmDamage::inputsChanged, this, &FrmDamage::onInputsChanged);
}

void FrmDamage::gatherCalculationBasis(CalculationBasis& basis) const {
    gatherCheckInputs(basis.checks);
    gatherDamageInput(basis.input);
    basis.exact = exactMode();
}

// A report no longer current is greyed until the next 计算 writes one; a
// change that does not reach the calculation (a search, a filter) or that is
// undone leaves it as it is. The window is gathered into the basis the next
// click gathers into anyway.
void FrmDamage::onInputsChanged() {
    if (!m_reportShown)
        return;
    CalculationBasis& now = m_bases[1 - m_shownBasis];
    gatherCalculationBasis(now);
    txtOutPut->setStale(now != m_bases[m_shownBasis]);
}

DamageCheckInputs FrmDamage::gatherCheckInputs() const {
    DamageCheckInputs in;
    gatherCheckInputs(in);
    return in;
}

DamageInput FrmDamage::gatherDamageInput() const {
    DamageInput in;
    gatherDamageInput(in);
    return in;
}

// Every field is written on each gather: `in` may hold any earlier values.
void FrmDamage::gatherCheckInputs(DamageCheckInputs& in) const {
    const Side& atk = m_sides[kAtk];
    const Side& def = m_sides[kDef];
    in.atkMoraIndex = atk.listMora->selectedIndex();
    in.defMoraIndex = def.listMora->selectedIndex();
    in.atkSkillIndex = listAtkSkill->selectedIndex();
    in.manualTypeIndex = listManual->selectedIndex();
    in.manualInput = chkManualInput->value() != 0;
    assignChanged(in.atkLevel, atk.txtLv->committedText());
    assignChanged(in.defLevel, def.txtLv->committedText());
    assignChanged(in.atkPersona, atk.cboPersona->selectedText());
    assignChanged(in.defPersona, def.cboPersona->selectedText());
    assignChanged(in.atkEffortTotal, atk.evTotal->text());
    assignChanged(in.defEffortTotal, def.evTotal->text());
    for (std::size_t k = 0; k < 6; ++k) {
        assignChanged(in.atkEffort[k], atk.ev[k]->committedText());
        assignChanged(in.atkIndividual[k], atk.iv[k]->committedText());
        assignChanged(in.atkFinal[k], atk.fin[k]->committedText());
        in.atkFinalEnabled[k] = ownEnabled(atk.fin[k]);
        assignChanged(in.defEffort[k], def.ev[k]->committedText());
        assignChanged(in.defIndividual[k], def.iv[k]->committedText());
        assignChanged(in.defFinal[k], def.fin[k]->committedText());
        in.defFinalEnabled[k] = ownEnabled(def.fin[k]);
    }
    assignChanged(in.moveCategory, m_move.moveCategory);
    in.hpRate = m_rates.hpRate;
    in.atkAddRate = m_rates.atkAddRate;
    in.accAddRate = m_rates.accAddRate;
}

// Every field is written on each gather, as above.
void FrmDamage::gatherDamageInput(DamageInput& in) const {
    const Side& atk = m_sides[kAtk];
    const Side& def = m_sides[kDef];
    assignChanged(in.move, m_move);
    assignChanged(in.atk, atk.record);
    assignChanged(in.def, def.record);
    assignChanged(in.defEntry, def.listMora->selectedText());
    for (std::size_t k = 0; k < 6; ++k) {
        in.atkFinalBox[k] = textValue(atk.fin[k]->committedText());
        in.defFinalBox[k] = textValue(def.fin[k]->committedText());
        in.atkIVBox[k] = toInt32(textValue(atk.iv[k]->committedText()));
    }

    in.atkAddRate = m_rates.atkAddRate;
    in.accAddRate = m_rates.accAddRate;
    in.hpRate = m_rates.hpRate;
    in.incAtkRate = m_rates.incAtkRate;
    in.incStkRate = m_rates.incStkRate;
    in.incAccRate = m_rates.incAccRate;
    in.incDefRate = m_rates.incDefRate;
    in.incSdfRate = m_rates.incSdfRate;
    in.incDgeRate = m_rates.incDgeRate;
    in.chkIgnoreAtt = atk.chkIgnore->value() != 0;
    in.chkIgnoreDef = def.chkIgnore->value() != 0;

    if (optWSunny->isSelected())
        in.weather = Weather::Sunny;
    else if (optWRainy->isSelected())
        in.weather = Weather::Rainy;
    else if (optWSandy->isSelected())
        in.weather = Weather::Sandstorm;
    else if (optWSnowy->isSelected())
        in.weather = Weather::Hail;
    else
        in.weather = Weather::Normal;

    // Status 1..4 are options 0..3, status 5..10 check boxes 0..5.
    in.optAtkStatus1 = atk.optStatus[0]->isSelected();
    in.optAtkStatus3 = atk.optStatus[2]->isSelected();
    in.optAtkStatus4 = atk.optStatus[3]->isSelected();
    in.chkAtkStatus5 = atk.chkStatus[0]->value() != 0;
    in.chkAtkStatus6 = atk.chkStatus[1]->value() != 0;
    in.optDefStatus1 = def.optStatus[0]->isSelected();
    in.chkDefStatus7 = def.chkStatus[2]->value() != 0;
    in.chkDefStatus8 = def.chkStatus[3]->value() != 0;
    in.chkDefStatus9 = def.chkStatus[4]->value() != 0;
    in.chkDefStatus10 = def.chkStatus[5]->value() != 0;
    gatherExactInput(in.exact);
}

// A refused click writes one line per failed check and changes nothing else;
// an accepted one may advance the move state (repeated-use moves). Both texts
// are made first and each is set once, so the report is laid out once.
void FrmDamage::onCalc() {
    // What the calculation reads, gathered once: checked, computed from and
    // kept as what the report was written from. Its move state is the one
    // before the click.
    CalculationBasis& basis = m_bases[1 - m_shownBasis];
    gatherCalculationBasis(basis);
    QString remark;
    QString report;
    const QStringList messages = checkDamageInputs(basis.checks);
    for (const QString& message : messages)
        remark += message + kCrLf;
    if (messages.isEmpty()) {
        const DamageInput& input = basis.input;
        if (basis.exact) {
            const ExactOutcome outcome = computeExactDamage(input, m_move, m_bounds, m_chart);
            if (outcome.result)
                report = formatExactReport(input, *outcome.result);
            else
                remark = outcome.remark + kCrLf;
        } else {
            const DamageOutcome outcome = computeDamage(input, m_move, m_bounds, m_chart);
            if (outcome.result)
                report = formatDamageReport(input, m_move, *outcome.result);
            else
                remark = outcome.remark + kCrLf;
        }
    }
    txtRemark->setText(remark);
    txtOutPut->setText(report);
    m_reportShown = false;
    // A repeated-use move that took its step changed an input of whoever
    // reads the window (the versus table). Said while no basis is kept: the
    // report just written is current.
    const bool stepped = m_move != basis.input.move;
    if (stepped)
        emit inputsChanged();
    if (!report.isEmpty()) {
        if (stepped) {  // a move that steps through its powers has taken its step
            basis.checks.moveCategory = m_move.moveCategory;
            basis.input.move = m_move;
        }
        m_shownBasis = 1 - m_shownBasis;
        m_reportShown = true;
    }
}

}  // namespace ts
