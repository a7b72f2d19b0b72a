// The damage calculator after its load, its fixed lists, clearing and enabling
// a side, and the menu command that hides it.

#include "damage/fixedlists.h"
#include "damage_window_fixture.h"

#include <QMenuBar>

namespace ts::test {
namespace {

using Load = DamageWindow;

// Checks the damage window by control name: what it shows straight after loading, and what
// survives clearing a side, unknown reset selectors and hiding. The first tests only read the
// loaded window, so their expectations are the starting point the later ones build on. Those pick
// creatures and a move first, because a side's stat boxes open only once it has a creature.
// GoogleTest makes a new fixture object for each test, so a test that needs a creature picks it
// itself. Counts and entry texts are compared exactly, so a change in the game data shows up here
// too.
TEST_F(Load, EveryStatControlStartsAtItsDesignState) {
    for (const QString& side : {QStringLiteral("ATT"), QStringLiteral("DEF")}) {
        // Six individual values of 31 add up to 186. The totals already agree with the rows below
        // although no creature has been picked.
        EXPECT_EQ(text(side + QStringLiteral("ITotal")), QStringLiteral("186"));
        EXPECT_EQ(text(side + QStringLiteral("ETotal")), QStringLiteral("0"));
        EXPECT_EQ(text(side + QStringLiteral("RTotal")), QStringLiteral("0"));
        EXPECT_EQ(baseRow(side + QStringLiteral("R")), QStringList(6, QStringLiteral("--")));
        EXPECT_EQ(row(side + QStringLiteral("I")), QStringList(6, QStringLiteral("31")));
        EXPECT_EQ(row(side + QStringLiteral("E")), QStringList(6, QStringLiteral("0")));
        EXPECT_EQ(row(side + QStringLiteral("F")), QStringList(6, QStringLiteral("--")));
        // The boxes hold values at load but take no typing; picking a creature is what enables
        // them, as the swap test shows for ATTI0.
        for (const QString& prefix : {QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("F")})
            for (int k = 0; k < 6; ++k)
                EXPECT_FALSE(box(side + prefix + QString::number(k))->isEnabled()) << (side + prefix).toStdString() << k;
    }
    EXPECT_EQ(text(QStringLiteral("txtAtkLv")), QStringLiteral("100"));
    EXPECT_EQ(text(QStringLiteral("txtDefLv")), QStringLiteral("100"));

    // These wait for something else first: the status frames and refresh buttons for a creature,
    // cmdSwitch for two creatures, the multiplier boxes and stage lists for their check box.
    for (const char* name : {"cboCommonEffortAtk", "cboCommonEffortDef", "cmdRefreshAtk", "cmdRefreshDef", "frmAtkAbi",
                             "frmDefAbi", "frmAtkStatus", "frmDefStatus", "txtAtkAdd", "txtAccAdd", "txtHpNotFull",
                             "IncreaseATK", "IncreaseSTK", "IncreaseACC", "IncreaseDEF", "IncreaseSDF", "IncreaseDGE",
                             "cmdSwitch", "optAttAbi1", "optAttAbi2", "optDefAbi1", "optDefAbi2"})
        EXPECT_FALSE(get(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"frameAtk1", "Frame8", "Frame3", "Frame9", "frmChoose", "cmdCalc", "cboHiddenPower",
                             "chkAtkAdd", "chkIgnoreAtt", "chkManualInput"})
        EXPECT_TRUE(get(QString::fromLatin1(name))->isEnabled()) << name;
    // isVisibleTo() asks whether the frame would show if the window did, so the answer depends on
    // the frame's own hiding and not on whether the window is on screen.
    EXPECT_FALSE(get(QStringLiteral("frmManual"))->isVisibleTo(window.get()));
    EXPECT_FALSE(get(QStringLiteral("frmManual"))->isEnabled());
    EXPECT_TRUE(get(QStringLiteral("frmChoose"))->isVisibleTo(window.get()));

    EXPECT_TRUE(option(QStringLiteral("optAtkAll"))->isSelected());
    EXPECT_TRUE(option(QStringLiteral("optWNormal"))->isSelected());
    EXPECT_TRUE(option(QStringLiteral("optAtkStatus1"))->isSelected());
    EXPECT_TRUE(option(QStringLiteral("optManual1"))->isSelected());
    EXPECT_EQ(text(QStringLiteral("optAttAbi1")), QStringLiteral("特性1"));
    EXPECT_EQ(text(QStringLiteral("optAttAbi2")), QStringLiteral("特性2"));
    // The status boxes that never act on their side stay disabled.
    EXPECT_FALSE(ownEnabled(get(QStringLiteral("chkAtkStatus7"))));
    EXPECT_TRUE(ownEnabled(get(QStringLiteral("chkAtkStatus5"))));
    EXPECT_FALSE(ownEnabled(get(QStringLiteral("chkDefStatus6"))));
    EXPECT_TRUE(ownEnabled(get(QStringLiteral("chkDefStatus10"))));

    EXPECT_EQ(text(QStringLiteral("txtAtkAdd")), QStringLiteral("1.0"));
    EXPECT_EQ(text(QStringLiteral("txtHpNotFull")), QStringLiteral("100"));
    EXPECT_EQ(text(QStringLiteral("txtManualAcc")), QStringLiteral("100"));
    EXPECT_EQ(box(QStringLiteral("txtSearchAtkMora"))->maxTypedLength(), 20);
    EXPECT_EQ(box(QStringLiteral("ATTF2"))->maxTypedLength(), 4);
    EXPECT_EQ(box(QStringLiteral("txtManual"))->maxTypedLength(), 10);
    EXPECT_TRUE(text(QStringLiteral("txtOutPut")).isEmpty());
    EXPECT_TRUE(text(QStringLiteral("txtRemark")).isEmpty());
}

// Filling a list must not pick an entry: index -1 means no choice, while 0 would already be a real
// creature, filter or nature.
TEST_F(Load, ListsAreFilledWithoutASelection) {
    EXPECT_EQ(list(QStringLiteral("listAtkMora"))->entryCount(), 505);
    EXPECT_EQ(list(QStringLiteral("listDefMora"))->entryCount(), 505);
    EXPECT_EQ(list(QStringLiteral("listAtkMora"))->entryText(0), QStringLiteral("No.001 妙蛙种子  フシギダネ  草+毒"));
    // 297 counts only the moves of the table used at load; ticking chkIncludePowerless raises it
    // to 467, as the move tests check.
    EXPECT_EQ(list(QStringLiteral("listAtkSkill"))->entryCount(), 297);

    struct Expected { const char* name; int count; };
    // Only the first element names its type; that fixes the type of the initializer list, so the
    // others can be bare braces.
    for (const Expected& e : {Expected{"cboAtkProp", 18}, {"cboDefProp", 18}, {"cboProperty", 19}, {"cboHiddenPower", 16},
                              {"cboPower", 26}, {"cboAccuracy", 11}, {"cboAtkEggCatagory", 15},
                              {"cboCommonEffortDef", 17}, {"cboAtkPersona", 30}, {"cboDefPersona", 30}}) {
        DropDown* d = drop(QString::fromLatin1(e.name));
        EXPECT_EQ(d->entryCount(), e.count) << e.name;
        EXPECT_EQ(d->selectedIndex(), -1) << e.name;
    }
    EXPECT_EQ(list(QStringLiteral("listManual"))->entryCount(), 18);
    EXPECT_EQ(list(QStringLiteral("listManual"))->entryText(17), QStringLiteral("无"));
    EXPECT_EQ(list(QStringLiteral("listManual"))->selectedIndex(), -1);

    DropDown* nature = drop(QStringLiteral("cboAtkPersona"));
    EXPECT_EQ(nature->itemText(0), QStringLiteral("孤僻 さみしがり LONELY  +物攻-物防"));
    // A separator of 34 dashes takes up an index like a nature does. The 30 entries counted above
    // are therefore not 30 natures, and an index into this list is not a nature number.
    EXPECT_EQ(nature->itemText(4), QString(34, u'-'));
    EXPECT_EQ(nature->itemText(29), QStringLiteral("浮躁 きまぐれ   QUIRKY   不加不减"));
    EXPECT_EQ(drop(QStringLiteral("cboCommonEffortAtk"))->itemText(16), QStringLiteral("特防·速度"));
    EXPECT_EQ(drop(QStringLiteral("cboPower"))->itemText(1), QStringLiteral("可变"));
    EXPECT_EQ(drop(QStringLiteral("cboHiddenPower"))->itemText(0), QStringLiteral("格斗"));
}

TEST_F(Load, StageListsShowZeroAndEveryRateIsOne) {
    for (const char* name : {"IncreaseATK", "IncreaseSTK", "IncreaseACC", "IncreaseDEF", "IncreaseSDF", "IncreaseDGE"}) {
        DropDown* d = drop(QString::fromLatin1(name));
        // Stages -6 to +6 make 13 entries, with "0" as the neutral stage. The assertion stops the
        // test early, since the lines below read entry 12.
        ASSERT_EQ(d->entryCount(), 13) << name;
        EXPECT_EQ(d->itemText(0), QStringLiteral("-6"));
        EXPECT_EQ(d->itemText(12), QStringLiteral("+6"));
        EXPECT_EQ(d->selectedText(), QStringLiteral("0"));
    }
    // Rates are factors, so the neutral value is 1 and not 0. The nature multiplier is 1 as well
    // while no nature is selected.
    const BattleRates& r = window->rates();
    for (double rate : {r.atkAddRate, r.accAddRate, r.hpRate, r.incAtkRate, r.incStkRate, r.incAccRate, r.incDefRate,
                        r.incSdfRate, r.incDgeRate})
        EXPECT_EQ(rate, 1.0);
    EXPECT_EQ(window->combatant(FrmDamage::kAtk).natureMul[1], 1.0);
}

TEST_F(Load, SwapButtonNeedsBothCreaturesAndClearingEitherSideDisablesIt) {
    pickAttacker(QStringLiteral("445"));
    EXPECT_FALSE(button(QStringLiteral("cmdSwitch"))->isEnabled());
    EXPECT_TRUE(box(QStringLiteral("ATTI0"))->isEnabled());
    EXPECT_TRUE(get(QStringLiteral("frmAtkStatus"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("cmdRefreshAtk"))->isEnabled());
    pickDefender(QStringLiteral("373"));
    EXPECT_TRUE(button(QStringLiteral("cmdSwitch"))->isEnabled());

    // Typed values stay when the side is cleared and carry to the next creature.
    enter(QStringLiteral("ATTI1"), QStringLiteral("20"));
    // Changing the type filter clears the attacker even though creature 445 is itself of type 龙
    // and would pass the filter. The defender stays picked, but the swap needs both sides.
    choose(drop(QStringLiteral("cboAtkProp")), QStringLiteral("龙"));
    EXPECT_FALSE(button(QStringLiteral("cmdSwitch"))->isEnabled());
    // Base stats belong to the creature and go with it; the typed individual values belong to the
    // side and stay, though their boxes are disabled.
    EXPECT_EQ(baseRow(QStringLiteral("ATTR")), QStringList(6, QStringLiteral("--")));
    EXPECT_EQ(text(QStringLiteral("ATTRTotal")), QStringLiteral("0"));
    EXPECT_FALSE(box(QStringLiteral("ATTI0"))->isEnabled());
    EXPECT_EQ(text(QStringLiteral("ATTI1")), QStringLiteral("20"));
    // Five values of 31 and the typed 20: 155 + 20 = 175.
    EXPECT_EQ(text(QStringLiteral("ATTITotal")), QStringLiteral("175"));
    EXPECT_EQ(text(QStringLiteral("optAttAbi1")), QStringLiteral("特性1"));
    pickAttacker(QStringLiteral("445"));
    EXPECT_EQ(text(QStringLiteral("ATTI1")), QStringLiteral("20"));
    // At level 100 the level factor is 1, effort is 0 and no nature applies. Had the individual
    // value gone back to 31, this would read 296.
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("285"));  // (2*130 + 20) + 5
    // The defender was never cleared, so picking the attacker again is enough to bring the swap
    // back.
    EXPECT_TRUE(button(QStringLiteral("cmdSwitch"))->isEnabled());
}

TEST_F(Load, ResetInputBoxIgnoresUnknownSelectors) {
    pickAttacker(QStringLiteral("445"));
    // Neither selector may touch a side. A reset that did clear the attacker would disable ATTI0
    // and turn its base row to "--", which is what the two checks below look for.
    window->resetInputBox(4);
    window->resetInputBox(-1);
    EXPECT_TRUE(box(QStringLiteral("ATTI0"))->isEnabled());
    // Base stat labels carry their index in parentheses, ATTR(0), while the boxes append it
    // directly, ATTI0. A lookup has to use the right form.
    EXPECT_EQ(text(QStringLiteral("ATTR(0)")), QStringLiteral("108"));
}

TEST_F(Load, CloseHidesTheWindowAndKeepsItsState) {
    pickAttacker(QStringLiteral("445"));
    pickMove(QStringLiteral("地震"));
    enter(QStringLiteral("ATTE1"), QStringLiteral("252"));
    QAction* close = findAction(window.get(), QStringLiteral("menuExit"));
    // An assertion, because the action is dereferenced on the next line.
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("关闭"));
    trigger(close);
    EXPECT_FALSE(window->isVisible());
    window->showWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(list(QStringLiteral("listAtkMora"))->selectedText(), QStringLiteral("No.445 烈咬陆鲨  ガブリアス  龙+地"));
    // Checks only that some move is still selected; its position depends on the order of the move
    // table.
    EXPECT_GE(list(QStringLiteral("listAtkSkill"))->selectedIndex(), 0);
    EXPECT_EQ(text(QStringLiteral("ATTE1")), QStringLiteral("252"));
    // 252 effort points count as 252 / 4 = 63, so (2*130 + 31 + 63) + 5 = 359. The same stat
    // without effort would be 296.
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("359"));
}

}  // namespace
}  // namespace ts::test
