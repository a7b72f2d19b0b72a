/*
 * Drives the individual value calculator window through its named controls and checks what labels,
 * lists and report show afterwards. The IvWindow tests share a fixture that loads and activates a
 * fresh window for each test; typed entries, picks and button clicks act on that window, and
 * results are read back from captions, the report box and a few accessors. The later tests create
 * their window themselves, because their copied or handmade database has to be in place before
 * load() reads it. The database folder is shared state, so the handmade one is set before the
 * window exists and dropped again in TearDown.
 */
#include "forms/forms.h"
#include "data/database.h"
#include "individual/frmindividual.h"
#include "individual/ivnatures.h"
#include "support/gamedb.h"
#include "support/uitest.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

using namespace ts;
using namespace ts::test;

namespace {

// The caption of a total or result label that has no value yet. It differs from "0", which a total
// shows once its row holds an entry, even one made of letters.
const QString kNoValue = QStringLiteral("-----");

// Builds an expected report. The last row gets its line end too, so lines({a, b}) is a, CRLF, b,
// CRLF, and an empty row gives the blank line before the sum.
QString lines(std::initializer_list<const char16_t*> rows) {
    QString text;
    for (const char16_t* row : rows)
        text += QString::fromUtf16(row) + QStringLiteral("\r\n");
    return text;
}

class IvWindow : public ::testing::Test {
protected:
    // A failing ASSERT returns from SetUp, and GoogleTest then skips the test body, so no test
    // works on a window that did not load. TearDown still runs and deletes the window.
    void SetUp() override {
        window = new FrmIndividual;
        ASSERT_TRUE(window->load());
        activate(window);
    }
    void TearDown() override {
        delete window;
        settle();
    }

    // Looks a control up by name in the window of the running test. Members of a row carry their
    // index in the name, from "txtE(0)" to "txtE(5)".
    template <typename T>
    T* control(const QString& name) {
        return find<T>(window, name);
    }
    DropDown* list(const char* name) { return control<DropDown>(QString::fromLatin1(name)); }
    TextBox* box(const QString& name) { return control<TextBox>(name); }
    QString caption(const QString& name) { return control<QLabel>(name)->text(); }
    QString comment() { return control<MemoBox>(QStringLiteral("txtComment"))->text(); }

    // Types the values into consecutive boxes of a row, starting at index 0. Boxes past the last
    // value keep their text: {"4", "252"} fills txtE(0) and txtE(1) and leaves txtE(2) to txtE(5)
    // alone, so a test can overwrite the start of a row it filled before.
    void typeRow(const char* row, std::initializer_list<const char*> values) {
        int i = 0;
        for (const char* value : values)
            typeText(box(QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i++)), QString::fromUtf8(value));
    }
    void calculate() { click(control<QPushButton>(QStringLiteral("cmdCalc"))); }

    // Owned by the fixture: created in SetUp, deleted in TearDown. A test may hide the window but
    // must not delete it.
    FrmIndividual* window = nullptr;
};

