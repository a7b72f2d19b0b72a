// The sets window "精灵配置": saving a side of the damage window, loading a
// set into either side through the window's own handlers, the questions
// before replacing and deleting, refusals, and its life with its owner.

#include "damage_window_fixture.h"

#include "damage/frmsets.h"
#include "sets/setstore.h"
#include "support/qtprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>

namespace ts::test {
namespace {

const QString kPidgey = QStringLiteral("No.016 波波  ポッポ  普+飞");  // two abilities
const QString kAdamant = QStringLiteral("固执 いじっぱり ADAMANT +物攻-特攻");

class Sets : public DamageWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(userData.isValid());
        SetStore::setDefaultFolder(folder());
        DamageWindow::SetUp();
    }
    void TearDown() override {
        DamageWindow::TearDown();
        SetStore::setDefaultFolder(QString());
    }
    QString folder() const { return userData.filePath(QStringLiteral("tessaro-calc")); }
    QString file() const { return QDir(folder()).filePath(SetStore::kFileName); }

    FrmSets* openSets() {
        trigger(findAction(window.get(), QStringLiteral("menuSets")));
        FrmSets* sets = window->setsWindow();
        EXPECT_TRUE(sets && sets->isVisible());
        return sets;
    }
    template <typename T = QWidget>
    T* setsControl(const QString& name) {
        return find<T>(window->setsWindow(), name);
    }
    QString remark() { return setsControl<Label>(QStringLiteral("lblSetsRemark"))->text(); }
    QStringList setEntries() {
        ListBox* l = setsControl<ListBox>(QStringLiteral("listSets"));
        QStringList out;
        for (int i = 0; i < l->entryCount(); ++i)
            out << l->entryText(i);
        return out;
    }
    void clickSets(const QString& name) { click(setsControl<QAbstractButton>(name)); }
    void saveAs(const QString& name, const QString& command) {
        typeText(setsControl<TextBox>(QStringLiteral("txtSetName")), name);
        clickSets(command);
    }
    void chooseSet(int index) { select(setsControl<ListBox>(QStringLiteral("listSets")), index); }

    // 波波 with its second ability, 固执, level 50 and typed IV and EV texts.
    void setUpAttacker() {
        pickAttacker(QStringLiteral("016"));
        click(option(QStringLiteral("optAttAbi2")));
        choose(drop(QStringLiteral("cboAtkPersona")), kAdamant);
        enter(QStringLiteral("txtAtkLv"), QStringLiteral("50"));
        const QStringList iv = {"31", "0", "30", "1", "29", "31"};
        const QStringList ev = {"4", "252", "0", "0", "0", "252"};
        for (int k = 0; k < 6; ++k) {
            enter(QStringLiteral("ATTI%1").arg(k), iv[k]);
            enter(QStringLiteral("ATTE%1").arg(k), ev[k]);
        }
    }

    // Everything a side shows: creature list and filters, ability options,
    // nature, level, the four stat rows and the totals.
    QStringList sideState(int side) const {
        const bool atk = side == FrmDamage::kAtk;
        const QString stat = atk ? QStringLiteral("ATT") : QStringLiteral("DEF");
        const QString panel = atk ? QStringLiteral("Atk") : QStringLiteral("Def");
        const QString ability = atk ? QStringLiteral("Att") : QStringLiteral("Def");
        ListBox* mora = list(QStringLiteral("list%1Mora").arg(panel));
        QStringList s;
        s << mora->selectedText() << QString::number(mora->entryCount())
          << (option(QStringLiteral("opt%1All").arg(panel))->isSelected() ? QStringLiteral("全部精灵") : QString())
          << text(QStringLiteral("cbo%1Prop").arg(panel)) << text(QStringLiteral("cbo%1EggCatagory").arg(panel))
          << text(QStringLiteral("opt%1Abi1").arg(ability)) << text(QStringLiteral("opt%1Abi2").arg(ability))
          << (option(QStringLiteral("opt%1Abi2").arg(ability))->isSelected() ? QStringLiteral("2") : QStringLiteral("1"))
          << text(QStringLiteral("cbo%1Persona").arg(panel)) << text(QStringLiteral("txt%1Lv").arg(panel));
        s += baseRow(stat + u'R');
        for (const QChar r : {u'I', u'E', u'F'})
            s += row(stat + r);
        for (const QString& total : {QStringLiteral("RTotal"), QStringLiteral("ITotal"), QStringLiteral("ETotal")})
            s << text(stat + total);
        for (int k = 0; k < 6; ++k)
            s << (marked(QStringLiteral("%1F%2").arg(stat).arg(k)) ? QStringLiteral("marked") : QString());
        return s;
    }
    void expectSameRecords() const {
        const Combatant& a = window->combatant(FrmDamage::kAtk);
        const Combatant& d = window->combatant(FrmDamage::kDef);
        EXPECT_EQ(a.base, d.base);
        EXPECT_EQ(a.iv, d.iv);
        EXPECT_EQ(a.ev, d.ev);
        EXPECT_EQ(a.final, d.final);
        EXPECT_EQ(a.level, d.level);
        EXPECT_EQ(a.natureMul, d.natureMul);
        EXPECT_EQ(a.name, d.name);
        EXPECT_EQ(a.ability, d.ability);
    }

