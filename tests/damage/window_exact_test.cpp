// The game's computation in the damage window: its switch and what it
// enables, the switch remembered across runs, worked examples set up through
// the controls, the held items and what acts between turns on the knock-out
// line, and the item lists (their search, a new creature, the swap).

#include "damage_window_fixture.h"
#include "support/gamedb.h"
#include "support/qtprint.h"

#include <QDir>
#include <QScrollBar>

#include <functional>

namespace ts::test {
namespace {

class Exact : public DamageWindow {
protected:
    void calculate() { click(button(QStringLiteral("cmdCalc"))); }
    QStringList reportLines() const { return text(QStringLiteral("txtOutPut")).split(QStringLiteral("\r\n")); }
    QString knockOutLine() const { return reportLines().value(7); }

    // Chooses the entry of a drop-down that starts with the text.
    void chooseStarting(const QString& listName, const QString& prefix) {
        DropDown* d = drop(listName);
        for (int i = 0; i < d->entryCount(); ++i)
            if (d->itemText(i).startsWith(prefix)) {
                choose(d, i);
                return;
            }
        ADD_FAILURE() << "no entry starting with " << prefix.toStdString() << " in " << listName.toStdString();
    }
    void switchOn() {
        if (check(QStringLiteral("chkExact"))->value() == 0)
            click(check(QStringLiteral("chkExact")));
    }