// Every named control sits at its twip place; the window starts empty.
TEST_F(IvWindow, LayoutAndStateAfterLoad) {
    struct Placed {
        QString name;
        int x, y, width, height;
    };
    // Positions and sizes are in twips and pass through twipRect before the comparison, since
    // geometry() is in pixels.
    std::vector<Placed> placed = {
        {QStringLiteral("listNational"), 960, 120, 2895, 300}, {QStringLiteral("listNew"), 4680, 120, 2895, 300},
        {QStringLiteral("listPerson"), 960, 480, 4335, 300},   {QStringLiteral("txtLv"), 6240, 480, 1335, 300},
        {QStringLiteral("lblName"), 120, 840, 1215, 375},      {QStringLiteral("lblTotalR"), 6360, 1200, 1215, 315},
        {QStringLiteral("lblTotalE"), 6360, 1500, 1215, 300},  {QStringLiteral("lblTotalI"), 6360, 1800, 1215, 315},
        {QStringLiteral("lblTotalF"), 6360, 2100, 1215, 300},  {QStringLiteral("cmdCalc"), 120, 2640, 1215, 2775},
        {QStringLiteral("txtComment"), 1320, 2400, 6255, 3015}};
    const char* ivLabels[] = {"lblHPI", "lblWGI", "lblWFI", "lblTGI", "lblTFI", "lblSDI"};
    // The six stat columns are 840 twips apart but 855 wide, so neighbours overlap by 15 twips.
    // The last column starts at 1320 + 5 * 840 = 5520 and ends at 6375, which overlaps the totals
    // column at 6360 by the same amount.
    for (int i = 0; i < 6; ++i) {
        const int x = 1320 + 840 * i;
        placed.push_back({QStringLiteral("lblR(%1)").arg(i), x, 1200, 855, 315});
        placed.push_back({QStringLiteral("txtE(%1)").arg(i), x, 1500, 855, 300});
        placed.push_back({QString::fromLatin1(ivLabels[i]), x, 1800, 855, 315});
        placed.push_back({QStringLiteral("txtF(%1)").arg(i), x, 2100, 855, 300});
    }
    for (const Placed& p : placed) {
        // The null check lets the loop go on to the remaining controls when one lookup yields
        // nothing.
        if (QWidget* w = control<QWidget>(p.name)) {
            EXPECT_EQ(w->geometry(), twipRect(p.x, p.y, p.width, p.height)) << p.name.toStdString();
        }
    }

    EXPECT_EQ(window->windowTitle(), QStringLiteral("VexmoraTessaro版个体值计算器 V1.03"));
    EXPECT_EQ(window->client()->size(), QSize(twipsToPixels(7725), twipsToPixels(5610)));
    EXPECT_EQ(findAction(window, QStringLiteral("menuExit"))->text(), QStringLiteral("关闭"));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdCalc"))->text(), QStringLiteral("计算"));

    EXPECT_EQ(list("listNational")->entryCount(), 493);
    EXPECT_EQ(list("listNational")->itemText(0), QStringLiteral("No. 1 妙蛙种子 フシギダネ"));
    // Only the first eight characters are compared, which is the number with its trailing blank;
    // the names after it are left open.
    EXPECT_EQ(list("listNational")->itemText(492).left(8), QStringLiteral("No. 493 "));
    EXPECT_EQ(list("listNew")->entryCount(), 210);
    EXPECT_EQ(list("listNew")->itemText(0), QStringLiteral("No. 1 草苗龟 ナエトル"));
    // Fatal, unlike the counts above, because the loop below reads thirty entries by index.
    ASSERT_EQ(list("listPerson")->entryCount(), 30);
    for (int n = 0; n < 30; ++n)
        EXPECT_EQ(list("listPerson")->itemText(n), kIvNatureEntries[std::size_t(n)].text);
    for (const char* name : {"listNational", "listNew", "listPerson"})
        EXPECT_EQ(list(name)->selectedIndex(), -1) << name;

    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("名称"));
    for (const Placed& p : placed) {
        // Picks the value labels out of the table by their prefix. lblName is left out because it
        // starts with a caption of its own, checked just above.
        if (p.name.startsWith(QStringLiteral("lbl")) && p.name != QStringLiteral("lblName")) {
            EXPECT_EQ(caption(p.name), kNoValue) << p.name.toStdString();
        }
    }
    EXPECT_TRUE(comment().isEmpty());
    EXPECT_EQ(window->natureMultipliers(), (std::array<double, 6>{1, 1, 1, 1, 1, 1}));
}

// Tab goes in reading order: lists, level, the effort row, the stat row, 计算.
TEST_F(IvWindow, TabGoesAlongTheEffortRowThenTheStatRowThenToCalculate) {
    QStringList expected = {QStringLiteral("listNational"), QStringLiteral("listNew"), QStringLiteral("listPerson"),
                            QStringLiteral("txtLv")};
    // The effort row comes before the stat row, and each is walked from index 0 to 5. The labels
    // between them take no part in the chain.
    for (const char* row : {"txtE", "txtF"})
        for (int i = 0; i < 6; ++i)
            expected << QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
    // The report box can take the focus as well, so it is the last stop after the button.
    expected << QStringLiteral("cmdCalc") << QStringLiteral("txtComment");
    EXPECT_EQ(tabOrderFrom(list("listNational")), expected);
}

