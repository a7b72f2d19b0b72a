// Construction, the load sequence and resetInputBox of the damage calculator.

#include "damage/frmdamage.h"

#include "damage/fixedlists.h"
#include "damage/frmsets.h"
#include "damage/frmversus.h"
#include "damage/modifiers.h"
#include "data/statements.h"
#include "forms/search.h"

#include <QAction>
#include <QCloseEvent>
#include <QHideEvent>

namespace ts {

const QColor FrmDamage::kTypedOverColor = QColor(255, 255, 192);

FrmDamage::FrmDamage()
    : FormWindow(QStringLiteral("frmDamage"), QStringLiteral("VexmoraTessaro版伤害值计算器 ver.1.03"), kClientWidth,
                  kClientHeight) {
    connect(addMenuCommand(QStringLiteral("menuExit"), QStringLiteral("关闭")), &QAction::triggered, this,
            &QWidget::hide);
    connect(addMenuCommand(QStringLiteral("menuVersus"), QStringLiteral("对全体计算")), &QAction::triggered, this,
            &FrmDamage::showVersus);
    buildLayout();
    wireCreaturePanels();
    wireMoves();
    wireStatBoxes();
    wireModifiers();
    wireExactMode();
    wireSwap();
    wireSets();
    // Before the calculation: a click on 计算 tells of a change (a repeated-use
    // move steps on) before it writes the report, which then stays current.
    wireInputsChanged();
    wireCalculation();
}

FrmDamage::~FrmDamage() {
    delete m_versus;
    delete m_sets;
}

// The versus and sets windows belong to this window: they hide when the
// program hides it ("关闭"; not when the window system minimises it) and go
// when it is unloaded.
void FrmDamage::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        if (m_versus)
            m_versus->hide();
        if (m_sets)
            m_sets->hide();
    }
    FormWindow::hideEvent(event);
}

void FrmDamage::closeEvent(QCloseEvent* event) {
    if (m_versus)
        m_versus->close();
    if (m_sets)
        m_sets->close();
    FormWindow::closeEvent(event);
}

bool FrmDamage::onLoad(QString* errorMessage) {
    if (!openDatabase(damageCalculatorColumns(), errorMessage))
        return false;

    // The creature and move lists, the creature tables and the type chart come
    // from the database; a table that cannot be read is a broken installation.
    auto readList = [&](const QString& table, QStringList* entries) {
        RecordSet& rs = database().query(Slot::Main, sql::selectDisplayStrings(table));
        *entries = rs.displayStrings();
        if (rs.failed()) {
            *errorMessage = database().readFailureMessage(rs.lastError(), table);
            return false;
        }
        return true;
    };
    QStringList moves;
    if (!m_nationalCreatures.read(database(), Slot::Main, QStringLiteral("statRaceNational"), errorMessage) ||
        !m_battleCreatures.read(database(), Slot::Main, QStringLiteral("statRaceBattle"), errorMessage) ||
        !m_chart.read(database(), errorMessage) || !readList(QStringLiteral("statTSSkillPowerful"), &moves))
        return false;
    const QStringList creatures = m_nationalCreatures.texts(QStringLiteral("链接字符串"));
    m_sides[kAtk].listMora->addEntries(creatures);
    m_sides[kDef].listMora->addEntries(creatures);
    listAtkSkill->addEntries(moves);

    fillFixedLists();
    if (!loadExactMode(errorMessage))
        return false;

    for (Side& side : m_sides)
        side.record.natureMul = {1, 1, 1, 1, 1, 1};
    m_rates.atkAddRate = 1;
    m_rates.accAddRate = 1;
    m_rates.hpRate = 1;

    // Selecting "0" in each stage list runs its handler: every stage rate is 1.
    const QStringList stages = stageEntries();
    for (DropDown* list : m_stageLists)
        list->addEntries(stages);
    for (DropDown* list : m_stageLists)
        list->setSelectedIndex(6);

    m_bounds = IgnoreBounds{};
    return true;
}

void FrmDamage::fillFixedLists() {
    const QStringList natures = natureEntries();
    std::vector<EntryKeys> natureKeys;
    for (const QString& nature : natures)
        natureKeys.push_back(natureSearchKeys(nature));
    for (Side& side : m_sides) {
        side.cboPersona->addEntries(natures);
        makeSearchable(side.cboPersona, natureKeys);
    }

    m_sides[kAtk].cboProp->addEntries(creatureTypeFilterEntries());
    m_sides[kDef].cboProp->addEntries(creatureTypeFilterEntries());
    cboProperty->addEntries(moveTypeFilterEntries());
    cboPower->addEntries(powerFilterEntries());
    cboAccuracy->addEntries(accuracyFilterEntries());
    listManual->addEntries(manualTypeEntries());
    m_sides[kAtk].cboEffort->addEntries(effortPresetEntries());
    m_sides[kDef].cboEffort->addEntries(effortPresetEntries());
    cboHiddenPower->addEntries(hiddenPowerEntries());
    m_sides[kAtk].cboEgg->addEntries(eggGroupFilterEntries());
    m_sides[kDef].cboEgg->addEntries(eggGroupFilterEntries());
}

void FrmDamage::resetInputBox(std::int16_t ATTORDEF) {
    if (ATTORDEF < 0 || ATTORDEF > 3)
        return;
    Side& side = m_sides[ATTORDEF < 2 ? kAtk : kDef];
    const bool enable = ATTORDEF % 2 == 1;

    if (!enable) {
        for (Label* label : side.base)
            label->setText(QStringLiteral("--"));
        side.baseTotal->setText(QStringLiteral("0"));
    }
    for (auto* row : {&side.fin, &side.ev, &side.iv})
        for (TextBox* box : *row)
            box->setEnabled(enable);
    side.cboEffort->setEnabled(enable);
    side.cmdRefresh->setEnabled(enable);
    side.abilityFrame->setEnabled(enable);
    side.statusFrame->setEnabled(enable);
    side.optAbi1->setEnabled(enable);

    if (enable) {
        // A creature with one ability leaves option 2 reading "无".
        side.optAbi2->setEnabled(side.optAbi2->text() != QStringLiteral("无"));
        if (m_sides[kAtk].listMora->selectedIndex() >= 0 && m_sides[kDef].listMora->selectedIndex() >= 0)
            cmdSwitch->setEnabled(true);
    } else {
        side.optAbi2->setEnabled(false);
        side.optAbi1->setSelected(true);
        side.optAbi1->setText(QStringLiteral("特性1"));
        side.optAbi2->setText(QStringLiteral("特性2"));
        cmdSwitch->setEnabled(false);
    }
}

}  // namespace ts