    QTemporaryDir userData;
};

TEST_F(Sets, WindowHasItsCommandsAfterTheMenuOfTheCalculator) {
    QStringList menu;
    for (const QAction* action : window->menuBar()->actions())
        menu << action->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("关闭"), QStringLiteral("对全体计算"), QStringLiteral("配置")}));

    FrmSets* sets = openSets();
    ASSERT_TRUE(sets);
    EXPECT_EQ(sets->objectName(), QStringLiteral("frmSets"));
    EXPECT_EQ(sets->windowTitle(), QStringLiteral("精灵配置"));
    const std::pair<const char*, const char*> captions[] = {
        {"cmdSaveAtk", "保存攻方"}, {"cmdSaveDef", "保存守方"}, {"cmdLoadAtk", "载入攻方"},
        {"cmdLoadDef", "载入守方"}, {"cmdDeleteSet", "删除"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(setsControl<QAbstractButton>(QString::fromLatin1(name))->text(), QString::fromUtf8(caption));
    EXPECT_EQ(findAction(sets, QStringLiteral("menuClose"))->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(setEntries().isEmpty());
    EXPECT_EQ(remark(), QString());
}

// "关闭" hides and keeps the window, the close box unloads it; the damage
// window takes it along when it is hidden or unloaded.
TEST_F(Sets, EscapeHidesItAsItsCloseDoes) {
    FrmSets* sets = openSets();
    typeText(setsControl<TextBox>(QStringLiteral("txtSetName")), QStringLiteral("草稿"));
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(sets->isVisible());
    EXPECT_EQ(openSets(), sets);
    EXPECT_EQ(setsControl<TextBox>(QStringLiteral("txtSetName"))->text(), QStringLiteral("草稿"));
}

TEST_F(Sets, LivesAndEndsWithItsOwner) {
    FrmSets* sets = openSets();
    setsControl<TextBox>(QStringLiteral("txtSetName"))->setText(QStringLiteral("草稿"));
    trigger(findAction(sets, QStringLiteral("menuClose")));
    EXPECT_FALSE(sets->isVisible());
    EXPECT_EQ(openSets(), sets);
    EXPECT_EQ(setsControl<TextBox>(QStringLiteral("txtSetName"))->text(), QStringLiteral("草稿"));

    sets->close();
    settle();
    EXPECT_EQ(window->setsWindow(), nullptr);
    sets = openSets();
    EXPECT_EQ(setsControl<TextBox>(QStringLiteral("txtSetName"))->text(), QString());

    trigger(findAction(window.get(), QStringLiteral("menuExit")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(sets->isVisible());
    EXPECT_EQ(window->setsWindow(), sets);

    QPointer<FrmSets> watch = openSets();
    window->show();
    window->close();
    EXPECT_FALSE(watch->isVisible());
    window.release();  // deleted by its close box
    settle();
    EXPECT_TRUE(watch.isNull());
}

// The attacker saved and loaded into the defender: every box, every final
// stat and the record equal the attacker's, whatever the defender's panel
// showed before (another scope, a filter, another creature and nature).
TEST_F(Sets, AttackerSavedAndLoadedIntoDefenderIsTheSame) {
    setUpAttacker();
    click(option(QStringLiteral("optDefUseful")));
    choose(drop(QStringLiteral("cboDefProp")), QStringLiteral("龙"));
    pickDefender(QStringLiteral("373"));
    choose(drop(QStringLiteral("cboDefPersona")), 10);
    enter(QStringLiteral("DEFF2"), QStringLiteral("999"));  // typed over: marked

    openSets();
    saveAs(QStringLiteral("测试配置"), QStringLiteral("cmdSaveAtk"));
    EXPECT_EQ(remark(), QStringLiteral("已将攻方保存为配置“测试配置”。"));
    EXPECT_EQ(setEntries(), QStringList{QStringLiteral("测试配置 — No.016 波波, 固执, Lv.50")});
    EXPECT_EQ(setsControl<ListBox>(QStringLiteral("listSets"))->selectedIndex(), 0);

    clickSets(QStringLiteral("cmdLoadDef"));
    EXPECT_EQ(remark(), QStringLiteral("已将配置“测试配置”载入守方。"));
    const QStringList attacker = sideState(FrmDamage::kAtk);
    EXPECT_EQ(attacker[0], kPidgey);
    EXPECT_EQ(attacker[7], QStringLiteral("2"));
    EXPECT_EQ(sideState(FrmDamage::kDef), attacker);
    expectSameRecords();
    EXPECT_TRUE(button(QStringLiteral("cmdSwitch"))->isEnabled());
}

// The set outlives the window: after a new load of both windows it is listed
// and loads as before. A set that another copy of the program saved shows
// when the window is shown again.
TEST_F(Sets, SetLoadsAfterARestart) {
    setUpAttacker();
    openSets();
    saveAs(QStringLiteral("测试配置"), QStringLiteral("cmdSaveAtk"));
    const QStringList attacker = sideState(FrmDamage::kAtk);

    window.reset();
    settle();
    window = std::make_unique<FrmDamage>();
    ASSERT_TRUE(window->load());
    activate(window.get());
    openSets();
    EXPECT_EQ(setEntries(), QStringList{QStringLiteral("测试配置 — No.016 波波, 固执, Lv.50")});
    chooseSet(0);
    EXPECT_EQ(setsControl<TextBox>(QStringLiteral("txtSetName"))->text(), QStringLiteral("测试配置"));
    clickSets(QStringLiteral("cmdLoadDef"));
    clickSets(QStringLiteral("cmdLoadAtk"));
    EXPECT_EQ(sideState(FrmDamage::kAtk), attacker);
    EXPECT_EQ(sideState(FrmDamage::kDef), attacker);
    expectSameRecords();

    {
        SetStore other(folder());
        QString error;
        ASSERT_EQ(other.save(QStringLiteral("另一个"), window->sideSetup(FrmDamage::kDef), false, &error),
                  SetStore::Result::Done);
    }
    openSets();
    EXPECT_EQ(setEntries().size(), 2);
    EXPECT_EQ(setsControl<ListBox>(QStringLiteral("listSets"))->selectedText(),
              QStringLiteral("测试配置 — No.016 波波, 固执, Lv.50"));
}

TEST_F(Sets, ReplacingAsksFirst) {
    setUpAttacker();
    openSets();
    saveAs(QStringLiteral("主力"), QStringLiteral("cmdSaveAtk"));
    enter(QStringLiteral("txtAtkLv"), QStringLiteral("100"));
    {
        QuestionAnswerer no(false);
        saveAs(QStringLiteral("主力"), QStringLiteral("cmdSaveAtk"));
        EXPECT_EQ(no.questions, QStringList{QStringLiteral("已有名为“主力”的配置，是否替换？")});
        EXPECT_EQ(remark(), QStringLiteral("未保存：已有名为“主力”的配置。"));
        EXPECT_EQ(setEntries(), QStringList{QStringLiteral("主力 — No.016 波波, 固执, Lv.50")});
    }
    QuestionAnswerer yes(true);
    saveAs(QStringLiteral(" 主力 "), QStringLiteral("cmdSaveAtk"));
    EXPECT_EQ(yes.questions.size(), 1);
    EXPECT_EQ(remark(), QStringLiteral("已用攻方替换配置“主力”。"));
    EXPECT_EQ(setEntries(), QStringList{QStringLiteral("主力 — No.016 波波, 固执, Lv.100")});
}

TEST_F(Sets, DeletingAsksFirst) {
    setUpAttacker();
    openSets();
    saveAs(QStringLiteral("乙"), QStringLiteral("cmdSaveAtk"));
    saveAs(QStringLiteral("甲"), QStringLiteral("cmdSaveAtk"));
    EXPECT_EQ(setEntries().size(), 2);
    chooseSet(1);  // 乙 (yi) comes after 甲 (jia)
    {
        QuestionAnswerer no(false);
        clickSets(QStringLiteral("cmdDeleteSet"));
        EXPECT_EQ(no.questions, QStringList{QStringLiteral("是否删除配置“乙”？")});
        EXPECT_EQ(setEntries().size(), 2);
    }
    QuestionAnswerer yes(true);
    clickSets(QStringLiteral("cmdDeleteSet"));
    EXPECT_EQ(remark(), QStringLiteral("已删除配置“乙”。"));
    EXPECT_EQ(setEntries(), QStringList{QStringLiteral("甲 — No.016 波波, 固执, Lv.50")});
}

// Nothing is written without a name or a creature, and nothing is loaded or
// deleted without a chosen set.
TEST_F(Sets, RefusesWhatCannotBeDone) {
    openSets();
    saveAs(QStringLiteral("空"), QStringLiteral("cmdSaveDef"));
    EXPECT_EQ(remark(), QStringLiteral("守方没有选择精灵，无法保存。"));
    pickDefender(QStringLiteral("016"));
    saveAs(QString(), QStringLiteral("cmdSaveDef"));
    EXPECT_EQ(remark(), QStringLiteral("请输入配置名称。"));
    EXPECT_FALSE(QFileInfo::exists(file()));
    for (const char* command : {"cmdLoadAtk", "cmdLoadDef", "cmdDeleteSet"}) {
        clickSets(QString::fromLatin1(command));
        EXPECT_EQ(remark(), QStringLiteral("请先在列表中选择一个配置。"));
    }
}

// A set whose creature or nature the game data no longer has is refused by
// name, before anything of the side changes.
TEST_F(Sets, SetOfUnknownEntriesChangesNothing) {
    SideSetup gone;
    gone.creature = QStringLiteral("No.999 无名兽  ナナシ  普");
    gone.level = QStringLiteral("50");
    SideSetup badNature;
    badNature.creature = kPidgey;
    badNature.nature = QStringLiteral("固执 ADAMANT");
    SideSetup badItem;
    badItem.creature = kPidgey;
    badItem.item = QStringLiteral("神秘果  ナゾのみ  Mystery Berry");
    {
        SetStore store(folder());
        QString error;
        ASSERT_EQ(store.save(QStringLiteral("旧1"), gone, false, &error), SetStore::Result::Done);
        ASSERT_EQ(store.save(QStringLiteral("旧2"), badNature, false, &error), SetStore::Result::Done);
        ASSERT_EQ(store.save(QStringLiteral("旧3"), badItem, false, &error), SetStore::Result::Done);
    }
    choose(drop(QStringLiteral("cboDefProp")), QStringLiteral("火焰"));
    pickDefender(QStringLiteral("006"));
    const QStringList before = sideState(FrmDamage::kDef);
    openSets();
    chooseSet(0);
    clickSets(QStringLiteral("cmdLoadDef"));
    EXPECT_EQ(remark(), QStringLiteral("无法载入配置“旧1”：游戏数据中没有精灵“No.999 无名兽  ナナシ  普”。"));
    chooseSet(1);
    clickSets(QStringLiteral("cmdLoadDef"));
    EXPECT_EQ(remark(), QStringLiteral("无法载入配置“旧2”：游戏数据中没有性格“固执 ADAMANT”。"));
    chooseSet(2);
    clickSets(QStringLiteral("cmdLoadDef"));
    EXPECT_EQ(remark(), QStringLiteral("无法载入配置“旧3”：游戏数据中没有道具“神秘果  ナゾのみ  Mystery Berry”。"));
    EXPECT_EQ(sideState(FrmDamage::kDef), before);
}

// A set keeps the item its creature holds, and loads it into either side,
// whichever formula the window uses; a set that holds nothing takes a held
// item away.
TEST_F(Sets, ASetKeepsItsItem) {
    click(check(QStringLiteral("chkExact")));
    setUpAttacker();
    DropDown* atkItem = drop(QStringLiteral("cboAtkItem"));
    const int band = atkItem->findText(QStringLiteral("讲究头带  こだわりハチマキ  Choice Band"));
    ASSERT_GT(band, 0);
    choose(atkItem, band);
    openSets();
    saveAs(QStringLiteral("头带"), QStringLiteral("cmdSaveAtk"));
    pickDefender(QStringLiteral("373"));
    saveAs(QStringLiteral("空手"), QStringLiteral("cmdSaveDef"));

    activate(window.get());
    click(check(QStringLiteral("chkExact")));  // the original formula: the lists are off, the sets keep their items
    openSets();
    chooseSet(0);  // 空手 (kong) before 头带 (tou)
    ASSERT_EQ(setsControl<TextBox>(QStringLiteral("txtSetName"))->text(), QStringLiteral("空手"));
    chooseSet(1);
    clickSets(QStringLiteral("cmdLoadDef"));
    EXPECT_EQ(text(QStringLiteral("cboDefItem")), QStringLiteral("讲究头带  こだわりハチマキ  Choice Band"));
    EXPECT_EQ(sideState(FrmDamage::kDef), sideState(FrmDamage::kAtk));

    chooseSet(0);
    clickSets(QStringLiteral("cmdLoadAtk"));
    EXPECT_EQ(text(QStringLiteral("cboAtkItem")), QStringLiteral("无"));
    SetStore store(folder());
    SavedSet set;
    QString error;
    ASSERT_EQ(store.find(QStringLiteral("头带"), &set, &error), SetStore::Result::Done) << error.toStdString();
    EXPECT_EQ(set.setup.item, QStringLiteral("讲究头带  こだわりハチマキ  Choice Band"));
}

// With a data folder that cannot be used the window says why and offers
// nothing; the calculator works on. Once the folder is usable, showing the
// window again brings the commands back.
TEST_F(Sets, UnusableDataFolderDisablesTheCommands) {
    QFile blocker(userData.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetStore::setDefaultFolder(QDir(blocker.fileName()).filePath(QStringLiteral("tessaro-calc")));
    openSets();
    EXPECT_TRUE(remark().contains(QStringLiteral("不是文件夹"))) << remark().toStdString();
    for (const char* name : {"cmdSaveAtk", "cmdSaveDef", "cmdLoadAtk", "cmdLoadDef", "cmdDeleteSet", "txtSetName"})
        EXPECT_FALSE(setsControl(QString::fromLatin1(name))->isEnabled()) << name;
    pickAttacker(QStringLiteral("016"));
    EXPECT_NE(text(QStringLiteral("ATTF0")), QStringLiteral("--"));

    ASSERT_TRUE(blocker.remove());
    openSets();
    EXPECT_EQ(remark(), QString());
    EXPECT_TRUE(setsControl(QStringLiteral("cmdSaveAtk"))->isEnabled());
    saveAs(QStringLiteral("甲"), QStringLiteral("cmdSaveAtk"));
    EXPECT_TRUE(QFileInfo::exists(QDir(blocker.fileName()).filePath(QStringLiteral("tessaro-calc/sets.db"))));
}

// Tab goes through the window in reading order: name and the save commands,
// the list, then the commands below it.
TEST_F(Sets, TabGoesInReadingOrder) {
    pickAttacker(QStringLiteral("445"));
    openSets();
    saveAs(QStringLiteral("甲"), QStringLiteral("cmdSaveAtk"));
    chooseSet(0);
    EXPECT_EQ(tabOrderFrom(setsControl(QStringLiteral("txtSetName"))),
              (QStringList{QStringLiteral("txtSetName"), QStringLiteral("cmdSaveAtk"), QStringLiteral("cmdSaveDef"),
                           QStringLiteral("listSets"), QStringLiteral("cmdLoadAtk"), QStringLiteral("cmdLoadDef"),
                           QStringLiteral("cmdDeleteSet")}));
}

}  // namespace
}  // namespace ts::test