// The two species lists act as one choice: a pick in either sets the other back to -1 and refills
// name, base stats and total. The typed entries belong to the user and must survive the change of
// species.
TEST_F(IvWindow, APickInOneListClearsTheOther) {
    typeRow("txtE", {"4", "252"});
    typeRow("txtF", {"150"});
    choose(list("listNew"), 2);
    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("土台龟"));
    EXPECT_EQ(caption(QStringLiteral("lblTotalR")), QStringLiteral("525"));

    // List positions start at 0 and numbers at 1, so position 24 is No. 25.
    choose(list("listNational"), 24);
    EXPECT_EQ(list("listNew")->selectedIndex(), -1);
    EXPECT_EQ(list("listNational")->selectedIndex(), 24);
    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("皮卡丘"));
    EXPECT_EQ(caption(QStringLiteral("lblR(5)")), QStringLiteral("90"));
    EXPECT_EQ(caption(QStringLiteral("lblTotalR")), QStringLiteral("300"));
    // The entries stay.
    EXPECT_EQ(box(QStringLiteral("txtE(1)"))->text(), QStringLiteral("252"));
    EXPECT_EQ(box(QStringLiteral("txtF(0)"))->text(), QStringLiteral("150"));

    choose(list("listNew"), 0);
    EXPECT_EQ(list("listNational")->selectedIndex(), -1);
    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("草苗龟"));
}

// The species lists find a species as the damage window's search does: by
// number, Chinese name or Japanese name; the choice runs as a pick.
TEST_F(IvWindow, TheSpeciesListsAreSearchable) {
    for (const QString& typed : {QStringLiteral("445"), QStringLiteral("No.445"), QStringLiteral("烈咬"),
                                 QStringLiteral("ガブリアス")}) {
        // Every round starts from a species of the other list. Without this, the second to fourth
        // spelling would pass on what the first one left behind.
        choose(list("listNew"), 0);
        // The text goes into the list itself, and Return takes the match. Part of a name is
        // enough, as the third spelling shows.
        typeText(list("listNational"), typed);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(list("listNational")->selectedIndex(), 444) << typed.toStdString();
        EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("烈咬陆鲨")) << typed.toStdString();
        EXPECT_EQ(caption(QStringLiteral("lblTotalR")), QStringLiteral("600")) << typed.toStdString();
        EXPECT_EQ(list("listNew")->selectedIndex(), -1) << typed.toStdString();
    }
    typeText(list("listNew"), QStringLiteral("ナエ"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("草苗龟"));
    EXPECT_EQ(list("listNational")->selectedIndex(), -1);
    EXPECT_TRUE(comment().isEmpty()) << "searching calculates nothing";
}

// Enter in a box commits it and runs 计算.
TEST_F(IvWindow, EnterCalculates) {
    // No species is chosen, so the calculation is refused. That is enough here: the test needs a
    // report that is not empty and that the button reproduces exactly.
    typeText(box(QStringLiteral("txtLv")), QStringLiteral("50"));
    pressKey(Qt::Key_Return);
    const QString viaEnter = comment();
    EXPECT_FALSE(viaEnter.isEmpty());
    calculate();
    EXPECT_EQ(comment(), viaEnter);
}

// The look-up is a containment test on the digits of the position: entry 10
// must find the row with ID 10, not 100..109.
TEST_F(IvWindow, TheTenthEntryShowsId10) {
    // Comparing the whole log also proves that a pick runs exactly one statement. Position 9 asks
    // for 9 + 1 = 10.
    StatementLog log;
    choose(list("listNational"), 9);
    EXPECT_EQ(log.statements, QStringList{QStringLiteral("SELECT * FROM statIndividualNational where ID like '%10%'")});
    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("绿毛虫"));
    // The six values add up to the 195 expected below; a row from 100 to 109 picked by mistake
    // would show in the name as well as here.
    const char* expected[] = {"45", "30", "35", "20", "20", "45"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(caption(QStringLiteral("lblR(%1)").arg(i)), QLatin1String(expected[i])) << i;
    EXPECT_EQ(caption(QStringLiteral("lblTotalR")), QStringLiteral("195"));

    // Emptied so that the next comparison sees the second pick alone.
    log.statements.clear();
    choose(list("listNew"), 9);
    EXPECT_EQ(log.statements, QStringList{QStringLiteral("SELECT * FROM statIndividualNew where ID like '%10%'")});
}

