// The attacker/defender swap: what moves with each creature (its level too),
// what stays with the side, and the marks and locks its writes leave.

#include "damage_window_fixture.h"
#include "support/gamedb.h"

#include <QDir>
#include <QTemporaryDir>

namespace ts::test {
namespace {

class Swap : public DamageWindow {
protected:
    // 烈咬陆鲨 attacks at level 100, 暴飞龙 defends at level 50.
    void pickBoth() {
        pickAttacker(QStringLiteral("445"));
        enter(QStringLiteral("txtDefLv"), QStringLiteral("50"));
        pickDefender(QStringLiteral("373"));
    }
    void swap() { click(button(QStringLiteral("cmdSwitch"))); }
    QList<bool> marks(const QString& prefix) const {
        QList<bool> out;
        for (int k = 0; k < 6; ++k)
            out << marked(prefix + QString::number(k));
        return out;
    }
    static QStringList numbers(const std::array<std::int32_t, 6>& values) {
        QStringList out;
        for (std::int32_t v : values)
            out << QString::number(v);
        return out;
    }
};

// The levels move with their creatures: every carried final stat is the one
// computed on the new side, so no box is marked.
TEST_F(Swap, LevelsAndFinalStatsMoveWithTheirCreaturesUnmarked) {
    pickBoth();
    const QStringList atkBefore = row(QStringLiteral("ATTF"));
    const QStringList defBefore = row(QStringLiteral("DEFF"));
    EXPECT_EQ(defBefore, (QStringList{"170", "155", "100", "130", "100", "120"}));
    swap();

    EXPECT_EQ(list(QStringLiteral("listAtkMora"))->selectedText(), QStringLiteral("No.373 暴飞龙  ボーマンダ  龙+飞"));
    EXPECT_EQ(list(QStringLiteral("listDefMora"))->entryCount(), 1);
    EXPECT_EQ(text(QStringLiteral("txtAtkLv")), QStringLiteral("50"));
    EXPECT_EQ(text(QStringLiteral("txtDefLv")), QStringLiteral("100"));
    EXPECT_EQ(row(QStringLiteral("ATTF")), defBefore);
    EXPECT_EQ(row(QStringLiteral("DEFF")), atkBefore);
    // The records, which the calculation reads for HP, hold the same stats.
    EXPECT_EQ(numbers(window->combatant(FrmDamage::kAtk).final), defBefore);
    EXPECT_EQ(numbers(window->combatant(FrmDamage::kDef).final), atkBefore);
    EXPECT_EQ(marks(QStringLiteral("ATTF")), QList<bool>(6, false));
    EXPECT_EQ(marks(QStringLiteral("DEFF")), QList<bool>(6, false));
    EXPECT_TRUE(button(QStringLiteral("cmdSwitch"))->isEnabled());
    EXPECT_EQ(window->combatant(FrmDamage::kAtk).name, QStringLiteral("暴飞龙"));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).name, QStringLiteral("烈咬陆鲨"));
}

// A swapped matchup calculates as the same matchup set up afresh: the levels
// in the report, and the same share of the maximum and the current HP at full HP.
TEST_F(Swap, ASwappedMatchupReportsAsAFreshSetUp) {
    pickBoth();
    pickMove(QStringLiteral("逆鳞"));
    swap();
    click(button(QStringLiteral("cmdCalc")));
    const QString swapped = text(QStringLiteral("txtOutPut"));
    const QStringList lines = swapped.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5) << swapped.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Lv.50 暴飞龙 VS Lv.100 烈咬陆鲨  伤害计算结果："));
    EXPECT_EQ(lines[3].section(u'：', 1), lines[4].section(u'：', 1));  // maximum HP, current HP

    window = std::make_unique<FrmDamage>();
    ASSERT_TRUE(window->load());
    activate(window.get());
    enter(QStringLiteral("txtAtkLv"), QStringLiteral("50"));
    pickAttacker(QStringLiteral("373"));
    pickDefender(QStringLiteral("445"));
    pickMove(QStringLiteral("逆鳞"));
    click(button(QStringLiteral("cmdCalc")));
    EXPECT_EQ(text(QStringLiteral("txtOutPut")), swapped);
}

