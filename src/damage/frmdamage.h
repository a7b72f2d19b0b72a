#pragma once
// The damage calculator window: two creature panels with their stat grids, the
// move selection (or manual entry), the battle modifiers and the calculation.
//
// The window's state lives in its fields (the two combatant records, the move
// state, the ignore bounds and the rates) and in the texts of its controls.
// Many handlers rely on the cascades of the forms toolkit: a value the program
// changes runs that control's handler, nested, when it really changes.
//
// The implementation is split by area:
//   frmdamage.cpp            construction, load sequence, resetInputBox, the
//                            windows it owns hiding and going with it
//   frmdamage_layout.cpp     every control at its position
//   frmdamage_creatures.cpp  creature panels: scope, filters, search, pick
//   frmdamage_moves.cpp      move list, filters, search, pick, manual entry
//   frmdamage_stats.cpp      stat boxes, totals, presets, nature, refresh, ignore
//   frmdamage_modifiers.cpp  free multipliers and stat stages
//   frmdamage_exact.cpp      the game's computation switch, held items and
//                            what acts between turns
//   frmdamage_swap.cpp       attacker/defender swap
//   frmdamage_calc.cpp       the calculate button
//   frmdamage_sets.cpp       a side as a saved set, and the sets window it owns
//   frmdamage_versus.cpp     the versus window: opening it, telling it of changes,
//                            calculating a row chosen there

#include "forms/formwindow.h"
#include "forms/forms.h"
#include "damage/checks.h"
#include "damage/combatant.h"
#include "damage/damage.h"
#include "damage/entryrules.h"
#include "damage/items.h"
#include "damage/typechart.h"
#include "data/storedtable.h"
#include "sets/savedset.h"

#include <QColor>
#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;

namespace ts {

class FrmSets;
class FrmVersus;

// The rates of the battle modifiers panel (each 1 while its control is off).
struct BattleRates {
    double atkAddRate = 1, accAddRate = 1, hpRate = 1;
    double incAtkRate = 1, incStkRate = 1, incAccRate = 1;
    double incDefRate = 1, incSdfRate = 1, incDgeRate = 1;
};

class FrmDamage : public FormWindow {
    Q_OBJECT
public:
    FrmDamage();
    ~FrmDamage() override;

    // Sides of the window's records: attacker 0, defender 1.
    static constexpr int kAtk = 0;
    static constexpr int kDef = 1;

    // Window state, read only (tests and tools).
    const Combatant& combatant(int side) const { return m_sides[std::size_t(side)].record; }
    const MoveState& moveState() const { return m_move; }
    const IgnoreBounds& ignoreBounds() const { return m_bounds; }
    const BattleRates& rates() const { return m_rates; }

    // 0/1: the whole attacker/defender; 2..7 / 8..13: one stat of a side.
    void calcFinalAbility(std::int16_t ATTORDEF);
    // 0 clears the attacker's side, 1 enables it, 2 and 3 the same for the defender.
    void resetInputBox(std::int16_t ATTORDEF);
    // 1 refills the attacker's creature list with its whole scope, 2 the defender's.
    void refreshMora(std::int16_t ATTORDEF);
    // Refills the move list with the whole current move table.
    void refreshSkill();

    // What the checks and the calculation of "计算" would read at this moment.
    // Reading changes nothing in the window.
    DamageCheckInputs gatherCheckInputs() const;
    DamageInput gatherDamageInput() const;
    // The same into the values gathered before, keeping those still equal.
    void gatherCheckInputs(DamageCheckInputs& in) const;
    void gatherDamageInput(DamageInput& in) const;
    // Whether 计算 uses the game's computation (chkExact) rather than the
    // original formula; remembered across runs.
    bool exactMode() const;

    // Shows the versus window (frmVersus), loading it first when needed; like
    // the sets window, it is hidden and unloaded with this window.
    void showVersus();
    FrmVersus* versusWindow() const;
    // A row the player chose in the versus window: its creature becomes the
    // defender (loadSideSetup), 计算 runs as its button does, and the window
    // comes to the front (the focus stays where it is).
    void calculateAgainst(const SideSetup& defender);

    // Light yellow: a final stat that differs from the computed one.
    static const QColor kTypedOverColor;

    // What the side holds as a saved set (no creature: an empty entry).
    SideSetup sideSetup(int side) const;
    // Puts a set into the side through the window's own handlers, as the
    // player would: scope "全部精灵" without a filter, the creature, the
    // ability option, the nature, then the level, individual-value and
    // effort-value boxes, and the held item. The caller has checked the set
    // against the game data (setupProblem); a creature missing from the list
    // changes nothing.
    void loadSideSetup(int side, const SideSetup& setup);