// A separator line can be picked like any entry and sets all six multipliers to 0. The next real
// nature has to replace all six, not just the two it changes; otherwise zeros would remain in the
// others.
TEST_F(IvWindow, SeparatorThenANatureRestoresTheMultipliers) {
    choose(list("listPerson"), 4);
    EXPECT_EQ(window->natureMultipliers(), (std::array<double, 6>{0, 0, 0, 0, 0, 0}));
    choose(list("listPerson"), 5);  // +DEF-ATK
    EXPECT_EQ(window->natureMultipliers(), (std::array<double, 6>{1, 0.9, 1.1, 1, 1, 1}));
    choose(list("listPerson"), 24);
    // The neutral nature is checked straight after another separator (24), where a multiplier left
    // unset would still be 0.
    choose(list("listPerson"), 27);  // neutral
    EXPECT_EQ(window->natureMultipliers(), (std::array<double, 6>{1, 1, 1, 1, 1, 1}));
}

// The total label leaves "-----" as soon as its row holds any entry, and each row has its own
// total. Text that is no number counts as 0 but still marks the row as filled.
TEST_F(IvWindow, TotalsCountLettersAsZeroAndShowFractions) {
    EXPECT_EQ(caption(QStringLiteral("lblTotalE")), kNoValue);
    typeText(box(QStringLiteral("txtE(2)")), QStringLiteral("abc"));
    EXPECT_EQ(caption(QStringLiteral("lblTotalE")), QStringLiteral("0"));
    typeText(box(QStringLiteral("txtE(0)")), QStringLiteral("3.5"));
    typeText(box(QStringLiteral("txtE(5)")), QStringLiteral("252"));
    // 3.5 + 0 for "abc" + 252 = 255.5; the three boxes left empty add nothing.
    EXPECT_EQ(caption(QStringLiteral("lblTotalE")), QStringLiteral("255.5"));
    EXPECT_EQ(caption(QStringLiteral("lblTotalF")), kNoValue);

    typeRow("txtF", {"100", "x1", "20.25"});
    EXPECT_EQ(caption(QStringLiteral("lblTotalF")), QStringLiteral("120.25"));
    EXPECT_EQ(caption(QStringLiteral("lblTotalE")), QStringLiteral("255.5"));
}

// Totals beyond the range of a double saturate: the label shows a number,
// never "∞", and the checks refuse it.
TEST_F(IvWindow, TotalsBeyondTheRangeOfADoubleAreRefused) {
    // The initializer_list members point to arrays whose lifetime is tied to the cases array,
    // because Case is an aggregate. With a constructor in between, those arrays would be gone
    // before the loop reads them.
    struct Case {
        const char* row;
        std::initializer_list<const char*> values;
        const char* total;
        std::initializer_list<const char16_t*> messages;
    };
    const Case cases[] = {
        {"txtF", {"1e400", "1e400"}, "lblTotalF", {u"请正确输入MX实际能力，谢谢。"}},
        {"txtF", {"-1e400", "-1e400"}, "lblTotalF", {u"请正确输入MX实际能力，谢谢。"}},
        {"txtE", {"1e400", "1e400"}, "lblTotalE",
         {u"MX单项努力值超过上限255，请重新输入，谢谢。", u"MX单项努力值超过上限255，请重新输入，谢谢。",
          u"MX努力值超过上限510，请重新输入，谢谢。"}},
    };
    choose(list("listNational"), 0);
    typeText(box(QStringLiteral("txtLv")), QStringLiteral("50"));
    for (const Case& c : cases) {
        // Both rows are first set to entries that pass, then the case spoils the first two boxes
        // of one row. The messages therefore come from that row alone, and nothing carries over
        // from the case before.
        typeRow("txtE", {"0", "0", "0", "0", "0", "0"});
        typeRow("txtF", {"105", "69", "69", "85", "85", "65"});
        typeRow(c.row, c.values);
        const QString total = caption(QLatin1String(c.total));
        // Looks for every spelling an infinite or undefined sum could take in the label, whatever
        // the exact digits are.
        EXPECT_FALSE(total.contains(u'∞') || total.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                     total.contains(QLatin1String("nan"), Qt::CaseInsensitive))
            << c.row << ": " << total.toStdString();
        calculate();
        EXPECT_EQ(comment(), lines(c.messages)) << c.row << ": " << comment().toStdString();
    }
}

