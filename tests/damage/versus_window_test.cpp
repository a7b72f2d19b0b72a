// The versus window (对全体伤害计算) driven through its controls and the
// damage window's: opening and lifecycle, refusals, the live table, rows
// against the damage window's own calculation, order, filter, summary,
// clipboard and CSV export.

#include "damage_window_fixture.h"
#include "support/gamedb.h"

#include "damage/frmversus.h"
#include "damage/versus.h"
#include "forms/filedialogs.h"

#include <QBackingStore>
#include <QClipboard>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <limits>

#include <sys/resource.h>

namespace ts::test {
namespace {

// The nature strings are whole entries of the damage window's nature lists, spacing included.
// choose() is given them as they stand, and one test compares kBold with the text of cboDefPersona
// character for character, so a changed space would break the match.
const QString kAdamant = QStringLiteral("固执 いじっぱり ADAMANT +物攻-特攻");
const QString kBold = QStringLiteral("大胆 ずぶとい   BOLD    +物防-物攻");  // defence 1.1
const QString kCalm = QStringLiteral("沉着 おだやか   CALM    +特防-物攻");  // special defence 1.1

// Tests drive both windows as a user would, through menus, boxes and clicks. The helpers keep no
// pointer to the versus window or its controls: each call asks the current damage window again, so
// they still work after the versus window was unloaded and opened anew, or after a test put
// another FrmDamage into `window`.
class Versus : public DamageWindow {
protected:
    // The export tests install hooks that capture their own local variables by reference. Those
    // locals are gone when the test body returns, so the hook is removed here before the base
    // class takes the windows down.
    void TearDown() override {
        setSaveFileNameHook(nullptr);
        DamageWindow::TearDown();
    }

    // Goes through the menu command, which creates the window, shows a hidden one again or leaves
    // a visible one in place. A failed EXPECT does not stop the test, so a null result still
    // reaches the caller; tests that go on to use the pointer directly may want their own ASSERT.
    FrmVersus* open() {
        trigger(findAction(window.get(), QStringLiteral("menuVersus")));
        FrmVersus* versus = window->versusWindow();
        EXPECT_TRUE(versus && versus->isVisible());
        return versus;
    }
    // One turn of the event loop: what a frame would see.
    static void nextTurn() { QCoreApplication::processEvents(); }

    // Searches the versus window, not the damage window, so open() has to come first. The plain
    // QWidget default serves callers that need no particular control type.
    template <typename T = QWidget>
    T* in(const QString& name) const {
        return find<T>(window->versusWindow(), name);
    }
    QTableView* grid() const { return in<QTableView>(QStringLiteral("gridVersus")); }
    // Counts what the view's model offers, which is the table after filtering: 441 rows
    // unfiltered, 2 with the filter "143".
    int rows() const { return grid()->model()->rowCount(); }
    // `row` is a position as shown, after sorting and filtering. The same number can mean another
    // creature after a refresh, a header click or a change of the filter, so tests look rows up
    // again with rowOf().
    QString cell(int row, VersusColumn column) const {
        return grid()->model()->index(row, int(column)).data().toString();
    }
    // Lines 3, 4 and 6 of a damage report show what row `r` shows.
    void expectReportShowsRow(const QStringList& report, int r) const {
        // The indices count from 0, so report[2] is the third line. Callers assert the number of
        // report lines beforehand, since nothing here checks that entries 2, 3 and 5 exist.
        EXPECT_EQ(QStringLiteral("伤害范围：") + cell(r, VersusColumn::Damage) + QStringLiteral("  命中率：") +
                      cell(r, VersusColumn::Hit),
                  report[2]);
        EXPECT_EQ(QStringLiteral("伤害百分比(最大HP)：") + cell(r, VersusColumn::MaxHpShare), report[3]);
        EXPECT_EQ(QStringLiteral("秒杀几率(现有HP)：") + cell(r, VersusColumn::KnockOut), report[5]);
    }
    QStringList column(VersusColumn c) const {
        QStringList texts;
        for (int r = 0; r < rows(); ++r)
            texts << cell(r, c);
        return texts;
    }
    // One string per row with the cells joined by "|", in shown order, so two tables compare equal
    // only if numbers and order both agree. The loop stops at kVersusColumnCount and so leaves out
    // the extra column of the game's computation.
    QStringList table() const {
        QStringList lines;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < kVersusColumnCount; ++c)
                cells << cell(r, VersusColumn(c));
            lines << cells.join(u'|');
        }
        return lines;
    }
    // The first shown row of the creature with that ability, or -1.
    int rowOf(int number, const QString& ability) const {
        // The number is padded to three digits as the column shows it: 94 becomes "No.094". The
        // ability is needed as well because a creature can take several rows; No.143 has one for
        // 免疫 and one for 厚脂肪.
        const QString no = QStringLiteral("No.%1").arg(number, 3, 10, QLatin1Char('0'));
        for (int r = 0; r < rows(); ++r)
            if (cell(r, VersusColumn::Number) == no && cell(r, VersusColumn::Ability) == ability)
                return r;
        return -1;
    }
    // Reads the label's text whether or not the label is visible. That lets a test tell an empty
    // remark from a hidden label and check both.
    QString remark() const { return in<Label>(QStringLiteral("lblVersusRemark"))->text(); }
    QString summary() const { return in<Label>(QStringLiteral("lblVersusSummary"))->text(); }

    // No event loop turn is included. With the versus window already open, the caller adds
    // nextTurn() before it reads the table, because the refresh waits for the end of the turn.
    void attackerWithMove(const QString& number, const QString& move) {
        pickAttacker(number);
        pickMove(move);
    }
    void clickHeader(VersusColumn c) {
        QHeaderView* header = grid()->horizontalHeader();
        // sectionViewportPosition() already allows for horizontal scrolling. Half the width is
        // added to hit the middle of the section, away from the edges where a press would start a
        // resize: a section at 120 that is 80 wide is clicked at 160.
        const int x = header->sectionViewportPosition(int(c)) + header->sectionSize(int(c)) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    }
};

// The value a number column sorts by: a range by its upper end, "∞" above all.
double upperValue(QString text) {
    // "∞" stands in the hit column of a move that cannot miss. Infinity compares equal to itself,
    // so several such rows in a run count as ties and do not upset the order checks.
    if (text == u"∞")
        return std::numeric_limits<double>::infinity();
    // For a range only the part after the last tilde counts: "393～462" leaves "462". A single
    // value has no tilde, the index is -1 and the text stays whole.
    const qsizetype tilde = text.lastIndexOf(u'～');
    if (tilde >= 0)
        text = text.mid(tilde + 1);
    // Number and percent columns go through the same path: "No.143" gives 143 and "100％" gives
    // 100. The percent sign removed here is the full-width one that the cells use.
    text.remove(QStringLiteral("No.")).remove(u'％');
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return value;
}

