// Move selection: table switch, filters, search, pick; manual move entry.

#include "damage_window_fixture.h"

namespace ts::test {
namespace {

using Moves = DamageWindow;

// Follows a move from the list into MoveState, whether it is picked, found by search or entered by
// hand. Filters, search and the table switch refill the list, and each drops the filter set before
// it. A pick then fills the state and the description, which outlive the list entry they came
// from. Manual entry writes to the same state from its own controls. StatementLog shows which
// table a step reads, so it has to exist before that step.
TEST_F(Moves, FiltersNeverCombineAndTheTableSwitchKeepsTheDescription) {
    ListBox* moves = list(QStringLiteral("listAtkSkill"));
    DropDown* power = drop(QStringLiteral("cboPower"));
    DropDown* type = drop(QStringLiteral("cboProperty"));
    DropDown* accuracy = drop(QStringLiteral("cboAccuracy"));

    StatementLog log;
    choose(power, QStringLiteral("可变"));
    EXPECT_EQ(moves->entryCount(), 32);
    // The entry 可变 is stored as the number 9999, so the filter compares with that and not with the
    // text. The accuracy entry 必中 works the same way below.
    EXPECT_TRUE(log.statements.contains(QStringLiteral("SELECT * FROM statTSSkillPowerful WHERE 威力 = 9999")));
    choose(power, QStringLiteral("120"));
    EXPECT_EQ(moves->entryCount(), 23);
    choose(power, QStringLiteral("0"));
    // The table used at load holds no move of power 0, so this filter leaves the list empty until
    // chkIncludePowerless switches tables.
    EXPECT_EQ(moves->entryCount(), 0);

    choose(type, QStringLiteral("龙"));
    // A new filter resets the previous one instead of narrowing it; the 10 entries are the moves
    // of this type at any power.
    EXPECT_EQ(power->selectedIndex(), -1);
    EXPECT_EQ(moves->entryCount(), 10);
    choose(accuracy, QStringLiteral("必中"));
    EXPECT_EQ(type->selectedIndex(), -1);
    EXPECT_EQ(moves->entryCount(), 12);
    EXPECT_TRUE(log.statements.contains(QStringLiteral("SELECT * FROM statTSSkillPowerful WHERE 命中 = 9999")));

    choose(accuracy, QStringLiteral("全部"));
    EXPECT_EQ(moves->entryCount(), 297);
    pickMove(QStringLiteral("逆鳞"));
    const QString description = text(QStringLiteral("lblSkillExp"));
    EXPECT_FALSE(description.isEmpty());

    choose(power, QStringLiteral("0"));
    EXPECT_TRUE(text(QStringLiteral("lblSkillExp")).isEmpty());  // a filter empties the description
    click(check(QStringLiteral("chkIncludePowerless")));
    // The full table is listed whole: the power filter chosen just before is dropped with the
    // switch.
    EXPECT_EQ(moves->entryCount(), 467);
    EXPECT_EQ(power->selectedIndex(), -1);
    choose(power, QStringLiteral("0"));
    // The moves the smaller table leaves out: 467 - 297 = 170.
    EXPECT_EQ(moves->entryCount(), 170);
    pickMove(QStringLiteral("剑舞"));
    const QString status = text(QStringLiteral("lblSkillExp"));
    click(check(QStringLiteral("chkIncludePowerless")));
    EXPECT_EQ(moves->entryCount(), 297);
    EXPECT_EQ(power->selectedIndex(), -1);
    // 剑舞 is no longer in the list after switching back, yet its description and state stay. Only a
    // filter empties the description.
    EXPECT_EQ(text(QStringLiteral("lblSkillExp")), status);
    EXPECT_EQ(window->moveState().moveCategory, QStringLiteral("变化"));
}

TEST_F(Moves, SearchFindsChineseJapaneseAndEnglishNamesAsData) {
    ListBox* moves = list(QStringLiteral("listAtkSkill"));
    QAbstractButton* go = button(QStringLiteral("cmdSearchSkill"));
    // Set a filter first, so that the check after the search can show that searching drops it.
    choose(drop(QStringLiteral("cboProperty")), QStringLiteral("火焰"));

    input(QStringLiteral("txtSearchSkill"), QStringLiteral("拳"));
    click(go);
    EXPECT_EQ(moves->entryCount(), 14);
    EXPECT_EQ(drop(QStringLiteral("cboProperty"))->selectedIndex(), -1);
    input(QStringLiteral("txtSearchSkill"), QStringLiteral("パンチ"));
    click(go);
    EXPECT_EQ(moves->entryCount(), 13);
    typeText(box(QStringLiteral("txtSearchSkill")), QStringLiteral("punch"));
    click(go);
    EXPECT_EQ(moves->entryCount(), 13);
    // Search text is matched literally. As a pattern, "%" or "_" would match nearly any name, and
    // a quote would end a string in the statement; here each simply finds nothing.
    for (const QString& odd : {QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("x' OR 1=1 --")}) {
        typeText(box(QStringLiteral("txtSearchSkill")), odd);
        click(go);
        EXPECT_EQ(moves->entryCount(), 0) << odd.toStdString();
    }
    typeText(box(QStringLiteral("txtSearchSkill")), QString());
    click(go);
    EXPECT_EQ(moves->entryCount(), 297);
}

// Return runs the search like the button does. When exactly one move is found it is also picked,
// so the state is filled without a click in the list.
TEST_F(Moves, EnterSearchesAndPicksALoneResult) {
    input(QStringLiteral("txtSearchSkill"), QStringLiteral("逆鳞"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(list(QStringLiteral("listAtkSkill"))->entryCount(), 1);
    EXPECT_EQ(window->moveState().moveName, QStringLiteral("逆鳞"));
    EXPECT_TRUE(text(QStringLiteral("txtRemark")).isEmpty());
}

TEST_F(Moves, PickLoadsTheMoveFromTheFullTableWithItsDescription) {
    StatementLog log;
    pickMove(QStringLiteral("觉醒力量"));
    ASSERT_GE(log.statements.size(), 2);
    // Though the list was filled from the smaller table, the pick reads the full one. The
    // comparison is exact, including the space at the end.
    EXPECT_EQ(log.statements[0], QStringLiteral("SELECT * FROM statTSSkill "));
    EXPECT_EQ(text(QStringLiteral("lblSkillExp")),
              QStringLiteral("威力：可变  命中：100  PP值：15\r\n属性和威力由个体值决定"));
    const MoveState& m = window->moveState();
    // The state keeps the raw 9999 while the description shows 可变, so code that reads movePower
    // has to treat 9999 as a marker and not as a power.
    EXPECT_EQ(m.movePower, 9999);
    EXPECT_EQ(m.moveAccuracy, 100);
    EXPECT_EQ(m.moveType, QStringLiteral("普通"));
    EXPECT_EQ(m.moveCategory, QStringLiteral("特殊"));
    EXPECT_EQ(m.moveName, QStringLiteral("觉醒力量"));

    pickMove(QStringLiteral("连续拳击"));
    // m still refers to the window's own state, so it shows the second pick without being fetched
    // again.
    EXPECT_EQ(m.moveMinHits, 2);
    EXPECT_EQ(m.moveMaxHits, 5);
    EXPECT_EQ(m.movePower, 18);
    EXPECT_EQ(text(QStringLiteral("lblSkillExp")), QStringLiteral("威力：18  命中：85  PP值：15\r\n连续攻击2至5次"));
}

TEST_F(Moves, ManualEntryTakesTheFrameAndCommitsOnFocusLoss) {
    pickMove(QStringLiteral("逆鳞"));
    click(check(QStringLiteral("chkManualInput")));
    EXPECT_FALSE(get(QStringLiteral("frmChoose"))->isVisibleTo(window.get()));
    EXPECT_TRUE(get(QStringLiteral("frmManual"))->isVisibleTo(window.get()));
    EXPECT_TRUE(get(QStringLiteral("frmManual"))->isEnabled());
    const MoveState& m = window->moveState();
    // Ticking the box replaces the picked move at once, before anything is typed; a single hit and
    // accuracy 100 are the starting values.
    EXPECT_EQ(m.movePower, 0);
    EXPECT_EQ(m.moveAccuracy, 100);
    EXPECT_EQ(m.moveType, QString());
    EXPECT_EQ(m.moveCategory, QStringLiteral("物理"));
    EXPECT_EQ(m.moveName, QStringLiteral("手动"));
    EXPECT_EQ(m.moveEffect, QStringLiteral("手动"));
    EXPECT_EQ(m.moveMinHits, 1);
    EXPECT_EQ(m.moveMaxHits, 1);

    // Fractions are rounded down, not cut off: 75.9 gives 75, and -1.5 below gives -2 where
    // cutting off would give -1. The box shows the stored number afterwards.
    enter(QStringLiteral("txtManual"), QStringLiteral("75.9"));
    EXPECT_EQ(text(QStringLiteral("txtManual")), QStringLiteral("75"));
    EXPECT_EQ(m.movePower, 75);
    enter(QStringLiteral("txtManualAcc"), QStringLiteral("-1.5"));
    EXPECT_EQ(text(QStringLiteral("txtManualAcc")), QStringLiteral("-2"));
    EXPECT_EQ(m.moveAccuracy, -2);
    enter(QStringLiteral("txtManualMax"), QStringLiteral("9e9"));  // beyond 16 bits: saturates
    EXPECT_EQ(m.moveMaxHits, 32767);
    enter(QStringLiteral("txtManualMin"), QStringLiteral("2"));
    EXPECT_EQ(m.moveMinHits, 2);
    select(list(QStringLiteral("listManual")), QStringLiteral("水"));
    EXPECT_EQ(m.moveType, QStringLiteral("水"));
    click(option(QStringLiteral("optManual2")));
    EXPECT_EQ(m.moveCategory, QStringLiteral("特殊"));

    // Leaving manual entry clears the list selection and keeps the state; the
    // manual texts come back when it is ticked again.
    click(check(QStringLiteral("chkManualInput")));
    EXPECT_TRUE(get(QStringLiteral("frmChoose"))->isVisibleTo(window.get()));
    // The list comes back without a selection because the state still holds the manual move and
    // not a listed one.
    EXPECT_EQ(list(QStringLiteral("listAtkSkill"))->selectedIndex(), -1);
    EXPECT_EQ(m.moveName, QStringLiteral("手动"));
    click(check(QStringLiteral("chkManualInput")));
    EXPECT_EQ(m.movePower, 75);
    EXPECT_EQ(m.moveType, QStringLiteral("水"));
    EXPECT_EQ(m.moveCategory, QStringLiteral("特殊"));
}

}  // namespace
}  // namespace ts::test