// The same entries as the inference test of the nature multipliers, this time typed into the
// window. It shows that picks, boxes and labels deliver to the calculation what the user sees, and
// that the result comes back to the right labels.
TEST_F(IvWindow, AFullCalculationFromTheWindow) {
    choose(list("listNational"), 0);
    choose(list("listPerson"), 0);  // +ATK-DEF
    typeText(box(QStringLiteral("txtLv")), QStringLiteral("50"));
    typeRow("txtE", {"0", "0", "0", "0", "0", "0"});
    typeRow("txtF", {"105", "60", "57", "75", "85", "65"});
    calculate();
    EXPECT_EQ(comment(), lines({u"计算结果：", u"HP个体值：0～1", u"物攻个体值：2～3", u"物防个体值：20～21",
                                u"特攻个体值：10～11", u"特防个体值：30～31", u"速度个体值：30～31", u"",
                                u"个体值总和： 92～ 98", u"只是一般而已……如果愿意，建议另选一支培养的-_-||"}));
    // Each label shows the middle of its range as a whole number: 0～1 has the middle 0.5 and shows
    // 0, and 20～21 shows 20.
    const char* middles[] = {"0", "2", "20", "10", "30", "30"};
    const char* ivLabels[] = {"lblHPI", "lblWGI", "lblWFI", "lblTGI", "lblTFI", "lblSDI"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(caption(QString::fromLatin1(ivLabels[i])), QLatin1String(middles[i])) << ivLabels[i];
    // The total is the middle of the summed range, (92 + 98) / 2 = 95, and not the sum of the six
    // labels, which would be 92.
    EXPECT_EQ(caption(QStringLiteral("lblTotalI")), QStringLiteral("95"));
    EXPECT_EQ(window->ivMinimum(), (std::array<double, 6>{0, 2, 20, 10, 30, 30}));
    EXPECT_EQ(window->ivMaximum(), (std::array<double, 6>{1, 3, 21, 11, 31, 31}));

    // A refused calculation shows only its message; the results stay.
    typeText(box(QStringLiteral("txtLv")), QStringLiteral("0.5"));
    // Position 9 is a separator, so the nature check fails together with the level check; 0.5
    // would round to level 0. The report lists both messages in check order.
    choose(list("listPerson"), 9);
    calculate();
    EXPECT_EQ(comment(), lines({u"请正确输入MX等级，谢谢。", u"请正确选择MX性格，谢谢。"}));
    EXPECT_EQ(caption(QStringLiteral("lblWGI")), QStringLiteral("2"));
    EXPECT_EQ(caption(QStringLiteral("lblTotalI")), QStringLiteral("95"));
    // The stored ranges are kept along with the labels, so the two still agree after a refusal.
    EXPECT_EQ(window->ivMinimum()[1], 2);
}

// Level and stats are valid here, so the one message left is that for the species, whose labels
// still show "-----".
TEST_F(IvWindow, WithoutASpeciesTheCalculationIsRefused) {
    typeText(box(QStringLiteral("txtLv")), QStringLiteral("50"));
    typeRow("txtF", {"105", "69", "69", "85", "85", "65"});
    calculate();
    EXPECT_EQ(comment(), lines({u"请选择想要计算的精灵种类，谢谢。"}));
    EXPECT_EQ(caption(QStringLiteral("lblTotalI")), kNoValue);
}

// The exit entry of the menu hides the window and does not destroy it. The fixture still owns it,
// and showing it again brings back the same species and entries.
TEST_F(IvWindow, CloseHidesAndKeepsEverything) {
    choose(list("listNational"), 24);
    typeText(box(QStringLiteral("txtLv")), QStringLiteral("50"));
    trigger(findAction(window, QStringLiteral("menuExit")));
    EXPECT_FALSE(window->isVisible());
    window->showWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(list("listNational")->selectedIndex(), 24);
    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("皮卡丘"));
    EXPECT_EQ(box(QStringLiteral("txtLv"))->text(), QStringLiteral("50"));
}