TEST_F(Versus, OpensOnceFromTheMenuAfterCloseResizableWithAboutTwentyRows) {
    QStringList menu;
    for (QAction* action : window->menuBar()->actions())
        menu << action->objectName();
    // indexOf() gives -1 for a missing entry. Both bounds are asserted before menu[close + 1] is
    // read, since an EXPECT would carry on and index outside the list.
    const qsizetype close = menu.indexOf(QStringLiteral("menuExit"));
    ASSERT_GE(close, 0);
    ASSERT_LT(close + 1, menu.size());
    EXPECT_EQ(menu[close + 1], QStringLiteral("menuVersus"));
    EXPECT_EQ(findAction(window.get(), QStringLiteral("menuVersus"))->text(), QStringLiteral("对全体计算"));

    FrmVersus* versus = open();
    ASSERT_TRUE(versus);
    EXPECT_EQ(versus->objectName(), QStringLiteral("frmVersus"));
    EXPECT_EQ(versus->windowTitle(), QStringLiteral("对全体伤害计算"));
    EXPECT_EQ(open(), versus) << "a second command shows the same window";
    // Equal pointers alone would not show a second window created and left behind, so the
    // top-level widgets of that name are counted too. Each comparison adds 0 or 1.
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += w->objectName() == QStringLiteral("frmVersus");
    EXPECT_EQ(count, 1);

    // The integer division drops a row that is only partly visible: a viewport 450 high with rows
    // of 22 gives 20. The band from 18 to 22 leaves room for differences in font and frame height.
    const int rowHeight = grid()->verticalHeader()->defaultSectionSize();
    const int visibleRows = grid()->viewport()->height() / rowHeight;
    EXPECT_GE(visibleRows, 18);
    EXPECT_LE(visibleRows, 22);
    EXPECT_LT(versus->minimumWidth(), versus->maximumWidth());
    // The whole growth of the window has to go to the table, 120 across and 90 down. The turn
    // before the second measurement lets pending layout work finish.
    const QSize before = grid()->size();
    versus->resize(versus->width() + 120, versus->height() + 90);
    nextTurn();
    EXPECT_EQ(grid()->size(), before + QSize(120, 90));

    // Defaults and captions.
    EXPECT_EQ(in<TextBox>(QStringLiteral("txtVersusLv"))->text(), QStringLiteral("100"));
    // The order of the entries is part of what is checked: the two general presets first, then
    // each pair of the six stats once, 6 × 5 / 2 = 15, which makes 17 entries.
    DropDown* effort = in<DropDown>(QStringLiteral("cboVersusEffort"));
    QStringList presets;
    for (int i = 0; i < effort->entryCount(); ++i)
        presets << effort->itemText(i);
    EXPECT_EQ(presets, (QStringList{QStringLiteral("全零"), QStringLiteral("平均"), QStringLiteral("HP·物攻"),
                                    QStringLiteral("HP·物防"), QStringLiteral("HP·特攻"), QStringLiteral("HP·特防"),
                                    QStringLiteral("HP·速度"), QStringLiteral("物攻·物防"), QStringLiteral("物攻·特攻"),
                                    QStringLiteral("物攻·特防"), QStringLiteral("物攻·速度"), QStringLiteral("物防·特攻"),
                                    QStringLiteral("物防·特防"), QStringLiteral("物防·速度"), QStringLiteral("特攻·特防"),
                                    QStringLiteral("特攻·速度"), QStringLiteral("特防·速度")}));
    EXPECT_EQ(effort->selectedText(), QStringLiteral("全零"));
    EXPECT_TRUE(in<OptionButton>(QStringLiteral("optVersusNature1"))->isSelected());
    EXPECT_EQ(in<OptionButton>(QStringLiteral("optVersusNature1"))->text(), QStringLiteral("无性格修正"));
    EXPECT_EQ(in<OptionButton>(QStringLiteral("optVersusNature2"))->text(), QStringLiteral("有利性格"));
    EXPECT_EQ(in<QAbstractButton>(QStringLiteral("cmdVersusCopy"))->text(), QStringLiteral("复制表格"));
    EXPECT_EQ(in<QAbstractButton>(QStringLiteral("cmdVersusExport"))->text(), QStringLiteral("导出CSV…"));
    EXPECT_EQ(findAction(versus, QStringLiteral("menuClose"))->text(), QStringLiteral("关闭"));
    // The ten columns are those of the original formula. The game's computation adds an eleventh,
    // which a later test checks.
    QStringList headers;
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        headers << grid()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("编号"), QStringLiteral("精灵"), QStringLiteral("属性"),
                                    QStringLiteral("特性"), QStringLiteral("HP"), QStringLiteral("防御"),
                                    QStringLiteral("伤害范围"), QStringLiteral("最大HP%"), QStringLiteral("秒杀几率"),
                                    QStringLiteral("命中率")}));
}

TEST_F(Versus, EscapeHidesItAsItsCloseDoes) {
    QPointer<FrmVersus> versus = open();
    // The focus is put into a text box so that Escape has to work from there as well, and not only
    // when the window itself or the table has the focus.
    focusOn(in<TextBox>(QStringLiteral("txtVersusFilter")));
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(versus->isVisible());
    // settle() gives a pending deletion the time to happen. A window that had been unloaded would
    // turn the QPointer null, so the pointer surviving it proves that Escape only hid the window.
    settle();
    EXPECT_TRUE(versus) << "hidden, not unloaded";
}

TEST_F(Versus, HidesAndUnloadsByItsMenuItsCloseBoxAndWithTheDamageWindow) {
    // The QPointer tells hiding from unloading: it stays set while the window merely is invisible
    // and turns null when the window is deleted. Comparing a later open() with it shows that the
    // same object came back.
    QPointer<FrmVersus> versus = open();
    trigger(findAction(versus, QStringLiteral("menuClose")));
    EXPECT_FALSE(versus->isVisible());
    settle();
    ASSERT_TRUE(versus) << "its own 关闭 only hides it";
    EXPECT_EQ(open(), versus.data());

    trigger(findAction(window.get(), QStringLiteral("menuExit")));  // the damage window's 关闭
    EXPECT_FALSE(versus->isVisible());
    settle();
    ASSERT_TRUE(versus);
    window->showWindow();
    EXPECT_EQ(open(), versus.data());

    // Unlike the two menu commands, closing the window deletes it. That takes effect only once
    // settle() has run, after which versusWindow() must give null and the next open() must build a
    // new window.
    versus->close();
    settle();
    EXPECT_FALSE(versus) << "the close box unloads it";
    EXPECT_EQ(window->versusWindow(), nullptr);
    versus = open();
    ASSERT_TRUE(versus);

    // The damage window's close box takes it along.
    QPointer<FrmDamage> damage = window.release();
    // The fixture has given up ownership just before, because a closed damage window deletes
    // itself and a unique_ptr still holding it would delete it a second time. From here on
    // `window` is null, so the helpers that go through it can no longer be used.
    damage->close();
    settle();
    EXPECT_FALSE(damage);
    EXPECT_FALSE(versus);
}

// The window reads the type chart when it loads: a chart whose rows cannot
// be read (here: damaged after the damage window loaded) refuses the load
// with the file, the table and the reason.
class VersusOnADamagedChart : public Versus {
protected:
    // GoogleTest constructs the fixture with its members before it calls SetUp(), which is what
    // puts the copy in place ahead of the window.
    const GameDatabaseCopy copy;  // made before the damage window loads
};

TEST_F(VersusOnADamagedChart, AnUnreadableChartRefusesTheLoad) {
    // The order matters: the damage window must have loaded from the sound copy first, so that
    // only the later load of the versus window meets the damaged rows.
    damageTableRows(copy.path(), QStringLiteral("statProperty"));
    MessageCatcher catcher;
    trigger(findAction(window.get(), QStringLiteral("menuVersus")));
    settle();
    EXPECT_EQ(window->versusWindow(), nullptr);
    // Comparing the whole list checks the text and also that exactly one message appeared.
    EXPECT_EQ(catcher.messages, QStringList{QStringLiteral("无法读取游戏数据库文件“%1”中的表 statProperty（文件已损坏）。")
                                                .arg(QDir::toNativeSeparators(copy.path()))});
}

