/*
 * Moves setups between the damage window and a store of named sets, with one remark line that
 * reports how each command ended. The save, load and delete buttons lead to a handler that checks
 * its input first, calls the store, and leaves with a remark on every path. What the list shows is
 * a copy of the store: entry i of the list stands for m_sets[i], so both are refilled or emptied
 * together in refreshSets. A save or a delete runs that refresh before it writes its own remark.
 */
#include "damage/frmsets.h"

#include "damage/frmdamage.h"
#include "forms/messages.h"
#include "damage/setcheck.h"
#include "data/schema.h"

#include <QAction>

namespace ts {

namespace {

QString sideName(int side) {
    return side == FrmDamage::kAtk ? QStringLiteral("攻方") : QStringLiteral("守方");
}

// One size for all five buttons. Neighbours stand 1320 apart, which leaves a gap of 105: 3600 +
// 1215 = 4815, and the next starts at 4920.
CommandButton* placeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y) {
    return placeCaptioned<CommandButton>(parent, name, caption, x, y, 1215, 375);
}

}  // namespace

FrmSets::FrmSets(FrmDamage* owner)
    : FormWindow(QStringLiteral("frmSets"), QStringLiteral("精灵配置"), 6360, 4020), m_owner(owner) {
    QAction* close = addMenuCommand(QStringLiteral("menuClose"), QStringLiteral("关闭"));
    // Closing only hides the window, so its controls and their contents outlive it.
    connect(close, &QAction::triggered, this, &QWidget::hide);
    setEscapeCommand(close);
    placeControls();
}

void FrmSets::placeControls() {
    QWidget* form = client();
    placeLabel(form, QStringLiteral("配置名称"), 120, 120, 975, 300);
    txtSetName = place<TextBox>(form, QStringLiteral("txtSetName"), 1200, 120, 2295, 300);
    txtSetName->setMaxTypedLength(kSetNameMaxLength);
    txtSetName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // At y = 83 a button 375 high is centred on the text box beside it: 83 + 187 and 120 + 150
    // both give 270.
    cmdSaveAtk = placeButton(form, QStringLiteral("cmdSaveAtk"), QStringLiteral("保存攻方"), 3600, 83);
    cmdSaveDef = placeButton(form, QStringLiteral("cmdSaveDef"), QStringLiteral("保存守方"), 4920, 83);

    placeLabel(form, QStringLiteral("已保存的配置"), 120, 540, 6135, 255, Qt::AlignLeft, false);
    listSets = place<ListBox>(form, QStringLiteral("listSets"), 120, 840, 6015, 2100);

    cmdLoadAtk = placeButton(form, QStringLiteral("cmdLoadAtk"), QStringLiteral("载入攻方"), 120, 3060);
    cmdLoadDef = placeButton(form, QStringLiteral("cmdLoadDef"), QStringLiteral("载入守方"), 1440, 3060);
    cmdDeleteSet = placeButton(form, QStringLiteral("cmdDeleteSet"), QStringLiteral("删除"), 4920, 3060);

    lblSetsRemark = place<Label>(form, QStringLiteral("lblSetsRemark"), 120, 3555, 6015, 315);
    lblSetsRemark->setBorder(true);
    lblSetsRemark->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The connections come last because the control pointers are null until the lines above have
    // placed them.
    connect(cmdSaveAtk, &QPushButton::clicked, this, [this] { saveSide(FrmDamage::kAtk); });
    connect(cmdSaveDef, &QPushButton::clicked, this, [this] { saveSide(FrmDamage::kDef); });
    connect(cmdLoadAtk, &QPushButton::clicked, this, [this] { loadSide(FrmDamage::kAtk); });
    connect(cmdLoadDef, &QPushButton::clicked, this, [this] { loadSide(FrmDamage::kDef); });
    connect(cmdDeleteSet, &QPushButton::clicked, this, &FrmSets::deleteSet);
    connect(listSets, &ListBox::clickEvent, this, &FrmSets::onSetChosen);
}

// The window's own connection to the game database checks sets before they
// are loaded; the sets database may be unusable without stopping the load.
// The sets are read by each showing (FrmDamage::showSets).
bool FrmSets::onLoad(QString* errorMessage) {
    return openDatabase(damageCalculatorColumns(), errorMessage);
}

// Keeps the state as well as applying it, so that refreshSets can tell a recovery from an ordinary
// refresh. The remark label is not in the list: it has to stay readable to show why the rest is
// disabled.
void FrmSets::setUsable(bool usable) {
    m_usable = usable;
    for (QWidget* control : std::initializer_list<QWidget*>{listSets, txtSetName, cmdSaveAtk, cmdSaveDef,
                                                           cmdLoadAtk, cmdLoadDef, cmdDeleteSet})
        control->setEnabled(usable);
}

void FrmSets::setRemark(const QString& text) {
    lblSetsRemark->setText(text);
    lblSetsRemark->setToolTip(text);  // a long path may not fit the line
}

// An empty name means that nothing is selected; the callers test for that before they use it.
QString FrmSets::selectedName() const {
    const int index = listSets->selectedIndex();
    return index < 0 ? QString() : m_sets[index].name;
}