// --- The database changing under the open window ---------------------------------

// A pick whose read fails (the file locked by another program, then cut short)
// says so, naming the file and the reason, and leaves the labels as they were.
TEST(IvWindowDatabase, APickWhoseReadFailsSaysWhy) {
    // Declared outside the inner block, so the copy outlives the window that reads from it.
    const GameDatabaseCopy copy;
    const QString path = copy.path();
    {
        FrmIndividual window;
        ASSERT_TRUE(window.load());
        activate(&window);
        auto* national = find<DropDown>(&window, QStringLiteral("listNational"));
        auto caption = [&](const char* name) { return find<QLabel>(&window, QLatin1String(name))->text(); };
        const QString shown = QDir::toNativeSeparators(path);
        // Created after load() so that it collects just the messages of the picks.
        MessageCatcher catcher;
        {
            // The lock is held for the length of this block, and both the pick and the settling
            // happen inside it.
            LockHolder lock(path, std::chrono::seconds(4));
            ASSERT_TRUE(lock.locked());
            choose(national, 24);
            settle();
        }
        EXPECT_EQ(catcher.messages,
                  QStringList{QStringLiteral("无法读取游戏数据库文件“%1”（文件正被其他程序使用）。").arg(shown)});
        EXPECT_EQ(caption("lblName"), QStringLiteral("名称"));
        EXPECT_EQ(caption("lblTotalR"), QStringLiteral("-----"));

        // A pick after the lock is gone has to work again. It also gives the labels values that
        // differ from the start, so that the second failure can be seen to leave them alone.
        choose(national, 0);
        settle();
        EXPECT_EQ(caption("lblName"), QStringLiteral("妙蛙种子"));
        // Emptied so that the second comparison sees only the message of the damaged file.
        catcher.messages.clear();
        QFile file(path);
        ASSERT_TRUE(file.resize(8192));
        choose(national, 24);
        settle();
        EXPECT_EQ(catcher.messages, QStringList{QStringLiteral("无法读取游戏数据库文件“%1”（文件已损坏）。").arg(shown)});
        EXPECT_EQ(caption("lblName"), QStringLiteral("妙蛙种子"));
    }
    settle();
}

// --- A small database of our own ----------------------------------------------

class IvFixtureDatabase : public ::testing::Test {
protected:
    using Row = std::array<QVariant, 9>;  // ID, 中文姓名, 日文姓名, six base stats

    // Creates one species table and inserts the rows with bound values, so a null QVariant is
    // stored as NULL. A failing ASSERT leaves only this function; the caller carries on.
    void writeTable(QSqlDatabase& db, const QString& table, const std::vector<Row>& rows) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, 中文姓名 TEXT, 日文姓名 TEXT, HP种族 INTEGER, "
                                          "物攻种族 INTEGER, 物防种族 INTEGER, 特攻种族 INTEGER, 特防种族 INTEGER, "
                                          "速度种族 INTEGER)")
                               .arg(table)));
        for (const Row& row : rows) {
            q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table));
            for (const QVariant& value : row)
                q.addBindValue(value);
            ASSERT_TRUE(q.exec());
        }
    }

    // Copies the game database into dir without its two species tables and writes small ones in
    // their place, the regional one only on request. The folder is switched last, so the program
    // never opens a half written file.
    void makeDatabase(bool withNewTable) {
        copyGameDatabase(dir.path(), {QStringLiteral("DROP TABLE statIndividualNational"),
                                      QStringLiteral("DROP TABLE statIndividualNew")});
        {
            // The handle lives in a block of its own: removeDatabase() may only be called once no
            // QSqlDatabase or query uses the connection any more.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ivfixture"));
            db.setDatabaseName(dir.filePath(QStringLiteral("tsDATA.db")));
            ASSERT_TRUE(db.open());
            const QVariant null;
            writeTable(db, QStringLiteral("statIndividualNational"),
                       {{1, null, null, 1, 1, 1, 1, 1, 1},
                        {2, QStringLiteral("甲"), QStringLiteral("カ"), 10, 20, 30, 40, 50, 60},
                        {3, null, QStringLiteral("サ"), null, 21, 31, 41, 51, 61}});
            if (withNewTable)
                writeTable(db, QStringLiteral("statIndividualNew"),
                           {{1, null, null, 5, 5, 5, 5, 5, 5},
                            {-7, QStringLiteral("乙"), QStringLiteral("キ"), 5, 5, 5, 5, 5, 5}});
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ivfixture"));
        GameDatabase::setDatabaseFolder(dir.path());
    }

    // Runs before the members are destroyed, so the program has let go of the folder by the time
    // dir deletes it.
    void TearDown() override {
        GameDatabase::setDatabaseFolder(QString());
        settle();
    }

    QTemporaryDir dir;
};