TEST_F(Swap, NatureIgnoreBoxAndStatusMoveWithTheCreature) {
    choose(drop(QStringLiteral("cboAtkPersona")), 1);  // 固执; the defender has none
    pickBoth();
    click(option(QStringLiteral("optDefStatus2")));     // 毒
    click(check(QStringLiteral("chkDefStatus7")));      // 重力
    click(check(QStringLiteral("chkAtkStatus5")));      // 混乱
    click(check(QStringLiteral("chkIgnoreDef")));
    swap();

    EXPECT_EQ(drop(QStringLiteral("cboAtkPersona"))->selectedIndex(), -1);
    EXPECT_EQ(window->combatant(FrmDamage::kAtk).natureMul[1], 1.0);
    EXPECT_EQ(drop(QStringLiteral("cboDefPersona"))->selectedIndex(), 1);
    EXPECT_EQ(window->combatant(FrmDamage::kDef).natureMul[1], 1.1);

    EXPECT_TRUE(check(QStringLiteral("chkIgnoreAtt"))->isChecked());
    EXPECT_FALSE(check(QStringLiteral("chkIgnoreDef"))->isChecked());
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(box(QStringLiteral("ATTF%1").arg(k))->isLocked());
        EXPECT_FALSE(box(QStringLiteral("DEFF%1").arg(k))->isLocked());
    }
    // A checked ignore box recomputes its side (at the level that came along):
    // computed values, no marks.
    EXPECT_EQ(row(QStringLiteral("ATTF")), (QStringList{"170", "155", "100", "130", "100", "120"}));
    EXPECT_EQ(marks(QStringLiteral("ATTF")), QList<bool>(6, false));

    EXPECT_TRUE(option(QStringLiteral("optAtkStatus2"))->isSelected());
    EXPECT_FALSE(option(QStringLiteral("optAtkStatus1"))->isSelected());
    EXPECT_TRUE(check(QStringLiteral("chkAtkStatus7"))->isChecked());  // disabled on this side, still carried
    EXPECT_FALSE(check(QStringLiteral("chkDefStatus7"))->isChecked());
    EXPECT_TRUE(check(QStringLiteral("chkDefStatus5"))->isChecked());
    EXPECT_TRUE(option(QStringLiteral("optDefStatus1"))->isSelected());
}

TEST_F(Swap, ListsFiltersAbilitiesAndTypedOverStats) {
    choose(drop(QStringLiteral("cboAtkProp")), QStringLiteral("龙"));
    pickAttacker(QStringLiteral("445"));
    click(option(QStringLiteral("optDefUseful")));
    pickDefender(QStringLiteral("143"));
    click(option(QStringLiteral("optDefAbi2")));
    choose(drop(QStringLiteral("cboCommonEffortDef")), QStringLiteral("HP·物防"));
    enter(QStringLiteral("DEFF4"), QStringLiteral("999"));
    swap();

    EXPECT_EQ(drop(QStringLiteral("cboAtkProp"))->selectedIndex(), -1);
    EXPECT_EQ(drop(QStringLiteral("cboCommonEffortDef"))->selectedIndex(), -1);
    EXPECT_EQ(list(QStringLiteral("listAtkMora"))->entryCount(), 1);
    EXPECT_EQ(list(QStringLiteral("listDefMora"))->entryCount(), 1);
    EXPECT_TRUE(option(QStringLiteral("optAtkUseful"))->isSelected());
    EXPECT_TRUE(option(QStringLiteral("optDefAll"))->isSelected());
    EXPECT_TRUE(option(QStringLiteral("optAttAbi2"))->isSelected());
    EXPECT_EQ(window->combatant(FrmDamage::kAtk).ability, QStringLiteral("厚脂肪"));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).ability, QStringLiteral("沙隐术"));
    EXPECT_EQ(row(QStringLiteral("ATTE")), (QStringList{"255", "0", "255", "0", "0", "0"}));
    EXPECT_EQ(text(QStringLiteral("ATTETotal")), QStringLiteral("510"));
    EXPECT_EQ(text(QStringLiteral("ATTF4")), QStringLiteral("999"));
    EXPECT_TRUE(marked(QStringLiteral("ATTF4")));
    EXPECT_FALSE(marked(QStringLiteral("ATTF0")));  // same level: the carried value is the computed one
}