TEST_F(Versus, AttackerSideFailuresOrABadLevelLeaveTheTableEmpty) {
    // A level of 0 is refused in the versus window's own box further down. Here it stands in the
    // damage window's defender panel, and the remark compared next must contain no line about it.
    enter(QStringLiteral("txtDefLv"), QStringLiteral("0"));  // the damage window's defender plays no part
    open();
    // Refusals are collected, not stopped at the first one: each stands on its own line, the
    // attacker's before the move's. The table is then empty, and the summary is still written,
    // with zeros.
    EXPECT_EQ(remark(), QStringLiteral("请选择攻击方精灵。\n请选择攻击技能。"));
    EXPECT_TRUE(in<Label>(QStringLiteral("lblVersusRemark"))->isVisible());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(summary(), QStringLiteral("一击必杀：0  可能一击：0  无效：0  共 0 行"));

    attackerWithMove(QStringLiteral("445"), QStringLiteral("逆鳞"));
    nextTurn();
    // 441 is the size of the unfiltered table, and other tests rely on the same number. It changes
    // if the creatures or abilities listed in the game data change.
    EXPECT_EQ(rows(), 441);
    EXPECT_TRUE(remark().isEmpty());
    EXPECT_FALSE(in<Label>(QStringLiteral("lblVersusRemark"))->isVisible());

    // One value below the range, one above it, an empty box and a fraction. All four give the same
    // remark and an empty table.
    for (const char* level : {"0", "101", "", "1.5"}) {
        typeText(in<TextBox>(QStringLiteral("txtVersusLv")), QString::fromLatin1(level));
        nextTurn();
        EXPECT_EQ(remark(), QStringLiteral("请正确输入守方等级。")) << level;
        EXPECT_EQ(rows(), 0) << level;
    }
    // The lowest level allowed. The default of 100, used above, covers the upper end.
    typeText(in<TextBox>(QStringLiteral("txtVersusLv")), QStringLiteral("1"));
    nextTurn();
    EXPECT_EQ(rows(), 441);

    // 32 is one more than the highest individual value allowed. Together with the status move
    // picked below it gives two refusals at once, which again have to appear on separate lines.
    enter(QStringLiteral("ATTI1"), QStringLiteral("32"));
    click(check(QStringLiteral("chkIncludePowerless")));
    pickMove(QStringLiteral("剑舞"));
    nextTurn();
    EXPECT_EQ(remark(), QStringLiteral("单项个体值的范围为0-31，请重新输入攻击方物攻个体。\n"
                                       "变化系技能无法进行伤害计算，请重新选择技能。"));
    EXPECT_EQ(rows(), 0);
}

TEST_F(Versus, FollowsEveryChangeWithinOneTurnOncePerTurn) {
    attackerWithMove(QStringLiteral("445"), QStringLiteral("逆鳞"));
    FrmVersus* versus = open();
    // The spy is connected after open(), so the refresh that filled the table on opening is not
    // counted and the count starts at 0.
    QSignalSpy refreshed(versus, &FrmVersus::refreshed);
    // The table is already filled when open() returns, so the row can be looked up without a turn.
    // For the base of 154 used below: 2 × 100 / 5 + 2 = 42, times power 120 times 296 / 196 / 50
    // gives 152 after rounding down, and 2 is added.
    const int salamence = rowOf(373, QStringLiteral("威吓"));
    ASSERT_GE(salamence, 0);
    // Attack 296 (no nature, no effort) against defence 196: base 154; dragon
    // on dragon 2, same type 1.5: 462, times 217/255 gives 393.
    EXPECT_EQ(cell(salamence, VersusColumn::Damage), QStringLiteral("393～462"));

    // A pick runs a cascade of handlers in the damage window: one refresh.
    pickAttacker(QStringLiteral("373"));
    // The count stays 0 until the event loop runs, then goes to 1 for the whole cascade. The
    // second turn would reveal a further refresh that was still queued.
    EXPECT_EQ(refreshed.count(), 0) << "nothing before the turn ends";
    nextTurn();
    EXPECT_EQ(refreshed.count(), 1);
    nextTurn();
    EXPECT_EQ(refreshed.count(), 1);

    // Takes the table before the edit and again one turn later. The edits build on one another, so
    // their order matters: each must act on the move and state that the earlier ones left.
    // EXPECT_TRUE is used on the comparison so that a failure does not print two tables of 441
    // rows.
    auto changes = [&](const char* what, const std::function<void()>& edit) {
        const QStringList before = table();
        edit();
        nextTurn();
        EXPECT_TRUE(table() != before) << what;
    };
    changes("another move", [&] { pickMove(QStringLiteral("地震")); });
    changes("attacker's nature", [&] { choose(drop(QStringLiteral("cboAtkPersona")), kAdamant); });
    changes("attacker's level typed", [&] { typeText(box(QStringLiteral("txtAtkLv")), QStringLiteral("55")); });
    changes("a special move", [&] { pickMove(QStringLiteral("喷射火焰")); });
    // Sunshine comes after the fire move 喷射火焰 has been picked, because it is fire damage that
    // sunshine raises.
    changes("weather", [&] { click(option(QStringLiteral("optWSunny"))); });
    // The multiplier counts once the box is left, not while it is typed in.
    click(check(QStringLiteral("chkAtkAdd")));
    typeText(box(QStringLiteral("txtAtkAdd")), QStringLiteral("2"));
    // This turn would let a refresh run if typing alone had caused one. The next check takes its
    // "before" table afterwards, so if the multiplier had counted already, leaving the box would
    // change nothing and the check would fail.
    nextTurn();
    changes("attack multiplier left", [&] { leave(box(QStringLiteral("txtAtkAdd"))); });
    // Leaving a box whose text stands changes nothing: no refresh.
    focusOn(box(QStringLiteral("ATTI2")));
    nextTurn();
    // The count is read after the focus has moved into the box and a turn has passed, so whatever
    // the move of focus itself sets off is not blamed on leaving the box.
    const qsizetype beforeLeaving = refreshed.count();
    leave(box(QStringLiteral("ATTI2")));
    nextTurn();
    EXPECT_EQ(refreshed.count(), beforeLeaving);
    changes("attacker's stages", [&] {
        click(check(QStringLiteral("chkAttInc")));
        choose(drop(QStringLiteral("IncreaseSTK")), QStringLiteral("+2"));
    });
    changes("paralysis", [&] { click(option(QStringLiteral("optAtkStatus4"))); });
    // The current move is special, so the preset has to put effort into HP and special defence to
    // be sure to show in the numbers. The favourable nature that follows likewise depends on the
    // kind of move.
    changes("effort preset", [&] { choose(in<DropDown>(QStringLiteral("cboVersusEffort")), QStringLiteral("HP·特防")); });
    changes("nature option", [&] { click(in<OptionButton>(QStringLiteral("optVersusNature2"))); });
    changes("level", [&] { typeText(in<TextBox>(QStringLiteral("txtVersusLv")), QStringLiteral("50")); });

    // Hidden, it waits; shown again, it shows the current inputs.
    trigger(findAction(versus, QStringLiteral("menuClose")));
    // The table can still be read while the window is hidden, so both the count and the old rows
    // are kept to show that the new move leaves them alone until the window is opened again.
    const int count = int(refreshed.count());
    const QStringList hidden = table();
    pickMove(QStringLiteral("逆鳞"));
    nextTurn();
    EXPECT_EQ(refreshed.count(), count);
    open();
    // No turn is run between open() and this line: showing the window brings the table up to date
    // at once, and with a single refresh.
    EXPECT_EQ(refreshed.count(), count + 1);
    const QStringList shown = table();
    EXPECT_TRUE(shown != hidden);
    // A forced refresh must give the same table. If opening had shown stale or partly updated
    // numbers, the two would differ.
    versus->refresh();
    EXPECT_TRUE(table() == shown);

    // A manual move's power counts once its box is left.
    click(check(QStringLiteral("chkManualInput")));
    select(list(QStringLiteral("listManual")), 3);
    typeText(box(QStringLiteral("txtManual")), QStringLiteral("150"));
    nextTurn();
    changes("manual power left", [&] { leave(box(QStringLiteral("txtManual"))); });
}

