// The launcher and the lifecycle of the windows it shows.

#include "app/frmabout.h"
#include "app/frmmain.h"
#include "coverage/frmeffect.h"
#include "damage/frmdamage.h"
#include "data/database.h"
#include "individual/frmindividual.h"
#include "support/gamedb.h"
#include "support/uitest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace ts;
using namespace ts::test;

namespace {

// Each test gets a launcher already loaded and shown, and a counter in place of the program's end,
// so a test can close the launcher and still check what is left behind.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook goes in before the launcher exists, so no end can slip past the counter. It
        // captures this fixture and must not outlive it.
        FrmMain::setEndProgramHook([this] { ++ended; });
        launcher = std::make_unique<FrmMain>();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
        // launcher that did not load. TearDown still runs then.
        ASSERT_TRUE(launcher->load());
        launcher->showWindow();
        activate(launcher.get());
    }
    void TearDown() override {
        // The launcher goes while the hook is still in place. The hook is cleared last, because
        // after this fixture is gone its captured pointer would dangle.
        launcher.reset();
        settle();
        FrmMain::setEndProgramHook(nullptr);
    }
    // Searches the launcher only; buttons of the windows it opens have to be looked up in those
    // windows.
    QAbstractButton* button(const char* name) { return find<QAbstractButton>(launcher.get(), QString::fromLatin1(name)); }

    std::unique_ptr<FrmMain> launcher;
    // Counts the runs of the hook. Googletest makes a new fixture for each test, so it starts at 0
    // every time.
    int ended = 0;
};