TEST_F(Swap, SwappingTwiceRestoresBothSides) {
    choose(drop(QStringLiteral("cboDefPersona")), 22);
    pickBoth();
    enter(QStringLiteral("ATTI2"), QStringLiteral("5"));
    enter(QStringLiteral("DEFE5"), QStringLiteral("100"));
    const QStringList atk = row(QStringLiteral("ATTI")) + row(QStringLiteral("ATTE")) + row(QStringLiteral("ATTF"));
    const QStringList def = row(QStringLiteral("DEFI")) + row(QStringLiteral("DEFE")) + row(QStringLiteral("DEFF"));
    swap();
    swap();
    EXPECT_EQ(text(QStringLiteral("txtAtkLv")), QStringLiteral("100"));
    EXPECT_EQ(text(QStringLiteral("txtDefLv")), QStringLiteral("50"));
    EXPECT_EQ(row(QStringLiteral("ATTI")) + row(QStringLiteral("ATTE")) + row(QStringLiteral("ATTF")), atk);
    EXPECT_EQ(row(QStringLiteral("DEFI")) + row(QStringLiteral("DEFE")) + row(QStringLiteral("DEFF")), def);
    EXPECT_EQ(list(QStringLiteral("listAtkMora"))->selectedText(), QStringLiteral("No.445 烈咬陆鲨  ガブリアス  龙+地"));
    EXPECT_EQ(drop(QStringLiteral("cboDefPersona"))->selectedIndex(), 22);
    EXPECT_EQ(marks(QStringLiteral("ATTF")), QList<bool>(6, false));
    EXPECT_EQ(marks(QStringLiteral("DEFF")), QList<bool>(6, false));
}

// The name look-up of a creature finds no row (here: the database changed
// under the window): that side ends empty and cleared, the other side is loaded.
TEST(SwapLookup, ANameWithoutARowLeavesThatSideCleared) {
    const GameDatabaseCopy database;
    const QString copy = database.path();

    {
        FrmDamage window;
        ASSERT_TRUE(window.load());
        activate(&window);
        ListBox* atkList = find<ListBox>(&window, QStringLiteral("listAtkMora"));
        select(atkList, QStringLiteral("No.445 烈咬陆鲨  ガブリアス  龙+地"));
        select(find<ListBox>(&window, QStringLiteral("listDefMora")), 0);
        ASSERT_TRUE(find<QAbstractButton>(&window, QStringLiteral("cmdSwitch"))->isEnabled());
        // A list refill reads its result to the end, so the window holds no open read.
        click(find<QAbstractButton>(&window, QStringLiteral("chkIncludePowerless")));
        changeDatabase(copy, {QStringLiteral("UPDATE statRaceNational SET 中文姓名 = '改名' WHERE MXID = 445")});

        click(find<QAbstractButton>(&window, QStringLiteral("cmdSwitch")));
        EXPECT_EQ(find<ListBox>(&window, QStringLiteral("listDefMora"))->entryCount(), 0);
        EXPECT_EQ(find<Label>(&window, QStringLiteral("DEFR(0)"))->text(), QStringLiteral("--"));
        EXPECT_FALSE(find<TextBox>(&window, QStringLiteral("DEFI0"))->isEnabled());
        EXPECT_FALSE(find<QAbstractButton>(&window, QStringLiteral("cmdSwitch"))->isEnabled());
        EXPECT_EQ(find<ListBox>(&window, QStringLiteral("listAtkMora"))->selectedText(),
                  QStringLiteral("No.001 妙蛙种子  フシギダネ  草+毒"));
        EXPECT_EQ(find<Label>(&window, QStringLiteral("ATTR(0)"))->text(), QStringLiteral("45"));
    }
    settle();
}

}  // namespace
}  // namespace ts::test