// The table is computed again only when something it reads changed; new
// numbers keep the chosen row on its creature, and the caption says whose
// table it is.
TEST_F(Versus, ComputesAgainOnlyWhenWhatItReadsChangedAndKeepsTheChosenRow) {
    attackerWithMove(QStringLiteral("445"), QStringLiteral("逆鳞"));
    pickDefender(QStringLiteral("373"));
    FrmVersus* versus = open();
    nextTurn();
    // The level in the caption is that of the table's defenders, not the attacker's: it follows
    // txtVersusLv further down, where 50 replaces 100.
    EXPECT_EQ(versus->windowTitle(), QStringLiteral("对全体伤害计算 — Lv.100 烈咬陆鲨 逆鳞"));
    QSignalSpy refreshed(versus, &FrmVersus::refreshed);

    // 计算 with a move of one power, and the damage window's own defender.
    click(button(QStringLiteral("cmdCalc")));
    nextTurn();
    // Another defender, another defender level and the partly lost HP belong to the damage window
    // alone. None of them is read by the table, so even after a turn the count stays at 0.
    pickDefender(QStringLiteral("143"));
    typeText(box(QStringLiteral("txtDefLv")), QStringLiteral("5"));
    click(check(QStringLiteral("chkHpNotFull")));
    nextTurn();
    EXPECT_EQ(refreshed.count(), 0);

    activate(versus);
    const QModelIndex snorlax = grid()->model()->index(rowOf(143, QStringLiteral("厚脂肪")), 1);
    // A row outside the viewport has a rectangle outside it too, and a click at its centre would
    // not reach the row. Scrolling first makes visualRect() usable.
    grid()->scrollTo(snorlax);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(snorlax).center());
    const QString before = cell(grid()->currentIndex().row(), VersusColumn::Damage);
    typeText(in<TextBox>(QStringLiteral("txtVersusLv")), QStringLiteral("50"));
    nextTurn();
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(versus->windowTitle(), QStringLiteral("对全体伤害计算 — Lv.50 烈咬陆鲨 逆鳞"));
    // New damage numbers can reorder the rows, so the current row is asked for again and
    // identified by number and ability. The earlier index holds a plain position and is not used
    // after the refresh.
    const int current = grid()->currentIndex().row();
    EXPECT_EQ(cell(current, VersusColumn::Number), QStringLiteral("No.143"));
    EXPECT_EQ(cell(current, VersusColumn::Ability), QStringLiteral("厚脂肪"));
    EXPECT_NE(cell(current, VersusColumn::Damage), before);
    // selectedRows() names each fully selected row by its index in column 0. The comparison
    // therefore demands that exactly one whole row is selected and that it is the current one.
    EXPECT_EQ(grid()->selectionModel()->selectedRows(), QModelIndexList{grid()->model()->index(current, 0)});

    // A move whose power steps up with each 计算 changes the table each time.
    activate(window.get());
    // Picking the move gives the second refresh. The 计算 that follows raises the move's power,
    // which the table reads, and so causes a third, whereas 计算 with 逆鳞 above caused none.
    pickMove(QStringLiteral("冰球"));
    nextTurn();
    EXPECT_EQ(refreshed.count(), 2);
    const QStringList first = table();
    click(button(QStringLiteral("cmdCalc")));
    nextTurn();
    EXPECT_EQ(refreshed.count(), 3);
    EXPECT_TRUE(table() != first);

    // A refused level empties the table, and the caption then drops level, attacker and move,
    // since there is no table left to describe.
    typeText(in<TextBox>(QStringLiteral("txtVersusLv")), QStringLiteral("0"));
    nextTurn();
    EXPECT_EQ(versus->windowTitle(), QStringLiteral("对全体伤害计算"));
}

// A row chosen by a double click or by Enter becomes the damage window's
// defender with the table's level, effort and nature, and 计算 runs there:
// its report shows the row.
TEST_F(Versus, AChosenRowIsCalculatedInTheDamageWindow) {
    choose(drop(QStringLiteral("cboAtkPersona")), kAdamant);
    attackerWithMove(QStringLiteral("445"), QStringLiteral("地震"));
    FrmVersus* versus = open();
    typeText(in<TextBox>(QStringLiteral("txtVersusLv")), QStringLiteral("50"));
    choose(in<DropDown>(QStringLiteral("cboVersusEffort")), QStringLiteral("HP·物防"));
    click(in<OptionButton>(QStringLiteral("optVersusNature2")));
    nextTurn();
    ASSERT_EQ(rows(), 441);

    // Checks the defender panel that the choice filled in, then the report. The row is looked up
    // by creature and ability when the check runs. The ASSERT inside leaves only the lambda, so
    // the test goes on with the next row.
    auto expectCalculated = [&](int number, const QString& ability, const QString& abilityOption) {
        SCOPED_TRACE(QStringLiteral("No.%1 %2").arg(number).arg(ability).toStdString());
        const int r = rowOf(number, ability);
        EXPECT_TRUE(list(QStringLiteral("listDefMora"))
                        ->selectedText()
                        .startsWith(QStringLiteral("No.%1 ").arg(number, 3, 10, QLatin1Char('0'))));
        EXPECT_TRUE(option(abilityOption)->isSelected());
        EXPECT_EQ(text(QStringLiteral("txtDefLv")), QStringLiteral("50"));
        // The six boxes begin with HP, attack and defence, so the preset HP·物防 puts 255 at
        // positions 0 and 2. Individual values are 31 throughout, and the nature is the one that
        // raises defence because 地震 is a physical move.
        EXPECT_EQ(row(QStringLiteral("DEFE")), (QStringList{"255", "0", "255", "0", "0", "0"}));
        EXPECT_EQ(row(QStringLiteral("DEFI")), QStringList(6, QStringLiteral("31")));
        EXPECT_EQ(text(QStringLiteral("cboDefPersona")), kBold);
        EXPECT_EQ(cell(r, VersusColumn::Hp), text(QStringLiteral("DEFF0")));
        EXPECT_EQ(cell(r, VersusColumn::Defence), text(QStringLiteral("DEFF2")));
        const QStringList report = text(QStringLiteral("txtOutPut")).split(QStringLiteral("\r\n"));
        // A refused calculation leaves no six-line report; the remark is printed in that case
        // because it holds the reason. The check also guards the indices that
        // expectReportShowsRow() uses.
        ASSERT_EQ(report.size(), 6) << text(QStringLiteral("txtRemark")).toStdString();
        expectReportShowsRow(report, r);
    };

    activate(versus);
    const QModelIndex snorlax = grid()->model()->index(rowOf(143, QStringLiteral("厚脂肪")), 1);
    grid()->scrollTo(snorlax);
    // As the window system delivers a double click: press, release, double click, release.
    const QPoint at = grid()->visualRect(snorlax).center();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, at);
    expectCalculated(143, QStringLiteral("厚脂肪"), QStringLiteral("optDefAbi2"));

    // The versus window is made active again because the previous choice worked in the damage
    // window, and the key press below needs the focus in the table.
    activate(versus);
    const QModelIndex salamence = grid()->model()->index(rowOf(373, QStringLiteral("威吓")), 1);
    grid()->setCurrentIndex(salamence);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    expectCalculated(373, QStringLiteral("威吓"), QStringLiteral("optDefAbi1"));

    // Without a favourable nature the defender has none.
    click(in<OptionButton>(QStringLiteral("optVersusNature1")));
    nextTurn();
    // The nature option has changed the numbers and possibly the order, so the row is searched
    // again. Key_Enter is the keypad key; Key_Return was tried above, and both have to choose the
    // row.
    grid()->setCurrentIndex(grid()->model()->index(rowOf(373, QStringLiteral("威吓")), 1));
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Enter);
    EXPECT_EQ(drop(QStringLiteral("cboDefPersona"))->selectedIndex(), -1);
    // value(2) gives an empty string if the report is too short, so a refusal shows as a failed
    // comparison. section() keeps what stands before the two spaces: of "伤害范围：100～120  命中率：…" it
    // leaves "伤害范围：100～120".
    EXPECT_EQ(QStringLiteral("伤害范围：") + cell(rowOf(373, QStringLiteral("威吓")), VersusColumn::Damage),
              text(QStringLiteral("txtOutPut")).split(QStringLiteral("\r\n")).value(2).section(QStringLiteral("  "), 0, 0));
}