TEST_F(Launcher, HasItsButtonsMenuAndCaption) {
    EXPECT_EQ(launcher->objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(launcher->windowTitle(), QStringLiteral("Tessaro版集成计算器 v1.00"));
    EXPECT_EQ(button("cmdDamage")->text(), QStringLiteral("伤害值计算器"));
    EXPECT_EQ(button("cmdIndi")->text(), QStringLiteral("个体值计算器"));
    EXPECT_EQ(button("cmdEffect")->text(), QStringLiteral("打击面计算器"));
    EXPECT_EQ(findAction(launcher.get(), QStringLiteral("menuExit"))->text(), QStringLiteral("退出"));
    EXPECT_EQ(findAction(launcher.get(), QStringLiteral("menuAbout"))->text(), QStringLiteral("关于"));
    // At 96 dots per inch a pixel is 15 twips: 4080 / 15 = 272 and 1800 / 15 = 120.
    EXPECT_EQ(launcher->client()->size(), QSize(272, 120));  // 4080 x 1800 twips
}

TEST_F(Launcher, EveryWindowShowsTheProgramIcon) {
    click(button("cmdDamage"));
    click(button("cmdIndi"));
    click(button("cmdEffect"));
    trigger(findAction(launcher.get(), QStringLiteral("menuAbout")));
    // Built after the four clicks, since the accessors give null for a window that is not open.
    const QList<QWidget*> windows = {launcher.get(), launcher->damageWindow(), launcher->individualWindow(),
                                     launcher->effectWindow(), launcher->aboutWindow()};
    for (const int size : {48, 64, 128, 256}) {
        const QImage drawn(QStringLiteral(":/icons/%1/org.tessaro.TessaroCalc.png").arg(size));
        // A missing resource loads as a null image of size 0 x 0 and stops the test here, before
        // any window is compared with it.
        ASSERT_EQ(drawn.size(), QSize(size, size));
        for (QWidget* window : windows) {
            ASSERT_NE(window, nullptr);
            // Both sides are brought to one format first: QImage counts images of different
            // formats as unequal, and an icon's pixmap need not come back in the format of the
            // decoded PNG.
            EXPECT_EQ(window->windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << window->objectName().toStdString() << " at " << size;
        }
    }
}

TEST_F(Launcher, EachCalculatorOpensOnceWithItsCaption) {
    click(button("cmdDamage"));
    click(button("cmdIndi"));
    click(button("cmdEffect"));
    // Fatal on purpose, as the lines below dereference all three pointers.
    ASSERT_TRUE(launcher->damageWindow() && launcher->individualWindow() && launcher->effectWindow());
    EXPECT_TRUE(launcher->damageWindow()->isVisible());
    EXPECT_EQ(launcher->damageWindow()->windowTitle(), QStringLiteral("VexmoraTessaro版伤害值计算器 ver.1.03"));
    EXPECT_EQ(launcher->individualWindow()->windowTitle(), QStringLiteral("VexmoraTessaro版个体值计算器 V1.03"));
    EXPECT_EQ(launcher->effectWindow()->windowTitle(), QStringLiteral("Tessaro版 技能打击面计算器 v1.00"));
    EXPECT_TRUE(launcher->damageWindow()->database().isOpen());

    FrmDamage* first = launcher->damageWindow();
    click(button("cmdDamage"));
    EXPECT_EQ(launcher->damageWindow(), first) << "a second click shows the same window";
    // The accessor could return the first window even if a second one had been made, so the
    // top-level widgets, hidden ones included, are counted by name. Each match adds 1.
    int damageWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        damageWindows += w->objectName() == QStringLiteral("frmDamage");
    EXPECT_EQ(damageWindows, 1);
}

TEST_F(Launcher, CloseMenuHidesAndKeepsTheWindowWithItsState) {
    click(button("cmdIndi"));
    // A QPointer turns null when its widget is destroyed, which is how the checks below tell a
    // hidden window from a deleted one.
    QPointer<FrmIndividual> window = launcher->individualWindow();
    ASSERT_TRUE(window);
    // A dynamic property lives and dies with its object, so reading 42 back later shows that the
    // very same window returned.
    window->setProperty("marker", 42);  // stands for anything the user entered
    // The calculators' menuExit only hides the window, while the launcher's action of the same
    // name ends the program.
    trigger(findAction(window, QStringLiteral("menuExit")));
    EXPECT_FALSE(window->isVisible());
    // In the close box test the window is gone after this same call, so a window wrongly destroyed
    // here would show up in the next check.
    settle();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->database().isOpen()) << "the connection stays open while hidden";
    click(button("cmdIndi"));
    EXPECT_EQ(launcher->individualWindow(), window.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->property("marker").toInt(), 42);
}

TEST_F(Launcher, CloseBoxUnloadsAndTheNextShowLoadsAfresh) {
    click(button("cmdEffect"));
    QPointer<FrmEffect> window = launcher->effectWindow();
    ASSERT_TRUE(window);
    window->setProperty("marker", 42);
    window->close();
    settle();
    EXPECT_FALSE(window) << "the close box destroys the window";
    EXPECT_EQ(launcher->effectWindow(), nullptr);
    click(button("cmdEffect"));
    ASSERT_TRUE(launcher->effectWindow());
    // Comparing addresses would prove nothing, since a new window may be given the old one's
    // memory. A property that was never set reads as an invalid value, so this does show a new
    // object.
    EXPECT_FALSE(launcher->effectWindow()->property("marker").isValid());
    EXPECT_TRUE(launcher->effectWindow()->database().isOpen());
}

TEST_F(Launcher, ClosingAllOtherWindowsLeavesTheLauncherRunning) {
    click(button("cmdDamage"));
    launcher->damageWindow()->close();
    settle();
    // The same close() on the launcher itself runs the hook; on a calculator it must leave the
    // count at 0.
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(launcher->isVisible());
}

TEST_F(Launcher, ClosingTheLauncherEndsTheProgramWithOtherWindowsOpen) {
    click(button("cmdDamage"));
    click(button("cmdIndi"));
    trigger(findAction(launcher.get(), QStringLiteral("menuAbout")));
    // A window hidden by its menu still exists, so the launcher has to drop it too. The visibility
    // loop below would pass for it in any case; only the null check on individualWindow() covers
    // it.
    trigger(findAction(launcher->individualWindow(), QStringLiteral("menuExit")));  // one hidden
    launcher->close();
    // Nothing is processed between close() and these checks, so the hook must have run, once, and
    // the windows must be gone by the time close() returns.
    EXPECT_EQ(ended, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(launcher->damageWindow(), nullptr);
    EXPECT_EQ(launcher->individualWindow(), nullptr);
    EXPECT_EQ(launcher->aboutWindow(), nullptr);
}

TEST_F(Launcher, ExitMenuEndsTheProgram) {
    click(button("cmdEffect"));
    trigger(findAction(launcher.get(), QStringLiteral("menuExit")));
    // The menu has to lead to the same end as closing the window: one run of the hook, and the
    // open calculator gone with it.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(launcher->effectWindow(), nullptr);
}

TEST_F(Launcher, AMissingDatabaseGivesAMessageAndNoWindow) {
    QTemporaryDir empty;
    MessageCatcher catcher;
    {
        // The empty folder counts only inside this block. The last click of the test comes after
        // it and needs the usual folder back.
        const test::ScopedDatabaseFolder folder(empty.path());
        click(button("cmdDamage"));
        click(button("cmdEffect"));
    }
    // One message for each failed click. Fatal, because the lines below index into the list.
    ASSERT_EQ(catcher.messages.size(), 2);
    const QString path = QDir::toNativeSeparators(QDir(empty.path()).absoluteFilePath(QStringLiteral("tsDATA.db")));
    EXPECT_TRUE(catcher.messages[0].contains(path)) << catcher.messages[0].toStdString();
    EXPECT_TRUE(catcher.messages[0].contains(QStringLiteral("文件不存在")));
    EXPECT_EQ(launcher->damageWindow(), nullptr);
    EXPECT_EQ(launcher->effectWindow(), nullptr);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(launcher->isVisible());
    // With the file back, the window opens.
    click(button("cmdDamage"));
    // The failed attempt must leave nothing behind that would keep the same button from working
    // later.
    EXPECT_NE(launcher->damageWindow(), nullptr);
}

// A database that lacks what a calculator reads: the calculator does not open,
// its message names the file, the table and the column, and the launcher
// goes on.
TEST_F(Launcher, ADatabaseMissingWhatACalculatorReadsGivesAMessageAndNoWindow) {
    struct Case {
        const char* change;  // statement on a copy of the game database; none: a zero-byte file
        const char* button;
        // For a dropped column this runs from the colon to the full stop, so it also shows that
        // nothing else is reported missing. For the empty file it is only the tail of a longer
        // list of tables.
        const char* missing;  // the end of the message
    };
    // A change appears with more than one button where several calculators depend on the same
    // column: without 邪恶 in statProperty both cmdDamage and cmdEffect must refuse.
    const Case cases[] = {
        {nullptr, "cmdEffect", "statTSSkill、statTSSkillPowerful。"},
        {"ALTER TABLE statRaceNational DROP COLUMN HP种族", "cmdDamage", "：表 statRaceNational 缺少列 HP种族。"},
        {"ALTER TABLE statTSSkill DROP COLUMN 威力", "cmdDamage", "：表 statTSSkill 缺少列 威力。"},
        {"ALTER TABLE statProperty DROP COLUMN 邪恶", "cmdDamage", "：表 statProperty 缺少列 邪恶。"},
        {"ALTER TABLE statProperty DROP COLUMN 邪恶", "cmdEffect", "：表 statProperty 缺少列 邪恶。"},
        {"ALTER TABLE statRaceBattle DROP COLUMN 特性2", "cmdEffect", "：表 statRaceBattle 缺少列 特性2。"},
        {"ALTER TABLE statIndividualNational DROP COLUMN 速度种族", "cmdIndi",
         "：表 statIndividualNational 缺少列 速度种族。"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that one case's change cannot carry over into the next.
        QTemporaryDir dir;
        if (c.change) {
            copyGameDatabase(dir.path(), {QString::fromUtf8(c.change)});
        } else {
            // Opening for writing creates the file with no bytes in it, and QFile closes it when
            // this branch ends. SQLite accepts a zero-byte file as an empty database, so the
            // refusal has to come from the missing tables, not from a failed open.
            QFile empty(dir.filePath(QStringLiteral("tsDATA.db")));
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        MessageCatcher catcher;
        {
            const test::ScopedDatabaseFolder folder(dir.path());
            click(button(c.button));
        }
        const QString what = QString::fromLatin1(c.button) + QStringLiteral(": ") + QString::fromUtf8(c.change ? c.change : "empty");
        ASSERT_EQ(catcher.messages.size(), 1) << what.toStdString();
        const QString& message = catcher.messages.first();
        const QString path = QDir::toNativeSeparators(QDir(dir.path()).absoluteFilePath(QStringLiteral("tsDATA.db")));
        EXPECT_TRUE(message.startsWith(QStringLiteral("不是有效的游戏数据库文件“") + path + QStringLiteral("”")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.missing))) << message.toStdString();
        // The launcher is the same one for all the cases, so every window is checked each time:
        // one opened by an earlier case would still be there.
        EXPECT_EQ(launcher->damageWindow(), nullptr) << what.toStdString();
        EXPECT_EQ(launcher->individualWindow(), nullptr) << what.toStdString();
        EXPECT_EQ(launcher->effectWindow(), nullptr) << what.toStdString();
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(launcher->isVisible());
    }
}

// The calculators that use the type chart read it when they load: a chart
// whose rows cannot be read refuses the load as a missing column does, with
// the file, the table and the reason.
TEST_F(Launcher, AnUnreadableTypeChartGivesAMessageAndNoWindow) {
    QTemporaryDir dir;
    const QString copy = copyGameDatabase(dir.path());
    // Only the rows of this one table are damaged, and the same copy serves all three clicks
    // below.
    damageTableRows(copy, QStringLiteral("statProperty"));
    const QString expected = QStringLiteral("无法读取游戏数据库文件“%1”中的表 statProperty（文件已损坏）。")
                                 .arg(QDir::toNativeSeparators(copy));
    for (const char* name : {"cmdDamage", "cmdEffect"}) {
        // A new catcher for each button, so the list compared below holds the messages of that
        // click alone.
        MessageCatcher catcher;
        {
            const test::ScopedDatabaseFolder folder(dir.path());
            click(button(name));
        }
        // Comparing whole lists checks the wording and that there was exactly one message.
        EXPECT_EQ(catcher.messages, QStringList{expected}) << name;
        EXPECT_EQ(launcher->damageWindow(), nullptr) << name;
        EXPECT_EQ(launcher->effectWindow(), nullptr) << name;
        EXPECT_TRUE(launcher->isVisible());
    }
    // The IV calculator does not read the chart.
    {
        const test::ScopedDatabaseFolder folder(dir.path());
        // That this opens from the same damaged copy also shows that the refusals above come from
        // the chart and not from the file as a whole.
        click(button("cmdIndi"));
    }
    EXPECT_NE(launcher->individualWindow(), nullptr);
}

TEST_F(Launcher, AboutBoxShowsTitleVersionAndSystemInformationMessage) {
    trigger(findAction(launcher.get(), QStringLiteral("menuAbout")));
    FrmAbout* about = launcher->aboutWindow();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(about->windowTitle(), QStringLiteral("关于 Tessaro版集成计算器"));
    EXPECT_EQ(find<QLabel>(about, QStringLiteral("lblTitle"))->text(), QStringLiteral("Tessaro版集成计算器"));
    EXPECT_EQ(find<QLabel>(about, QStringLiteral("lblVersion"))->text(), QStringLiteral("版本 1.0.0"));
    EXPECT_EQ(find<QAbstractButton>(about, QStringLiteral("cmdOK"))->text(), QStringLiteral("确定"));
    EXPECT_EQ(find<QAbstractButton>(about, QStringLiteral("cmdSysInfo"))->text(), QStringLiteral("系统信息(&S)..."));
    // 15 twips to the pixel again: 5730 / 15 = 382 and 3555 / 15 = 237.
    EXPECT_EQ(about->size(), QSize(382, 237));  // 5730 x 3555 twips

    MessageCatcher catcher;
    click(find<QAbstractButton>(about, QStringLiteral("cmdSysInfo")));
    // The text is the one StartSysInfo shows when it finds no program to start.
    EXPECT_EQ(catcher.messages, QStringList{QStringLiteral("此时系统信息不可用")});

    trigger(findAction(launcher.get(), QStringLiteral("menuAbout")));
    EXPECT_EQ(launcher->aboutWindow(), about) << "a second click brings the same box to the front";
}

TEST_F(Launcher, OkEnterAndEscapeUnloadTheAboutBox) {
    // Key_unknown stands for a click on the OK button; the other two are really pressed. Each turn
    // must destroy its box, so the later turns also show that the menu can open a new one.
    for (Qt::Key key : {Qt::Key_unknown, Qt::Key_Return, Qt::Key_Escape}) {
        trigger(findAction(launcher.get(), QStringLiteral("menuAbout")));
        QPointer<FrmAbout> about = launcher->aboutWindow();
        ASSERT_TRUE(about);
        activate(about);
        if (key == Qt::Key_unknown)
            click(find<QAbstractButton>(about, QStringLiteral("cmdOK")));
        else
            QTest::keyClick(about, key);
        settle();
        EXPECT_FALSE(about) << "key " << key;
        EXPECT_EQ(launcher->aboutWindow(), nullptr);
    }
}

// A plain test without the fixture: it asks about the fonts of the machine and needs no launcher.
TEST(Fonts, ACjkFontIsInstalled) {
    // Without one, Chinese and kana render as boxes and nothing else notices.
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        << "install a CJK font such as fonts-wqy-microhei";
    // Only families that support simplified Chinese are searched, so a font with kana alone does
    // not count: one family has to cover both.
    bool kana = false;
    for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
        kana = kana || QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
    EXPECT_TRUE(kana) << "no installed CJK font covers both simplified Chinese and kana";
}

}  // namespace
