#pragma once
// The IV calculator window: species, level, nature, effort values and observed
// stats in; the range of each individual value and a verdict out.

#include "forms/formwindow.h"
#include "individual/ivinference.h"

#include <array>
#include <cstdint>

namespace ts {

class DropDown;
class Label;
class MemoBox;
class TextBox;

class FrmIndividual : public FormWindow {
    Q_OBJECT
public:
    FrmIndividual();

    // The multipliers of the chosen nature for stats 0..5 (1.0 each before any
    // choice, 0 each after the separator).
    const std::array<double, 6>& natureMultipliers() const { return natureMul; }
    // The ranges of the last calculation that passed the checks.
    const std::array<double, 6>& ivMinimum() const { return ivMin; }
    const std::array<double, 6>& ivMaximum() const { return ivMax; }

protected:
    bool onLoad(QString* errorMessage) override;

private:
    void buildControls();
    bool fillSpeciesList(DropDown* list, const QString& table, QString* errorMessage);
    QString speciesEntryText(const RecordSet& row);
    void pickSpecies(DropDown* list, DropDown* partner, const QString& table);
    void pickNature();
    void calculate();
    IvEntries entries() const;

    DropDown* listNational = nullptr;
    DropDown* listNew = nullptr;
    DropDown* listPerson = nullptr;
    TextBox* txtLv = nullptr;
    Label* lblName = nullptr;
    std::array<Label*, 6> lblR{};
    Label* lblTotalR = nullptr;
    std::array<TextBox*, 6> txtE{};
    Label* lblTotalE = nullptr;
    std::array<Label*, 6> ivLabels{};  // lblHPI, lblWGI, lblWFI, lblTGI, lblTFI, lblSDI
    Label* lblTotalI = nullptr;
    std::array<TextBox*, 6> txtF{};
    Label* lblTotalF = nullptr;
    MemoBox* txtComment = nullptr;

    // The row being added to a species list; a row without a Chinese name
    // repeats the previous one.
    std::int16_t entryId = 0;
    QString entryChineseName;
    QString entryJapaneseName;

    std::array<double, 6> natureMul{1, 1, 1, 1, 1, 1};
    std::array<double, 6> ivMin{};
    std::array<double, 6> ivMax{};
};

}  // namespace ts