// The same steps in the damage window give the same report, remark and move
// state whether the versus window is open and refreshing or not.
TEST_F(Versus, TheDamageWindowIsTheSameWithTheVersusWindowOpen) {
    // Each run starts from a new damage window, which replaces the previous one together with its
    // versus window, so no state of the first run can reach the second. The spy is local to the
    // run and is gone before the next replacement.
    auto run = [this](bool withVersus, int* refreshes) {
        window = std::make_unique<FrmDamage>();
        EXPECT_TRUE(window->load());
        activate(window.get());
        std::unique_ptr<QSignalSpy> spy;
        if (withVersus) {
            // Opening the versus window makes it the active one. The damage window is activated
            // again so that both runs send their input to it under the same conditions.
            spy = std::make_unique<QSignalSpy>(open(), &FrmVersus::refreshed);
            activate(window.get());
        }
        QStringList seen;
        // A step acts, lets one turn pass so that a waiting refresh really runs, and only then
        // records report, remark and move state. Any trace that a refresh leaves in the damage
        // window would show up here.
        auto step = [&](const std::function<void()>& action) {
            action();
            nextTurn();
            const MoveState& m = window->moveState();
            seen << text(QStringLiteral("txtOutPut")) << text(QStringLiteral("txtRemark"))
                 << QStringLiteral("%1 %2 %3 %4 %5").arg(m.movePower).arg(m.moveAccuracy).arg(m.moveCounter)
                        .arg(m.moveMinHits).arg(m.moveMaxHits);
        };
        auto calc = [&] { click(button(QStringLiteral("cmdCalc"))); };
        step([&] { pickAttacker(QStringLiteral("143")); });
        step([&] { pickMove(QStringLiteral("冰球")); });
        step(calc);
        step([&] { pickDefender(QStringLiteral("445")); });
        // This runs the doubling move through its whole series and back to the start. Were the
        // versus window's calculations to advance the counter as well, the powers recorded with it
        // open would run ahead.
        for (int i = 0; i < 6; ++i)
            step(calc);  // 30, 60, 120, 240, 480, 30
        step([&] { pickMove(QStringLiteral("起死回生")); });
        step([&] { enter(QStringLiteral("ATTF0"), QStringLiteral("20")); });
        step(calc);
        step([&] { click(check(QStringLiteral("chkManualInput"))); });
        step([&] { select(list(QStringLiteral("listManual")), 3); });
        step(calc);
        if (spy)
            *refreshes = int(spy->count());
        return seen;
    };
    int refreshes = 0;
    const QStringList without = run(false, nullptr);
    const QStringList with = run(true, &refreshes);
    // The first check covers everything, including a different number of entries. The loop then
    // names the entries that differ; qMin() keeps it inside the shorter list.
    EXPECT_TRUE(with == without);
    for (qsizetype i = 0; i < qMin(with.size(), without.size()); ++i)
        EXPECT_EQ(with[i].toStdString(), without[i].toStdString()) << i;
    // Two equal runs prove little if the versus window never computed, so a minimum number of
    // refreshes is required.
    EXPECT_GE(refreshes, 10) << "the versus window followed the steps";
    // The recorded state reads power 480, accuracy 90, counter 0, hits 1 to 1. Finding it shows
    // that the series reached its highest step and that equality was not reached by nothing
    // happening.
    EXPECT_TRUE(without.contains(QStringLiteral("480 90 0 1 1")));  // the series went round
}