// A row without a Chinese name repeats the previous entry (across the two
// lists, and from empty names and 0 before the first row); Nulls at a pick
// leave their labels as they were.
TEST_F(IvFixtureDatabase, RowsWithNullsKeepThePreviousValues) {
    makeDatabase(true);
    FrmIndividual window;
    ASSERT_TRUE(window.load());
    activate(&window);
    auto* national = find<DropDown>(&window, QStringLiteral("listNational"));
    auto* regional = find<DropDown>(&window, QStringLiteral("listNew"));
    ASSERT_EQ(national->entryCount(), 3);
    // The first row has no Chinese name and there is no entry before it, so number 0 and two empty
    // names are shown; this leaves the two blanks at the end.
    EXPECT_EQ(national->itemText(0), QStringLiteral("No. 0  "));
    EXPECT_EQ(national->itemText(1), QStringLiteral("No. 2 甲 カ"));
    // The row has ID 3 and a Japanese name, yet without a Chinese name the entry before it is
    // repeated in full, number included.
    EXPECT_EQ(national->itemText(2), QStringLiteral("No. 2 甲 カ"));
    ASSERT_EQ(regional->entryCount(), 2);
    // The repeated entry comes from the end of the national list, so the national list has to be
    // filled before this one.
    EXPECT_EQ(regional->itemText(0), QStringLiteral("No. 2 甲 カ"));
    // A number that is not negative gets a blank in front; here the minus sign takes its place.
    EXPECT_EQ(regional->itemText(1), QStringLiteral("No.-7 乙 キ"));

    auto caption = [&](const QString& name) { return find<QLabel>(&window, name)->text(); };
    choose(national, 1);
    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("甲"));
    EXPECT_EQ(caption(QStringLiteral("lblTotalR")), QStringLiteral("210"));
    // The entry text repeats No. 2, but the pick goes by position and reads the row with ID 3.
    choose(national, 2);
    EXPECT_EQ(caption(QStringLiteral("lblName")), QStringLiteral("甲"));
    EXPECT_EQ(caption(QStringLiteral("lblR(0)")), QStringLiteral("10"));
    EXPECT_EQ(caption(QStringLiteral("lblR(1)")), QStringLiteral("21"));
    // The HP of this row is NULL, so the 10 of the pick before stays and counts: 10 + 21 + 31 + 41
    // + 51 + 61 = 215.
    EXPECT_EQ(caption(QStringLiteral("lblTotalR")), QStringLiteral("215"));
}

TEST_F(IvFixtureDatabase, AMissingTableIsReportedWithFileAndTable) {
    makeDatabase(false);
    // In place before load(), because the message is raised while loading.
    MessageCatcher catcher;
    auto* window = new FrmIndividual;
    EXPECT_FALSE(window->load());
    // Deleted ahead of the fatal check below, which would otherwise return and leak the window.
    delete window;
    ASSERT_EQ(catcher.messages.size(), 1);
    const QString& message = catcher.messages.first();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("tsDATA.db")))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("statIndividualNew"))) << message.toStdString();
}

}  // namespace