    // The sets window "配置", which this window owns: hidden and unloaded
    // with it. Null while not loaded.
    void showSets();
    FrmSets* setsWindow() const;

signals:
    // A control of the window changed (a pick, a choice, a click, a text that
    // changed or was left): what a calculation reads may be different now.
    void inputsChanged();

protected:
    bool onLoad(QString* errorMessage) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls and the record of one side.
    struct Side {
        Frame* statusFrame = nullptr;  // frmAtkStatus / frmDefStatus
        Frame* abilityFrame = nullptr; // frmAtkAbi / frmDefAbi
        OptionButton* optAll = nullptr;
        OptionButton* optUseful = nullptr;
        DropDown* cboProp = nullptr;
        DropDown* cboEgg = nullptr;
        TextBox* txtSearch = nullptr;
        CommandButton* cmdSearch = nullptr;
        ListBox* listMora = nullptr;
        TextBox* txtLv = nullptr;
        DropDown* cboPersona = nullptr;
        std::array<Label*, 6> base{};  // ATTR(k) / DEFR(k)
        Label* baseTotal = nullptr;
        Label* ivTotal = nullptr;
        Label* evTotal = nullptr;
        std::array<TextBox*, 6> iv{};
        std::array<TextBox*, 6> ev{};
        std::array<TextBox*, 6> fin{};
        QColor finNormalColor;
        CommandButton* cmdRefresh = nullptr;
        DropDown* cboEffort = nullptr;
        OptionButton* optAbi1 = nullptr;
        OptionButton* optAbi2 = nullptr;
        std::array<OptionButton*, 4> optStatus{};  // 正常, 毒, 烧伤, 麻痹 (status 1..4)
        std::array<CheckBox*, 6> chkStatus{};      // status 5..10
        CheckBox* chkIgnore = nullptr;
        DropDown* cboItem = nullptr;  // cboAtkItem / cboDefItem: an entry of m_items
        Combatant record;
    };

    // --- layout (frmdamage_layout.cpp) ---
    // The client area (twips): the base 13350 × 9270 with a column on the
    // right and a taller report band at the bottom.
    static constexpr int kClientWidth = 15990;
    static constexpr int kReportHeight = 2295;
    static constexpr int kClientHeight = 7800 + kReportHeight + 135;
    void buildLayout();
    void buildSelectionRegion(int side);
    void buildStatGrid(int side);
    void buildStatusRegion(int side);
    void buildAbilityRegion(int side);
    void buildMoveRegion();
    void buildManualRegion();
    void buildModifierRegions();
    void buildMiscRegion();
    void buildExactRegions();

    // --- wiring, one per area ---
    void wireCreaturePanels();
    void wireMoves();
    void wireStatBoxes();
    void wireModifiers();
    void wireExactMode();
    void wireSwap();
    void wireCalculation();
    void wireInputsChanged();

    // --- load (frmdamage.cpp) ---
    void fillFixedLists();

    // --- creature panels (frmdamage_creatures.cpp) ---
    QString moraBaseStatement(int side) const;
    void onScopeChange(int side);
    void onMoraFilter(int side, bool byType);
    void onSearchMora(int side);
    void onPickMora(int side);
    void onAbilityChoice(int side, OptionButton* option);

    // --- moves (frmdamage_moves.cpp) ---
    QString skillBaseStatement() const;
    void onIncludePowerless();
    // The start every move filter shares: nothing without a choice; else the
    // list, the other filters and the description are cleared and "全部"
    // refills the whole table. The entry when a filtered query is to follow.
    std::optional<QString> startSkillFilter(DropDown* filter);
    void onSkillTypeFilter();
    void onSkillNumberFilter(DropDown* filter);
    void onSearchSkill();
    void onPickSkill();
    void onManualMode();
    void onManualCommit(TextBox* box, ManualBox field);
    void clearSkillFilters(const DropDown* except);

    // --- stat boxes, presets, nature, refresh, ignore (frmdamage_stats.cpp) ---
    void onStatRowChange(int side, bool individual, int k);
    void onFinalStatChange(int side, int k);
    void onLevelChange(int side);
    void normaliseStatBox(TextBox* box);
    void updateFinalMark(int side, int k);
    void onEffortPreset(int side);
    void onHiddenPower();
    void onNatureChoice(int side);
    void onIgnoreClick(int side);
    SideTexts sideTexts(int side) const;
    bool sideHasCreature(int side) const;

    // --- modifiers (frmdamage_modifiers.cpp) ---
    void onFreeModifierClick(CheckBox* check, TextBox* box, double* rate, bool percent);
    void onFreeModifierLeave(CheckBox* check, TextBox* box, double* rate, bool percent);
    void onStageChoice(int list);
    void onStageSwitch(int side);