// For several attackers, moves, conditions and defender settings, sampled rows
// equal what the damage window's own 计算 shows for that defender set up by
// hand in its defender panel (from the competitive list, the ability chosen).
TEST_F(Versus, RowsEqualTheDamageWindowsOwnCalculation) {
    // The attacker function sets up the damage window; the remaining fields describe the
    // defenders. `special` must match the kind of the move, because it decides which nature counts
    // as favourable and which defence box is compared with the table.
    struct Scenario {
        const char* what;
        std::function<void()> attacker;
        QString level;
        QString effort;
        bool favourable;
        bool special;
    };
    const Scenario scenarios[] = {
        {"physical",
         [this] {
             choose(drop(QStringLiteral("cboAtkPersona")), kAdamant);
             pickAttacker(QStringLiteral("445"));
             choose(drop(QStringLiteral("cboCommonEffortAtk")), QStringLiteral("物攻·速度"));
             pickMove(QStringLiteral("逆鳞"));
         },
         QStringLiteral("100"), QStringLiteral("全零"), false, false},
        {"special in sunshine, level 50",
         [this] {
             enter(QStringLiteral("txtAtkLv"), QStringLiteral("50"));
             attackerWithMove(QStringLiteral("006"), QStringLiteral("喷射火焰"));
             click(option(QStringLiteral("optWSunny")));
         },
         QStringLiteral("50"), QStringLiteral("HP·特防"), true, true},
        {"variable power at low HP in rain",
         [this] {
             attackerWithMove(QStringLiteral("143"), QStringLiteral("起死回生"));
             enter(QStringLiteral("ATTF0"), QStringLiteral("30"));
             click(option(QStringLiteral("optWRainy")));
         },
         QStringLiteral("80"), QStringLiteral("平均"), true, false},
        {"never-miss electric, immune ground, sandstorm",
         [this] {
             attackerWithMove(QStringLiteral("026"), QStringLiteral("电击波"));
             click(option(QStringLiteral("optWSandy")));
         },
         QStringLiteral("100"), QStringLiteral("HP·物防"), false, true},
        {"ground move against flying and levitating, attack stage +2",
         [this] {
             attackerWithMove(QStringLiteral("445"), QStringLiteral("地震"));
             click(check(QStringLiteral("chkAttInc")));
             choose(drop(QStringLiteral("IncreaseATK")), QStringLiteral("+2"));
             click(option(QStringLiteral("optWSnowy")));
         },
         QStringLiteral("30"), QStringLiteral("物防·特防"), true, false},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // A new window for each scenario keeps weather, stages, level and nature of the previous
        // one from leaking in. The attacker functions capture only `this`, so they act on
        // whichever window is current when they are called.
        window = std::make_unique<FrmDamage>();
        ASSERT_TRUE(window->load());
        activate(window.get());
        s.attacker();
        open();
        typeText(in<TextBox>(QStringLiteral("txtVersusLv")), s.level);
        choose(in<DropDown>(QStringLiteral("cboVersusEffort")), s.effort);
        if (s.favourable)
            click(in<OptionButton>(QStringLiteral("optVersusNature2")));
        nextTurn();
        ASSERT_EQ(rows(), 441) << remark().toStdString();
        const QStringList before = table();

        // Fixed creatures (the fixed-HP one, a levitating one, both abilities
        // of one, a flying one, a huge-HP one) and the top, middle and bottom rows.
        std::vector<std::pair<int, QString>> samples = {
            {292, QStringLiteral("属性之盾")}, {94, QStringLiteral("浮游")}, {143, QStringLiteral("免疫")},
            {143, QStringLiteral("厚脂肪")},  {373, QStringLiteral("威吓")}, {242, QStringLiteral("天恩")}};
        // With 441 rows these are positions 0, 220 and 440. Their number and ability are stored
        // instead of the position, and upperValue() turns "No.094" back into 94.
        for (int r : {0, rows() / 2, rows() - 1})
            samples.emplace_back(int(upperValue(cell(r, VersusColumn::Number))), cell(r, VersusColumn::Ability));

        // From here the damage window's defender panel is set up by hand for each sample, with the
        // level, effort preset and nature that the versus window was given.
        activate(window.get());
        click(option(QStringLiteral("optDefUseful")));
        for (const auto& [number, ability] : samples) {
            SCOPED_TRACE(QStringLiteral("No.%1 %2").arg(number).arg(ability).toStdString());
            const int r = rowOf(number, ability);
            ASSERT_GE(r, 0);
            pickDefender(QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
            enter(QStringLiteral("txtDefLv"), s.level);
            choose(drop(QStringLiteral("cboCommonEffortDef")), s.effort);
            // The favourable nature raises the stat the move is aimed at: special defence for a
            // special move, defence otherwise.
            if (s.favourable)
                choose(drop(QStringLiteral("cboDefPersona")), s.special ? kCalm : kBold);
            // The second ability button is used if its caption is the wanted ability, else the
            // first. No.143 has 厚脂肪 on the second, so 免疫 falls to the first.
            click(option(text(QStringLiteral("optDefAbi2")) == ability ? QStringLiteral("optDefAbi2")
                                                                      : QStringLiteral("optDefAbi1")));
            click(button(QStringLiteral("cmdCalc")));
            // An empty remark means that 计算 accepted the input. Without this a report of another
            // sample could be compared by mistake.
            ASSERT_TRUE(text(QStringLiteral("txtRemark")).isEmpty()) << text(QStringLiteral("txtRemark")).toStdString();
            const QStringList report = text(QStringLiteral("txtOutPut")).split(QStringLiteral("\r\n"));
            ASSERT_EQ(report.size(), 6);
            expectReportShowsRow(report, r);
            EXPECT_EQ(cell(r, VersusColumn::Hp), text(QStringLiteral("DEFF0")));
            // The table has one defence column, which shows the stat that the move hits: special
            // defence for a special move, otherwise defence.
            const QString hitDefence = s.special ? QStringLiteral("DEFF4") : QStringLiteral("DEFF2");
            EXPECT_EQ(cell(r, VersusColumn::Defence), text(hitDefence));
        }
        // The turn gives a refresh caused by the samples the chance to run before the table is
        // compared with its state before them.
        nextTurn();
        EXPECT_TRUE(table() == before) << "the damage window's defender plays no part";
    }
}

// In the game's computation (the damage window's chkExact) the table
// follows: the attacker's item counts, its defenders hold nothing and take
// none of the damage window's defender side, and one more column says how
// many uses knock out. Sampled rows agree with the damage window's report of
// the game's computation for the same defender set up by hand.
TEST_F(Versus, InTheGamesComputationRowsAgreeWithTheDamageWindowsGameReport) {
    // An entry begins with the item's name and a space. Matching the space too keeps a name from
    // hitting a longer one that starts with the same characters. A missing item is reported as a
    // failure and nothing is chosen.
    auto chooseItem = [this](const QString& list, const QString& name) {
        DropDown* items = drop(list);
        for (int i = 0; i < items->entryCount(); ++i)
            if (items->itemText(i).startsWith(name + u' '))
                return choose(items, i);
        ADD_FAILURE() << "no item " << name.toStdString();
    };
    // Takes the number of columns from the model, so it includes the knock-out column that table()
    // leaves out.
    auto fullTable = [this] {
        QStringList lines;
        for (int r = 0; r < rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid()->model()->columnCount(); ++c)
                cells << cell(r, VersusColumn(c));
            lines << cells.join(u'|');
        }
        return lines;
    };
    click(check(QStringLiteral("chkExact")));
    choose(drop(QStringLiteral("cboAtkPersona")), kAdamant);
    pickAttacker(QStringLiteral("445"));
    choose(drop(QStringLiteral("cboCommonEffortAtk")), QStringLiteral("物攻·速度"));
    pickMove(QStringLiteral("逆鳞"));
    chooseItem(QStringLiteral("cboAtkItem"), QStringLiteral("讲究头带"));
    click(check(QStringLiteral("chkCrit")));
    click(option(QStringLiteral("optWSandy")));
    open();
    choose(in<DropDown>(QStringLiteral("cboVersusEffort")), QStringLiteral("HP·物防"));
    nextTurn();
    ASSERT_EQ(rows(), 441) << remark().toStdString();
    ASSERT_EQ(grid()->model()->columnCount(), kExactVersusColumnCount);
    EXPECT_EQ(grid()->model()->headerData(int(VersusColumn::KnockOuts), Qt::Horizontal).toString(),
              QStringLiteral("击倒"));
    const QStringList before = fullTable();

    // The damage window's defender side plays no part.
    activate(window.get());
    // Four settings of the defender's side are changed at once: a screen, an item, stealth rock
    // and three layers of spikes. If the table read any of them, some row would differ.
    click(check(QStringLiteral("chkReflect")));
    chooseItem(QStringLiteral("cboDefItem"), QStringLiteral("吃剩的东西"));
    click(check(QStringLiteral("chkStealthRock")));
    choose(drop(QStringLiteral("cboSpikes")), 3);
    nextTurn();
    EXPECT_TRUE(fullTable() == before);
    // Screen and entry hazards are switched off again, because the table's defenders have neither
    // and the reports below must describe the same situation. The item needs no undoing here:
    // picking a defender sets it back to 无, as the loop checks.
    click(check(QStringLiteral("chkReflect")));
    click(check(QStringLiteral("chkStealthRock")));
    choose(drop(QStringLiteral("cboSpikes")), 0);

    // A levitating one, both abilities of one, one whose armour stops the
    // critical hit, a rock type (no sandstorm damage), a huge-HP one, and the
    // top and bottom rows.
    std::vector<std::pair<int, QString>> samples = {
        {94, QStringLiteral("浮游")},     {143, QStringLiteral("免疫")},   {143, QStringLiteral("厚脂肪")},
        {91, QStringLiteral("硬壳盔甲")}, {248, QStringLiteral("扬沙")},   {242, QStringLiteral("天恩")}};
    for (int r : {0, rows() - 1})
        samples.emplace_back(int(upperValue(cell(r, VersusColumn::Number))), cell(r, VersusColumn::Ability));
    click(option(QStringLiteral("optDefUseful")));
    for (const auto& [number, ability] : samples) {
        SCOPED_TRACE(QStringLiteral("No.%1 %2").arg(number).arg(ability).toStdString());
        const int r = rowOf(number, ability);
        ASSERT_GE(r, 0);
        pickDefender(QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(text(QStringLiteral("cboDefItem")), QStringLiteral("无"));
        choose(drop(QStringLiteral("cboCommonEffortDef")), QStringLiteral("HP·物防"));
        click(option(text(QStringLiteral("optDefAbi2")) == ability ? QStringLiteral("optDefAbi2")
                                                                  : QStringLiteral("optDefAbi1")));
        click(button(QStringLiteral("cmdCalc")));
        ASSERT_TRUE(text(QStringLiteral("txtRemark")).isEmpty()) << text(QStringLiteral("txtRemark")).toStdString();
        const QStringList report = text(QStringLiteral("txtOutPut")).split(QStringLiteral("\r\n"));
        // The report of the game's computation is longer than the six lines of the original
        // formula. At least eight are needed, as the knock-out line is read at index 7.
        ASSERT_GE(report.size(), 8);
        expectReportShowsRow(report, r);
        EXPECT_EQ(QStringLiteral("击倒：") + cell(r, VersusColumn::KnockOuts), report[7]);
        EXPECT_EQ(cell(r, VersusColumn::Hp), text(QStringLiteral("DEFF0")));
    }
}

// "击倒" orders by the number of uses, then the chance: a first click shows
// the fewest uses first. The column goes when the damage window goes back to
// the original formula, and the order with it.
TEST_F(Versus, TheKnockOutColumnSortsAndGoesWithTheSwitch) {
    // "确定2发" 2, "乱数2发（40.0%…）" 2.3, "10发以上" 10, "无效" 11.
    auto key = [](const QString& text) {
        // A move without effect gets 11, above the 10 for ten uses or more, so such rows come last
        // when the fewest uses stand first.
        if (text == QStringLiteral("无效"))
            return 11.0;
        if (text.startsWith(QStringLiteral("10发以上")))
            return 10.0;
        // The groups are the kind of knock-out, the one-digit number of uses and an optional
        // percentage. The percentage is missing in "确定2发", for which 100 is used in its place.
        static const QRegularExpression line(QStringLiteral("^(确定|乱数)(\\d)发(?:（([\\d.]+)%)?"));
        const QRegularExpressionMatch m = line.match(text);
        EXPECT_TRUE(m.hasMatch()) << text.toStdString();
        const double percent = m.captured(1) == QStringLiteral("确定") ? 100 : m.captured(3).toDouble();
        // A lower chance raises the key, but by no more than 100 / 200 = 0.5. So 2 uses at 40%
        // give 2 + 60 / 200 = 2.3, behind a sure 2 and still ahead of any 3.
        return m.captured(2).toDouble() + (100 - percent) / 200;
    };
    // Collects the keys in shown order, from the top row down, so that a sorted column means a
    // sorted vector.
    auto keys = [&] {
        std::vector<double> k;
        for (const QString& text : column(VersusColumn::KnockOuts))
            k.push_back(key(text));
        return k;
    };
    click(check(QStringLiteral("chkExact")));
    attackerWithMove(QStringLiteral("445"), QStringLiteral("地震"));
    open();
    ASSERT_EQ(rows(), 441);
    clickHeader(VersusColumn::KnockOuts);
    std::vector<double> k = keys();
    // is_sorted() accepts equal neighbours, which are common here. After the second click the same
    // test runs over the reversed vector, because the order must then be descending.
    EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
    EXPECT_EQ(k.back(), 11.0) << "地震 does nothing to a flying one";
    clickHeader(VersusColumn::KnockOuts);
    k = keys();
    EXPECT_TRUE(std::is_sorted(k.rbegin(), k.rend()));

    click(in<QAbstractButton>(QStringLiteral("cmdVersusCopy")));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("编号\t精灵\t属性\t特性\tHP\t防御\t伤害范围\t最大HP%\t秒杀几率\t命中率\t击倒\r\n")));

    activate(window.get());
    // The second click on the box unticks it. The column by which the table was sorted disappears
    // on the next turn, so the table has to fall back to a column that still exists.
    click(check(QStringLiteral("chkExact")));
    nextTurn();
    EXPECT_EQ(grid()->model()->columnCount(), kVersusColumnCount);
    // The fallback is the order a new window starts with, the share of maximum HP from the highest
    // down. The loop checks the rows themselves, since the header's indicator alone would not
    // prove that they were sorted again.
    EXPECT_EQ(grid()->horizontalHeader()->sortIndicatorSection(), int(VersusColumn::MaxHpShare));
    const QStringList shares = column(VersusColumn::MaxHpShare);
    for (qsizetype i = 1; i < shares.size(); ++i)
        ASSERT_GE(upperValue(shares[i - 1]), upperValue(shares[i])) << i;
}