    // Example A: 烈咬陆鲨 Lv.37 实干 (攻击 112) uses 龙爪 on 幸福蛋 Lv.61 实干
    // (HP 401, 防御 36): every roll 102..121, four uses always knock out.
    void exampleA() {
        pickAttacker(QStringLiteral("445"));
        chooseStarting(QStringLiteral("cboAtkPersona"), QStringLiteral("实干"));
        enter(QStringLiteral("txtAtkLv"), QStringLiteral("37"));
        pickDefender(QStringLiteral("242"));
        chooseStarting(QStringLiteral("cboDefPersona"), QStringLiteral("实干"));
        enter(QStringLiteral("txtDefLv"), QStringLiteral("61"));
        pickMove(QStringLiteral("龙爪"));
        switchOn();
    }
};

TEST_F(Exact, TheSwitchEnablesWhatOnlyTheGamesComputationReads) {
    const QStringList dependent = {QStringLiteral("chkCrit"), QStringLiteral("chkReflect"),
                                   QStringLiteral("chkLightScreen"), QStringLiteral("cboAtkItem"),
                                   QStringLiteral("cboDefItem"), QStringLiteral("chkStealthRock"),
                                   QStringLiteral("cboSpikes")};
    // A first run: the original formula, nothing of the game's enabled.
    EXPECT_EQ(check(QStringLiteral("chkExact"))->value(), 0);
    EXPECT_TRUE(get(QStringLiteral("chkExact"))->isEnabled());
    for (const QString& name : dependent)
        EXPECT_FALSE(get(name)->isEnabled()) << name.toStdString();

    click(check(QStringLiteral("chkExact")));
    for (const QString& name : dependent)
        EXPECT_TRUE(get(name)->isEnabled()) << name.toStdString();

    // Off again: disabled, keeping what they show.
    click(check(QStringLiteral("chkCrit")));
    choose(drop(QStringLiteral("cboSpikes")), 2);
    click(check(QStringLiteral("chkExact")));
    for (const QString& name : dependent)
        EXPECT_FALSE(get(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(check(QStringLiteral("chkCrit"))->value(), 1);
    EXPECT_EQ(text(QStringLiteral("cboSpikes")), QStringLiteral("2"));

    // The captions, and the lists as a load leaves them.
    EXPECT_EQ(get<Frame>(QStringLiteral("frmExact"))->title(), QStringLiteral("游戏实际"));
    EXPECT_EQ(get<Frame>(QStringLiteral("frmResidual"))->title(), QStringLiteral("回合间"));
    const std::pair<const char*, const char*> captions[] = {
        {"chkExact", "按游戏实际计算"}, {"chkCrit", "会心一击"}, {"chkReflect", "反射壁"},
        {"chkLightScreen", "光墙"},     {"chkStealthRock", "隐形岩"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(text(QString::fromLatin1(name)), QString::fromUtf8(caption));
    for (const char* name : {"cboAtkItem", "cboDefItem"}) {
        DropDown* items = drop(QString::fromLatin1(name));
        EXPECT_EQ(items->selectedText(), QStringLiteral("无"));
        EXPECT_GT(items->entryCount(), 100);
    }
    EXPECT_EQ(drop(QStringLiteral("cboSpikes"))->entryCount(), 4);
}

// The settings of a test run live in a folder of its own, never the user's.
TEST_F(Exact, TheSwitchIsRememberedAcrossRuns) {
    const QString file = ProgramSettings().fileName();
    EXPECT_TRUE(file.startsWith(QDir::tempPath() + u'/')) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/tessaro-calc/tessaro-calc.conf"))) << file.toStdString();

    click(check(QStringLiteral("chkExact")));
    window.reset();
    window = std::make_unique<FrmDamage>();
    ASSERT_TRUE(window->load());
    EXPECT_EQ(check(QStringLiteral("chkExact"))->value(), 1);
    EXPECT_TRUE(window->exactMode());
    EXPECT_TRUE(get(QStringLiteral("cboAtkItem"))->isEnabled());

    click(check(QStringLiteral("chkExact")));
    window.reset();
    window = std::make_unique<FrmDamage>();
    ASSERT_TRUE(window->load());
    EXPECT_EQ(check(QStringLiteral("chkExact"))->value(), 0);
}

// Worked examples of the game's numbers, set up as a player would. The report
// box shows every line without scrolling, the long rolls line too.
TEST_F(Exact, WorkedExamplesThroughTheWindow) {
    struct Example {
        const char* label;
        std::function<void()> setUp;
        const char16_t* title;
        const char16_t* rolls;
        const char16_t* knockOut;
    };
    const Example examples[] = {
        {"A", [this] { exampleA(); }, u"Lv.37 烈咬陆鲨 VS Lv.61 幸福蛋  伤害计算结果（游戏实际）：",
         u"各档伤害：102, 103, 105, 106, 108, 108, 109, 111, 112, 114, 114, 115, 117, 118, 120, 121", u"击倒：确定4发"},
        // 怪力 Lv.100 固执 攻252 (攻击 394), 上进 and burned, uses 爆裂拳 on 班基拉斯
        // Lv.100 慎重 HP252 防6 (HP 404, 防御 257) in a sandstorm.
        {"C",
         [this] {
             pickAttacker(QStringLiteral("068"));
             chooseStarting(QStringLiteral("cboAtkPersona"), QStringLiteral("固执"));
             enter(QStringLiteral("ATTE1"), QStringLiteral("252"));
             click(option(QStringLiteral("optAtkStatus3")));
             pickDefender(QStringLiteral("248"));
             chooseStarting(QStringLiteral("cboDefPersona"), QStringLiteral("慎重"));
             enter(QStringLiteral("DEFE0"), QStringLiteral("252"));
             enter(QStringLiteral("DEFE2"), QStringLiteral("6"));
             click(option(QStringLiteral("optWSandy")));
             pickMove(QStringLiteral("爆裂拳"));
             switchOn();
         },
         u"Lv.100 怪力 VS Lv.100 班基拉斯  伤害计算结果（游戏实际）：",
         u"各档伤害：988, 1000, 1012, 1024, 1036, 1048, 1060, 1072, 1084, 1096, 1108, 1120, 1132, 1144, 1156, 1168",
         u"击倒：确定1发"},
        // 烈焰猴 Lv.100 天真 攻252 (攻击 307), 烈火 at HP 80 of 293, uses 炽焰推进
        // on 盔甲鸟 Lv.100 淘气 HP252 防252 (HP 334, 防御 416).
        {"H",
         [this] {
             pickAttacker(QStringLiteral("392"));
             chooseStarting(QStringLiteral("cboAtkPersona"), QStringLiteral("天真"));
             enter(QStringLiteral("ATTE1"), QStringLiteral("252"));
             enter(QStringLiteral("ATTF0"), QStringLiteral("80"));
             pickDefender(QStringLiteral("227"));
             chooseStarting(QStringLiteral("cboDefPersona"), QStringLiteral("淘气"));
             enter(QStringLiteral("DEFE0"), QStringLiteral("252"));
             enter(QStringLiteral("DEFE2"), QStringLiteral("252"));
             pickMove(QStringLiteral("炽焰推进"));
             switchOn();
         },
         u"Lv.100 烈焰猴 VS Lv.100 盔甲鸟  伤害计算结果（游戏实际）：",
         u"各档伤害：288, 290, 294, 296, 300, 302, 306, 308, 314, 318, 320, 324, 326, 330, 332, 338",
         u"击倒：乱数1发（6.3%）"},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.label);
        TearDown();
        SetUp();
        e.setUp();
        calculate();
        EXPECT_EQ(text(QStringLiteral("txtRemark")), QString());
        const QStringList lines = reportLines();
        ASSERT_EQ(lines.size(), 8) << text(QStringLiteral("txtOutPut")).toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf16(e.title));
        EXPECT_EQ(lines[6], QString::fromUtf16(e.rolls));
        EXPECT_EQ(lines[7], QString::fromUtf16(e.knockOut));
        EXPECT_EQ(get<MemoBox>(QStringLiteral("txtOutPut"))->verticalScrollBar()->maximum(), 0);
    }
}

// The original report, unchanged while the switch is off, whatever the new
// controls say.
TEST_F(Exact, WithTheSwitchOffTheOriginalReportIgnoresTheNewControls) {
    exampleA();
    click(check(QStringLiteral("chkExact")));
    calculate();
    const QString original = text(QStringLiteral("txtOutPut"));
    ASSERT_FALSE(original.contains(QStringLiteral("游戏实际")));

    click(check(QStringLiteral("chkExact")));
    click(check(QStringLiteral("chkCrit")));
    click(check(QStringLiteral("chkReflect")));
    click(check(QStringLiteral("chkStealthRock")));
    chooseStarting(QStringLiteral("cboAtkItem"), QStringLiteral("讲究头带"));
    chooseStarting(QStringLiteral("cboDefItem"), QStringLiteral("吃剩的东西"));
    click(check(QStringLiteral("chkExact")));
    calculate();
    EXPECT_EQ(text(QStringLiteral("txtOutPut")), original);
}

// What each side holds and what acts between turns reach the computation:
// the rolls and the knock-out line follow, and the line names what it counted.
TEST_F(Exact, ItemsAndEntryDamageChangeTheRollsAndTheKnockOutLine) {
    exampleA();
    // 讲究头带: 攻击 168 instead of 112, every roll higher (153 .. 181).
    chooseStarting(QStringLiteral("cboAtkItem"), QStringLiteral("讲究头带"));
    calculate();
    EXPECT_TRUE(reportLines().value(6).startsWith(QStringLiteral("各档伤害：153, "))) << reportLines().value(6).toStdString();
    EXPECT_TRUE(reportLines().value(6).endsWith(QStringLiteral(", 181"))) << reportLines().value(6).toStdString();
    chooseStarting(QStringLiteral("cboAtkItem"), QStringLiteral("无"));

    // 吃剩的东西 gives back 25 HP after each use: four uses no longer always do.
    chooseStarting(QStringLiteral("cboDefItem"), QStringLiteral("吃剩的东西"));
    calculate();
    EXPECT_TRUE(knockOutLine().startsWith(QStringLiteral("击倒：乱数4发（"))) << knockOutLine().toStdString();
    EXPECT_TRUE(knockOutLine().endsWith(QStringLiteral("，含吃剩的东西）"))) << knockOutLine().toStdString();

    // 隐形岩 takes 50 of 401 HP on entry: three uses can do it.
    chooseStarting(QStringLiteral("cboDefItem"), QStringLiteral("无"));
    click(check(QStringLiteral("chkStealthRock")));
    calculate();
    EXPECT_TRUE(knockOutLine().startsWith(QStringLiteral("击倒：乱数3发（"))) << knockOutLine().toStdString();
    EXPECT_TRUE(knockOutLine().endsWith(QStringLiteral("，含隐形岩）"))) << knockOutLine().toStdString();

    // Three layers of 撒菱 besides (100 HP): 确定3发, both named.
    choose(drop(QStringLiteral("cboSpikes")), 3);
    calculate();
    EXPECT_EQ(knockOutLine(), QStringLiteral("击倒：确定3发（含隐形岩、撒菱）"));
}

// The switch and the controls only the game's computation reads: stages as
// whole numbers (0 while a side's stages are off), the statuses and the
// checks of the game's frames.
TEST_F(Exact, TheCalculationReadsTheGamesInputsFromTheControls) {
    exampleA();
    click(check(QStringLiteral("chkAttInc")));
    chooseStarting(QStringLiteral("IncreaseATK"), QStringLiteral("+2"));
    chooseStarting(QStringLiteral("IncreaseACC"), QStringLiteral("-1"));
    click(check(QStringLiteral("chkDefInc")));
    chooseStarting(QStringLiteral("IncreaseSDF"), QStringLiteral("+6"));
    chooseStarting(QStringLiteral("IncreaseDGE"), QStringLiteral("-6"));
    click(option(QStringLiteral("optAtkStatus2")));
    click(option(QStringLiteral("optDefStatus3")));
    click(check(QStringLiteral("chkCrit")));
    click(check(QStringLiteral("chkLightScreen")));
    click(check(QStringLiteral("chkStealthRock")));
    choose(drop(QStringLiteral("cboSpikes")), 2);
    chooseStarting(QStringLiteral("cboDefItem"), QStringLiteral("气势披带"));

    ExactInput x = window->gatherDamageInput().exact;
    EXPECT_EQ((std::array{x.atkStage, x.spAtkStage, x.accStage, x.defStage, x.spDefStage, x.evaStage}),
              (std::array{2, 0, -1, 0, 6, -6}));
    EXPECT_TRUE(x.optAtkStatus2);
    EXPECT_FALSE(x.optDefStatus2);
    EXPECT_TRUE(x.optDefStatus3);
    EXPECT_FALSE(x.optDefStatus4);
    EXPECT_TRUE(x.chkCrit);
    EXPECT_FALSE(x.chkReflect);
    EXPECT_TRUE(x.chkLightScreen);
    EXPECT_TRUE(x.chkStealthRock);
    EXPECT_EQ(x.cboSpikes, 2);
    EXPECT_FALSE(x.atkItem.held());
    EXPECT_EQ(x.defItem.name, QStringLiteral("气势披带"));
    EXPECT_EQ(x.defItem.effect, ItemEffect::FocusSash);

    // A side's stages switched off count as 0, its lists keeping their entries.
    click(check(QStringLiteral("chkAttInc")));
    x = window->gatherDamageInput().exact;
    EXPECT_EQ((std::array{x.atkStage, x.accStage, x.spDefStage}), (std::array{0, 0, 6}));
}

// Any change of the game's controls makes the shown report stale (and
// refreshes the versus table, which follows the same signal).
TEST_F(Exact, AChangedGameControlGreysTheReport) {
    exampleA();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"chkExact", [this] { click(check(QStringLiteral("chkExact"))); }},
        {"chkCrit", [this] { click(check(QStringLiteral("chkCrit"))); }},
        {"chkReflect", [this] { click(check(QStringLiteral("chkReflect"))); }},
        {"chkLightScreen", [this] { click(check(QStringLiteral("chkLightScreen"))); }},
        {"chkStealthRock", [this] { click(check(QStringLiteral("chkStealthRock"))); }},
        {"cboSpikes", [this] { choose(drop(QStringLiteral("cboSpikes")), 1); }},
        {"cboAtkItem", [this] { chooseStarting(QStringLiteral("cboAtkItem"), QStringLiteral("生命宝珠")); }},
        {"cboDefItem", [this] { chooseStarting(QStringLiteral("cboDefItem"), QStringLiteral("吃剩的东西")); }},
    };
    MemoBox* report = get<MemoBox>(QStringLiteral("txtOutPut"));
    for (const auto& [name, change] : changes) {
        switchOn();
        calculate();
        ASSERT_FALSE(report->isStale());
        change();
        EXPECT_TRUE(report->isStale()) << name;
    }
}

// An item is found by any of its names; a creature that comes into a side
// holds nothing, and the swap takes each item with its creature.
TEST_F(Exact, ItemListsSearchResetAndSwap) {
    switchOn();
    DropDown* items = drop(QStringLiteral("cboDefItem"));
    for (const QString& typed : {QStringLiteral("吃剩"), QStringLiteral("たべのこし"), QStringLiteral("leftovers")}) {
        choose(items, 0);
        typeText(items, typed);
        pressKey(Qt::Key_Return);
        EXPECT_TRUE(items->selectedText().startsWith(QStringLiteral("吃剩的东西 "))) << typed.toStdString();
    }

    pickAttacker(QStringLiteral("445"));
    pickDefender(QStringLiteral("373"));
    chooseStarting(QStringLiteral("cboAtkItem"), QStringLiteral("讲究头带"));
    chooseStarting(QStringLiteral("cboDefItem"), QStringLiteral("吃剩的东西"));
    click(button(QStringLiteral("cmdSwitch")));
    EXPECT_TRUE(text(QStringLiteral("cboAtkItem")).startsWith(QStringLiteral("吃剩的东西 ")));
    EXPECT_TRUE(text(QStringLiteral("cboDefItem")).startsWith(QStringLiteral("讲究头带 ")));

    // The swap leaves one entry in each list: the whole table again first.
    window->refreshMora(1);
    window->refreshMora(2);
    pickAttacker(QStringLiteral("392"));
    EXPECT_EQ(text(QStringLiteral("cboAtkItem")), QStringLiteral("无"));
    EXPECT_TRUE(text(QStringLiteral("cboDefItem")).startsWith(QStringLiteral("讲究头带 ")));
    pickDefender(QStringLiteral("242"));
    EXPECT_EQ(text(QStringLiteral("cboDefItem")), QStringLiteral("无"));
}

// The item table is read at the load; an item the window cannot read refuses
// it with the file, the table and the reason, as the other tables do.
TEST(ExactLoad, AnUnreadableItemTableRefusesTheLoad) {
    const GameDatabaseCopy copy({QStringLiteral("UPDATE statItem SET 效果 = 'power' WHERE 中文道具名 = '木炭'")});
    MessageCatcher catcher;
    auto window = std::make_unique<FrmDamage>();
    EXPECT_FALSE(window->load());
    window.reset();
    ASSERT_EQ(catcher.messages.size(), 1);
    const QString& message = catcher.messages.first();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(copy.path()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("statItem"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("道具“木炭”的效果“power”无效"))) << message.toStdString();
}

}  // namespace
}  // namespace ts::test