    // --- the game's computation, items, between turns (frmdamage_exact.cpp) ---
    bool loadExactMode(QString* errorMessage);
    void onExactSwitch();
    void resetItem(int side);
    const ItemData& heldItem(int side) const;
    void gatherExactInput(ExactInput& x) const;

    // --- swap (frmdamage_swap.cpp) ---
    void onSwitch();

    // --- saved sets (frmdamage_sets.cpp) ---
    void wireSets();

    // --- calculation (frmdamage_calc.cpp) ---
    void onCalc();

    std::array<Side, 2> m_sides;

    // Move selection (frmChoose) and manual entry (frmManual).
    Frame* frmChoose = nullptr;
    DropDown* cboProperty = nullptr;
    DropDown* cboPower = nullptr;
    DropDown* cboAccuracy = nullptr;
    TextBox* txtSearchSkill = nullptr;
    CommandButton* cmdSearchSkill = nullptr;
    DropDown* cboHiddenPower = nullptr;
    ListBox* listAtkSkill = nullptr;
    Label* lblSkillExp = nullptr;
    Frame* frmManual = nullptr;
    ListBox* listManual = nullptr;
    TextBox* txtManual = nullptr;
    OptionButton* optManual1 = nullptr;
    OptionButton* optManual2 = nullptr;
    TextBox* txtManualAcc = nullptr;
    TextBox* txtManualMin = nullptr;
    TextBox* txtManualMax = nullptr;

    // Stat stages, in the order IncreaseATK, IncreaseSTK, IncreaseACC,
    // IncreaseDEF, IncreaseSDF, IncreaseDGE (attacker's three, then defender's).
    std::array<DropDown*, 6> m_stageLists{};
    std::array<CheckBox*, 2> m_stageSwitch{};  // chkAttInc, chkDefInc

    // Weather (Frame7).
    OptionButton* optWNormal = nullptr;
    OptionButton* optWSunny = nullptr;
    OptionButton* optWRainy = nullptr;
    OptionButton* optWSandy = nullptr;
    OptionButton* optWSnowy = nullptr;

    // Miscellaneous (Frame5).
    CheckBox* chkAtkAdd = nullptr;
    TextBox* txtAtkAdd = nullptr;
    CheckBox* chkAccAdd = nullptr;
    TextBox* txtAccAdd = nullptr;
    CheckBox* chkHpNotFull = nullptr;
    TextBox* txtHpNotFull = nullptr;
    CheckBox* chkManualInput = nullptr;
    CheckBox* chkIncludePowerless = nullptr;
    CommandButton* cmdSwitch = nullptr;

    // The game's computation (frmExact), the defender's side between turns
    // (frmResidual) and the items both sides can hold (statItem, read at the
    // load, in the order of the item lists).
    Frame* frmExact = nullptr;
    CheckBox* chkExact = nullptr;
    CheckBox* chkCrit = nullptr;
    CheckBox* chkReflect = nullptr;
    CheckBox* chkLightScreen = nullptr;
    Frame* frmResidual = nullptr;
    CheckBox* chkStealthRock = nullptr;
    DropDown* cboSpikes = nullptr;
    std::vector<HeldItem> m_items;

    CommandButton* cmdCalc = nullptr;
    MemoBox* txtOutPut = nullptr;
    MemoBox* txtRemark = nullptr;

    MoveState m_move;
    IgnoreBounds m_bounds;
    BattleRates m_rates;

    // What a calculation reads, taken after the shown report was written (so a
    // repeated-use move already stands at its next power): the report is
    // current while the window still reads the same.
    struct CalculationBasis {
        DamageCheckInputs checks;
        DamageInput input;
        bool exact = false;
        bool operator==(const CalculationBasis&) const = default;
    };
    void gatherCalculationBasis(CalculationBasis& basis) const;
    void onInputsChanged();
    // The basis of the shown report (meaningful while m_reportShown) and the
    // one a click or a staleness check gathers into: what was gathered
    // before, whose texts and records are mostly still the same strings. A
    // click that writes a report trades the two.
    std::array<CalculationBasis, 2> m_bases;
    std::size_t m_shownBasis = 0;  // index in m_bases
    bool m_reportShown = false;

    // Read when the window loads and kept for its life: the type chart and the
    // creature tables a pick looks its entry up in.
    StoredTypeChart m_chart;
    StoredTable m_nationalCreatures;  // statRaceNational, scope "全部精灵"
    StoredTable m_battleCreatures;    // statRaceBattle

    QPointer<FrmSets> m_sets;
    QPointer<FrmVersus> m_versus;
};

}  // namespace ts