TEST_F(Versus, SortsByEachColumnFromItsHeader) {
    attackerWithMove(QStringLiteral("445"), QStringLiteral("地震"));
    open();
    // Compares each row with the one before it by what the cells show. The ASSERTs leave only this
    // lambda, so a column that fails does not keep the others from being tried.
    auto expectOrdered = [&](VersusColumn c, bool descending, const char* what) {
        const QStringList texts = column(c);
        ASSERT_EQ(texts.size(), 441) << what;
        // Text columns are expected in the order of the Chinese locale, not by character code;
        // 厚脂肪, for example, stands before 免疫.
        const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
        for (qsizetype i = 1; i < texts.size(); ++i) {
            // `order` is -1, 0 or 1 for numbers, like a collator's result: the inner comparison
            // yields a bool that becomes 1 or 0. Ranges count by their upper end, so "300～360"
            // stands below "290～370".
            const int order = isNumericVersusColumn(c)
                                  ? (upperValue(texts[i - 1]) < upperValue(texts[i])
                                         ? -1
                                         : upperValue(texts[i]) < upperValue(texts[i - 1]))
                                  : collator.compare(texts[i - 1], texts[i]);
            // Equal neighbours pass in both directions, because many rows share a value, such as a
            // hit chance or a type.
            ASSERT_TRUE(descending ? order >= 0 : order <= 0)
                << what << " column " << int(c) << " at " << i << ": " << texts[i - 1].toStdString() << " then "
                << texts[i].toStdString();
        }
    };
    expectOrdered(VersusColumn::MaxHpShare, true, "default");
    EXPECT_EQ(cell(0, VersusColumn::MaxHpShare).isEmpty(), false);

    for (int c = 0; c < kVersusColumnCount; ++c) {
        // Each column is clicked twice before the next one has its turn, so the first click comes
        // while another column leads the order and must start from that column's own first
        // direction. The second click reverses it.
        const auto column = VersusColumn(c);
        const bool numeric = isNumericVersusColumn(column);
        clickHeader(column);
        expectOrdered(column, numeric, "first click");  // numbers highest first, names from the start
        clickHeader(column);
        expectOrdered(column, !numeric, "second click");
    }
}

TEST_F(Versus, FiltersAndCountsTheRowsShown) {
    attackerWithMove(QStringLiteral("445"), QStringLiteral("地震"));
    open();
    // The expected counts are taken from the cells. A knock-out chance of 100％ is sure and one of
    // 0％ impossible; the rest are possible: with 50 sure and 300 impossible rows, 441 - 50 - 300 =
    // 91. Rows without effect are counted by a damage of "0～0".
    EXPECT_EQ(summary(), QStringLiteral("一击必杀：%1  可能一击：%2  无效：%3  共 441 行")
                             .arg(column(VersusColumn::KnockOut).count(QStringLiteral("100％")))
                             .arg(441 - column(VersusColumn::KnockOut).count(QStringLiteral("100％")) -
                                  column(VersusColumn::KnockOut).count(QStringLiteral("0％")))
                             .arg(column(VersusColumn::Damage).count(QStringLiteral("0～0"))));

    TextBox* filter = in<TextBox>(QStringLiteral("txtVersusFilter"));
    typeText(filter, QStringLiteral("卡比兽"));
    EXPECT_EQ(column(VersusColumn::Ability), (QStringList{QStringLiteral("免疫"), QStringLiteral("厚脂肪")}));

    typeText(filter, QStringLiteral("浮游"));  // levitating: ground moves do nothing
    // The minimum keeps the loop from passing on an empty table. Unlike No.143 above, the filter
    // text here is an ability, so one filter searches several columns.
    EXPECT_GT(rows(), 5);
    for (const QString& range : column(VersusColumn::Damage))
        EXPECT_EQ(range, QStringLiteral("0～0"));
    // One arg() call replaces both places marked %1, so the number of rows without effect and the
    // total are the same value here.
    EXPECT_EQ(summary(), QStringLiteral("一击必杀：0  可能一击：0  无效：%1  共 %1 行").arg(rows()));

    // Each shown row has the type exactly once, so joining the column and counting the word has to
    // give the number of rows.
    typeText(filter, QStringLiteral("飞行"));  // flying types too
    EXPECT_TRUE(column(VersusColumn::Types).join(QString()).count(QStringLiteral("飞行")) == rows());

    typeText(filter, QStringLiteral("292"));
    EXPECT_EQ(column(VersusColumn::Name), QStringList{QStringLiteral("鬼蝉")});
    // The cell shows "No.094", so the filter also has to accept the number without its leading
    // zero.
    typeText(filter, QStringLiteral("No.94"));
    EXPECT_EQ(column(VersusColumn::Name), QStringList{QStringLiteral("耿鬼")});
    EXPECT_EQ(summary(), QStringLiteral("一击必杀：0  可能一击：0  无效：1  共 1 行"));

    // A refresh keeps the filter.
    pickMove(QStringLiteral("暗影球"));
    // The row is still the filtered one after the new move, and its damage is no longer "0～0". The
    // second fact shows that the table was really computed again and not just left standing.
    nextTurn();
    EXPECT_EQ(column(VersusColumn::Name), QStringList{QStringLiteral("耿鬼")});
    EXPECT_NE(cell(0, VersusColumn::Damage), QStringLiteral("0～0"));

    typeText(filter, QString());
    EXPECT_EQ(rows(), 441);
}