void FrmSets::refreshSets(const QString& select) {
    // Taken before the list is emptied below, since selectedName needs both the selection and the
    // old m_sets.
    const QString keep = select.isEmpty() ? selectedName() : select;
    QString error;
    QList<SavedSet> sets;
    if (!m_store.list(&sets, &error)) {
        m_sets.clear();
        listSets->clearEntries();
        setUsable(false);
        setRemark(error);
        return;
    }
    // Only a store that has just become usable again clears the remark, which then still holds the
    // earlier error. An ordinary refresh leaves it alone.
    if (!m_usable) {
        setUsable(true);
        setRemark(QString());
    }
    m_sets = sets;
    listSets->clearEntries();
    // Stays -1 when no set has the kept name, as after its deletion, and then nothing is selected.
    int selected = -1;
    for (const SavedSet& set : std::as_const(m_sets)) {
        listSets->addEntry(setListText(set));
        listSets->item(listSets->count() - 1)
            ->setToolTip(QStringLiteral("保存于 %1").arg(set.savedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        if (set.name == keep)
            selected = int(listSets->count() - 1);
    }
    listSets->setSelectedIndex(selected);
}

// Choosing a set puts its name into the name box, ready to be replaced.
void FrmSets::onSetChosen() {
    const QString name = selectedName();
    if (!name.isEmpty())
        txtSetName->setText(name);
}

void FrmSets::saveSide(int side) {
    const QString name = setName(txtSetName->text());
    if (const QString problem = setNameProblem(name); !problem.isEmpty()) {
        setRemark(problem);
        return;
    }
    const SideSetup setup = m_owner->sideSetup(side);
    // Tested ahead of setupProblem so that the remark can name the side that is empty.
    if (setup.creature.isEmpty()) {
        setRemark(QStringLiteral("%1没有选择精灵，无法保存。").arg(sideName(side)));
        return;
    }
    if (const QString problem = setupProblem(database(), setup); !problem.isEmpty()) {
        setRemark(QStringLiteral("无法保存：%1").arg(problem));
        return;
    }
    QString error;
    // The first attempt does not allow replacing. Only a NameTaken answer leads to the question,
    // and only a yes to the second attempt with true.
    SetStore::Result result = m_store.save(name, setup, false, &error);
    // Remembered here because result is overwritten by the second attempt, while the last remark
    // still has to tell a replacement from a new set.
    const bool replacing = result == SetStore::Result::NameTaken;
    if (replacing) {
        if (!askQuestion(this, QStringLiteral("已有名为“%1”的配置，是否替换？").arg(name))) {
            setRemark(QStringLiteral("未保存：已有名为“%1”的配置。").arg(name));
            return;
        }
        result = m_store.save(name, setup, true, &error);
    }
    if (result != SetStore::Result::Done) {
        setRemark(error);
        return;
    }
    refreshSets(name);
    setRemark(replacing ? QStringLiteral("已用%1替换配置“%2”。").arg(sideName(side), name)
                        : QStringLiteral("已将%1保存为配置“%2”。").arg(sideName(side), name));
}

void FrmSets::loadSide(int side) {
    const QString name = selectedName();
    if (name.isEmpty()) {
        setRemark(QStringLiteral("请先在列表中选择一个配置。"));
        return;
    }
    // Read from the store by name instead of from m_sets, which is only as recent as the last
    // refresh.
    SavedSet set;
    QString error;
    switch (m_store.find(name, &set, &error)) {
    case SetStore::Result::Done:
        break;
    case SetStore::Result::Missing:
        // Takes the vanished set out of the list; name is a copy and still serves the remark.
        refreshSets();
        setRemark(QStringLiteral("配置“%1”已不存在。").arg(name));
        return;
    default:
        setRemark(error);
        return;
    }
    // Checked before anything of the side changes.
    if (const QString problem = setupProblem(database(), set.setup); !problem.isEmpty()) {
        setRemark(QStringLiteral("无法载入配置“%1”：%2").arg(name, problem));
        return;
    }
    m_owner->loadSideSetup(side, set.setup);
    setRemark(QStringLiteral("已将配置“%1”载入%2。").arg(name, sideName(side)));
}

void FrmSets::deleteSet() {
    const QString name = selectedName();
    if (name.isEmpty()) {
        setRemark(QStringLiteral("请先在列表中选择一个配置。"));
        return;
    }
    if (!askQuestion(this, QStringLiteral("是否删除配置“%1”？").arg(name))) {
        setRemark(QStringLiteral("未删除配置“%1”。").arg(name));
        return;
    }
    QString error;
    const SetStore::Result result = m_store.remove(name, &error);
    // Runs whatever the result was, so the list follows the store after a failure too. The remark
    // comes after it, as refreshSets may write or clear that line itself.
    refreshSets();
    if (result == SetStore::Result::Done)
        setRemark(QStringLiteral("已删除配置“%1”。").arg(name));
    else if (result == SetStore::Result::Missing)
        setRemark(QStringLiteral("配置“%1”已不存在。").arg(name));
    else
        setRemark(error);
}

}  // namespace ts