TEST_F(Versus, CopiesAndExportsTheRowsShown) {
    attackerWithMove(QStringLiteral("445"), QStringLiteral("地震"));
    open();
    typeText(in<TextBox>(QStringLiteral("txtVersusFilter")), QStringLiteral("143"));
    clickHeader(VersusColumn::Ability);  // 厚脂肪 (hou) before 免疫 (mian)
    const QString header = QStringLiteral("编号\t精灵\t属性\t特性\tHP\t防御\t伤害范围\t最大HP%\t秒杀几率\t命中率\r\n");
    QStringList lines;
    for (int r = 0; r < rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < kVersusColumnCount; ++c)
            cells << cell(r, VersusColumn(c));
        // Builds the expected lines from the cells before the copy, so the clipboard is checked
        // against the filtered rows in their sorted order. Every line ends in CR LF, the last one
        // too.
        lines << cells.join(u'\t') + QStringLiteral("\r\n");
    }
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("No.143\t卡比兽\t普通\t厚脂肪\t")));

    click(in<QAbstractButton>(QStringLiteral("cmdVersusCopy")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), header + lines.join(QString()));

    QTemporaryDir dir;
    QString suggested;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    // The hook takes the place of the save dialog: it receives the suggested path, and what it
    // returns counts as the user's choice. Both captured variables must outlive the click below.
    setSaveFileNameHook([&](const QString& s) {
        suggested = s;
        return path;
    });
    click(in<QAbstractButton>(QStringLiteral("cmdVersusExport")));
    // The suggestion lies in the current directory and names the attacker, the move and the level
    // of the table's defenders.
    EXPECT_EQ(suggested, QDir::current().filePath(QStringLiteral("对全体伤害表_烈咬陆鲨_地震_Lv100.csv")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The texts as shown, then the numbers they show: damage, share of the
    // maximum HP, knock-out chance and hit chance ("∞" gives none).
    QString csv = header.chopped(2).replace(u'\t', u',') + QStringLiteral(",最小伤害,最大伤害,最小HP%,最大HP%,秒杀几率%,命中率%\r\n");
    // The expected file repeats the ten texts and adds six bare numbers to each row. The header
    // line above drops its CR LF with chopped(2) so that the extra captions can follow on the same
    // line.
    for (int r = 0; r < rows(); ++r) {
        QStringList fields;
        for (int c = 0; c < kVersusColumnCount; ++c)
            fields << cell(r, VersusColumn(c));
        // Each range becomes two fields: "393～462" gives 393 and 462. The percent sign goes first
        // so that only digits and the decimal point remain.
        for (VersusColumn c : {VersusColumn::Damage, VersusColumn::MaxHpShare})
            fields << cell(r, c).remove(u'％').split(u'～');
        fields << cell(r, VersusColumn::KnockOut).remove(u'％');
        const QString hit = cell(r, VersusColumn::Hit);
        // A move that cannot miss has no number to give. The field is left empty but not omitted,
        // so the row keeps its count of columns.
        fields << (hit == u"∞" ? QString() : hit.trimmed().remove(u'％'));
        csv += fields.join(u',') + QStringLiteral("\r\n");
    }
    // Compares the raw bytes. The file begins with the UTF-8 byte order mark, by which spreadsheet
    // programs recognise the encoding of the Chinese texts.
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8());

    // Cancelling the dialog writes nothing.
    setSaveFileNameHook([](const QString&) { return QString(); });
    // An empty path from the hook means that the dialog was cancelled. That is no error, so there
    // must be no message, and the folder holds only the file of the first export.
    MessageCatcher messages;
    click(in<QAbstractButton>(QStringLiteral("cmdVersusExport")));
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("table.csv")});
}

// A write that fails (a folder that does not exist; a file-size limit, as a
// full disk would) says which file and why, and keeps the earlier file.
TEST_F(Versus, AnUnwritableTargetGivesAMessageAndKeepsTheEarlierFile) {
    attackerWithMove(QStringLiteral("445"), QStringLiteral("地震"));
    open();
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such folder/table.csv"));
    setSaveFileNameHook([&](const QString&) { return missing; });
    // The catcher stays in place for the rest of the test, so the message of the second failure is
    // found at index 1.
    MessageCatcher messages;
    click(in<QAbstractButton>(QStringLiteral("cmdVersusExport")));
    ASSERT_EQ(messages.messages.size(), 1);
    const QString prefix = QStringLiteral("无法写入文件“%1”：").arg(QDir::toNativeSeparators(missing));
    EXPECT_TRUE(messages.messages[0].startsWith(prefix)) << messages.messages[0].toStdString();
    // The reason after the colon comes in words that may differ between systems, so only its
    // presence is checked.
    EXPECT_GT(messages.messages[0].size(), prefix.size());

    const QString path = dir.filePath(QStringLiteral("table.csv"));
    {
        // The inner block closes the file, which flushes it, before the export tries to replace
        // it.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier table\r\n");
    }
    setSaveFileNameHook([&](const QString&) { return path; });
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The limit holds for the whole process, and the default action of SIGXFSZ would end the test
    // program. With the signal ignored, a write beyond the limit fails with an error that the
    // export can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without special rights. With 4096 bytes allowed, the write breaks off partway through the
    // table.
    small.rlim_cur = 4096;  // the table is some 30 kB
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    click(in<QAbstractButton>(QStringLiteral("cmdVersusExport")));
    // Limit and signal handling are put back before the checks, because a failing ASSERT would
    // leave the function and the small limit would then hit whatever the process writes next.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_TRUE(messages.messages[1].startsWith(QStringLiteral("无法写入文件“%1”：").arg(QDir::toNativeSeparators(path))))
        << messages.messages[1].toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier table\r\n"));
    // Hidden files are listed as well, so that a temporary file left behind by the failed write
    // would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("table.csv")});
}

// The cells' own painting (prepared texts, the grid drawn by the cells): what
// the window shows after repeated paints is what drawing afresh gives (a grab
// draws afresh), with plain, alternate and selected rows.
TEST_F(Versus, CellsPaintedAgainShowWhatDrawingAfreshGives) {
    attackerWithMove(QStringLiteral("445"), QStringLiteral("地震"));
    FrmVersus* versus = open();
    // Row 2 is selected so that the comparison covers a selected row next to plain and alternate
    // ones.
    grid()->selectRow(2);
    nextTurn();
    QWidget* viewport = grid()->viewport();
    // repaint() draws at once, without waiting for the event loop, so both paints are finished
    // when the backing store is read.
    versus->repaint();
    versus->repaint();  // painted again over what the first paint drew
    // The cast works where the platform paints into a QImage. Elsewhere it gives null, and the
    // ASSERT stops the test before the pointer is used.
    auto* shown = dynamic_cast<QImage*>(versus->backingStore()->paintDevice());
    ASSERT_TRUE(shown);
    // The backing store covers the whole window, so the viewport's origin is mapped to window
    // coordinates to cut out just the table.
    const QImage onScreen = shown->copy(QRect(viewport->mapTo(versus, QPoint()), viewport->size()));
    // The grab is converted to the format of the stored image first, so that a difference in pixel
    // format alone does not count as a difference in the picture.
    EXPECT_EQ(onScreen, viewport->grab().toImage().convertToFormat(onScreen.format()));
}

// Tab goes through the settings in reading order, then the filter, the
// commands and the table.
TEST_F(Versus, TabGoesInReadingOrder) {
    pickAttacker(QStringLiteral("445"));
    pickMove(QStringLiteral("地震"));
    open();
    nextTurn();
    // The list holds optVersusNature1 but not optVersusNature2: the two options form one tab stop,
    // entered at the selected button.
    EXPECT_EQ(tabOrderFrom(in(QStringLiteral("txtVersusLv"))),
              (QStringList{QStringLiteral("txtVersusLv"), QStringLiteral("cboVersusEffort"),
                           QStringLiteral("optVersusNature1"), QStringLiteral("txtVersusFilter"),
                           QStringLiteral("cmdVersusCopy"), QStringLiteral("cmdVersusExport"),
                           QStringLiteral("gridVersus")}));
}

}  // namespace
}  // namespace ts::test
