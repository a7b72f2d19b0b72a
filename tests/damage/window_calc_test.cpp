// The calculate button: refused clicks write the failed checks; accepted ones
// print the six-line report. Each calculation goes from the picks to the text
// of txtOutPut; the expected numbers are worked out in the comments.

#include "damage_window_fixture.h"
#include "support/qtprint.h"

#include <QScrollBar>
#include <QTextCursor>

#include <functional>

namespace ts::test {
namespace {

class Calc : public DamageWindow {
protected:
    void calculate() { click(button(QStringLiteral("cmdCalc"))); }
    QStringList reportLines() const { return text(QStringLiteral("txtOutPut")).split(QStringLiteral("\r\n")); }
    QString remark() const { return text(QStringLiteral("txtRemark")); }
};

TEST_F(Calc, ARefusedClickListsEveryFailedCheckAndPrintsNothing) {
    calculate();
    EXPECT_EQ(remark(), QStringLiteral("请选择攻击方精灵。\r\n请选择防守方精灵。\r\n请选择攻击技能。\r\n"));
    EXPECT_TRUE(text(QStringLiteral("txtOutPut")).isEmpty());

    pickAttacker(QStringLiteral("445"));
    pickDefender(QStringLiteral("373"));
    pickMove(QStringLiteral("逆鳞"));
    calculate();
    EXPECT_TRUE(remark().isEmpty());
    EXPECT_FALSE(text(QStringLiteral("txtOutPut")).isEmpty());

    // A refused click empties the previous report.
    enter(QStringLiteral("txtAtkLv"), QStringLiteral("0"));
    choose(drop(QStringLiteral("cboDefPersona")), 9);  // a separator
    enter(QStringLiteral("DEFF2"), QStringLiteral("0"));
    calculate();
    EXPECT_EQ(remark(), QStringLiteral("请正确输入攻击方精灵等级。\r\n请正确选择防守方精灵性格。\r\n"
                                       "实际能力值必须为正整数，请重新输入防守方物防。\r\n"));
    EXPECT_TRUE(text(QStringLiteral("txtOutPut")).isEmpty());

    // Manual entry without a type; a status move.
    enter(QStringLiteral("txtAtkLv"), QStringLiteral("100"));
    choose(drop(QStringLiteral("cboDefPersona")), 0);
    click(button(QStringLiteral("cmdRefreshDef")));
    click(check(QStringLiteral("chkManualInput")));
    calculate();
    EXPECT_EQ(remark(), QStringLiteral("请选择手动输入技能的属性。\r\n"));
    click(check(QStringLiteral("chkManualInput")));
    click(check(QStringLiteral("chkIncludePowerless")));
    pickMove(QStringLiteral("剑舞"));
    calculate();
    EXPECT_EQ(remark(), QStringLiteral("变化系技能无法进行伤害计算，请重新选择技能。\r\n"));

    // A remaining HP of 0 % cannot be calculated.
    pickMove(QStringLiteral("逆鳞"));
    click(check(QStringLiteral("chkHpNotFull")));
    enter(QStringLiteral("txtHpNotFull"), QStringLiteral("0"));
    calculate();
    EXPECT_EQ(remark(), QStringLiteral("请正确输入守方HP百分比。\r\n"));
    EXPECT_TRUE(text(QStringLiteral("txtOutPut")).isEmpty());
}

// A ticked free multiplier below 0 is refused after the other checks; 0 is a
// multiplier like any other.
TEST_F(Calc, NegativeFreeMultipliersAreRefused) {
    pickAttacker(QStringLiteral("445"));
    pickDefender(QStringLiteral("373"));
    pickMove(QStringLiteral("逆鳞"));
    click(check(QStringLiteral("chkAtkAdd")));
    enter(QStringLiteral("txtAtkAdd"), QStringLiteral("-1"));
    calculate();
    EXPECT_EQ(remark(), QStringLiteral("请正确输入攻击加成倍率。\r\n"));
    EXPECT_TRUE(text(QStringLiteral("txtOutPut")).isEmpty());

    click(check(QStringLiteral("chkAccAdd")));
    enter(QStringLiteral("txtAccAdd"), QStringLiteral("-1"));
    enter(QStringLiteral("txtAtkLv"), QStringLiteral("0"));
    calculate();
    EXPECT_EQ(remark(), QStringLiteral("请正确输入攻击方精灵等级。\r\n请正确输入攻击加成倍率。\r\n请正确输入命中加成倍率。\r\n"));

    enter(QStringLiteral("txtAtkLv"), QStringLiteral("100"));
    click(check(QStringLiteral("chkAtkAdd")));  // unticked: its -1 is not in force
    enter(QStringLiteral("txtAccAdd"), QStringLiteral("0"));
    calculate();
    EXPECT_TRUE(remark().isEmpty()) << remark().toStdString();
    EXPECT_TRUE(text(QStringLiteral("txtOutPut")).contains(QStringLiteral("命中率： 0％")))
        << text(QStringLiteral("txtOutPut")).toStdString();
}

// 烈咬陆鲨, adamant, 255 attack and speed effort, level 100: attack
// floor(359 * 1.1) = 394. 暴飞龙 defends with 196 (HP 331). 逆鳞 (120, dragon,
// physical): base floor(42 * 120 * 394 / 196 / 50 + 2) = 204; dragon on
// dragon 2, same type 1.5: 204*2*1.5 = 612, times 217/255 gives 520.
// Enter in a box commits the entry as a Tab would, then calculates.
TEST_F(Calc, EnterCommitsTheBoxAndCalculates) {
    pickAttacker(QStringLiteral("445"));
    pickDefender(QStringLiteral("373"));
    pickMove(QStringLiteral("逆鳞"));
    typeText(box(QStringLiteral("txtAtkLv")), QStringLiteral("50.9"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("txtAtkLv")), QStringLiteral("50"));
    EXPECT_EQ(reportLines().value(0), QStringLiteral("Lv.50 烈咬陆鲨 VS Lv.100 暴飞龙  伤害计算结果："));
    EXPECT_TRUE(remark().isEmpty());
}

// Once a report is shown, every change to what the calculation reads greys
// it and leaves its text; the next 计算 shows the new one normally.
TEST_F(Calc, AChangedInputGreysTheReportUntilTheNextCalculation) {
    pickAttacker(QStringLiteral("445"));
    pickDefender(QStringLiteral("373"));
    pickMove(QStringLiteral("逆鳞"));
    calculate();
    MemoBox* report = get<MemoBox>(QStringLiteral("txtOutPut"));
    const QColor normal = report->palette().color(QPalette::Text);
    ASSERT_FALSE(report->text().isEmpty());
    EXPECT_FALSE(report->isStale());

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a box typed in", [&] { enter(QStringLiteral("DEFE0"), QStringLiteral("252")); }},
        {"a check box", [&] { click(check(QStringLiteral("chkAtkStatus5"))); }},
        {"the weather", [&] { click(option(QStringLiteral("optWRainy"))); }},
        {"a nature found by search", [&] {
             typeText(drop(QStringLiteral("cboDefPersona")), QStringLiteral("bold"));
             pressKey(Qt::Key_Return);
         }},
        {"the move", [&] { pickMove(QStringLiteral("地震")); }},
    };
    for (const auto& [what, change] : changes) {
        const QString before = report->text();
        change();
        EXPECT_TRUE(report->isStale()) << what;
        EXPECT_NE(report->palette().color(QPalette::Text), normal) << what;
        EXPECT_EQ(report->text(), before) << what;
        calculate();
        EXPECT_FALSE(report->isStale()) << what;
        EXPECT_EQ(report->palette().color(QPalette::Text), normal) << what;
    }
    EXPECT_EQ(drop(QStringLiteral("cboDefPersona"))->selectedText(), QStringLiteral("大胆 ずぶとい   BOLD    +物防-物攻"));
}

// Only a change that reaches the calculation greys the report: typing a search
// text, moving between boxes or refreshing unchanged stats leaves it current,
// and a change undone makes it current again.
TEST_F(Calc, AReportStaysCurrentWhileWhatTheCalculationReadsIsTheSame) {
    pickAttacker(QStringLiteral("445"));
    pickDefender(QStringLiteral("373"));
    MemoBox* report = get<MemoBox>(QStringLiteral("txtOutPut"));
    // 冰球 steps to its next power with each calculation: the report was
    // written from the step it has taken.
    for (const QString& move : {QStringLiteral("逆鳞"), QStringLiteral("冰球")}) {
        pickMove(move);
        calculate();
        ASSERT_FALSE(report->text().isEmpty()) << qPrintable(move);

        const std::pair<const char*, std::function<void()>> unread[] = {
            {"a creature search text", [&] { typeText(box(QStringLiteral("txtSearchAtkMora")), QStringLiteral("烈")); }},
            {"a move search text", [&] { typeText(box(QStringLiteral("txtSearchSkill")), QStringLiteral("龙")); }},
            {"an unchanged box left", [&] { enter(QStringLiteral("DEFE0"), QStringLiteral("0")); }},
            {"the stats refreshed", [&] { click(button(QStringLiteral("cmdRefreshAtk"))); }},
        };
        for (const auto& [what, change] : unread) {
            change();
            EXPECT_FALSE(report->isStale()) << what << " " << qPrintable(move);
        }

        click(check(QStringLiteral("chkAtkStatus5")));
        EXPECT_TRUE(report->isStale()) << qPrintable(move);
        click(check(QStringLiteral("chkAtkStatus5")));
        EXPECT_FALSE(report->isStale()) << qPrintable(move);
    }
}

// A refusal longer than the box scrolls down to its last line.
TEST_F(Calc, ALongRefusalCanBeReadToItsLastLine) {
    pickAttacker(QStringLiteral("445"));
    pickDefender(QStringLiteral("373"));
    pickMove(QStringLiteral("逆鳞"));
    for (const QString& side : {QStringLiteral("ATTF"), QStringLiteral("DEFF")})
        for (int k = 0; k < 6; ++k)
            enter(side + QString::number(k), QStringLiteral("0"));
    calculate();
    ASSERT_EQ(remark().count(QStringLiteral("\r\n")), 12) << remark().toStdString();
    auto* box = get<MemoBox>(QStringLiteral("txtRemark"));
    QScrollBar* bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::PreviousBlock);  // the last line (the text ends with a line end)
    EXPECT_GE(box->cursorRect(end).top(), 0);
    EXPECT_LE(box->cursorRect(end).bottom(), box->viewport()->height());
}

TEST_F(Calc, PhysicalMoveWithNatureAndEffortPreset) {
    choose(drop(QStringLiteral("cboAtkPersona")), QStringLiteral("固执 いじっぱり ADAMANT +物攻-特攻"));
    pickAttacker(QStringLiteral("445"));
    choose(drop(QStringLiteral("cboCommonEffortAtk")), QStringLiteral("物攻·速度"));
    pickDefender(QStringLiteral("373"));
    choose(drop(QStringLiteral("cboProperty")), QStringLiteral("龙"));
    pickMove(QStringLiteral("逆鳞"));
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("394"));
    calculate();
    EXPECT_TRUE(remark().isEmpty());
    EXPECT_EQ(reportLines(), (QStringList{
                                 QStringLiteral("Lv.100 烈咬陆鲨 VS Lv.100 暴飞龙  伤害计算结果："),
                                 QStringLiteral("使用技能：逆鳞  属性：龙  威力：120  类别：物理  属性克制倍率：2"),
                                 QStringLiteral("伤害范围：520～612  命中率： 100％"),
                                 QStringLiteral("伤害百分比(最大HP)：157％～184％"),
                                 QStringLiteral("伤害百分比(现有HP)：157％～184％"),
                                 QStringLiteral("秒杀几率(现有HP)：100％"),
                             }));
}

// 喷火龙 at level 50 (special attack 129) uses 喷射火焰 (95, fire) on 卡比兽 at
// level 50 (special defence 130, HP 235) with its second ability 厚脂肪, in
// sunshine, the defender at 50 % HP. Base floor(22 * 95 * 129 / 130 / 50 + 2)
// = 43; chart 1 halved by 厚脂肪 = 0.5; sun 1.5; same type 1.5:
// 43*0.5*1.5*1.5 = 48.375 -> 48, times 217/255 -> 41. Maximum HP 235 gives
// 17 % and 20 %; current HP 117.5 gives 34 % and 40 %; no knock-out.
TEST_F(Calc, SpecialMoveWithDefenderAbilityWeatherAndRemainingHp) {
    enter(QStringLiteral("txtAtkLv"), QStringLiteral("50"));
    enter(QStringLiteral("txtDefLv"), QStringLiteral("50"));
    pickAttacker(QStringLiteral("006"));
    pickDefender(QStringLiteral("143"));
    click(option(QStringLiteral("optDefAbi2")));
    typeText(box(QStringLiteral("txtSearchSkill")), QStringLiteral("Flamethrower"));
    click(button(QStringLiteral("cmdSearchSkill")));
    pickMove(QStringLiteral("喷射火焰"));
    click(option(QStringLiteral("optWSunny")));
    click(check(QStringLiteral("chkHpNotFull")));
    enter(QStringLiteral("txtHpNotFull"), QStringLiteral("50"));
    calculate();
    EXPECT_TRUE(remark().isEmpty());
    EXPECT_EQ(reportLines(), (QStringList{
                                 QStringLiteral("Lv.50 喷火龙 VS Lv.50 卡比兽  伤害计算结果："),
                                 QStringLiteral("使用技能：喷射火焰  属性：火焰  威力：95  类别：特殊  属性克制倍率：0.5"),
                                 QStringLiteral("伤害范围：41～48  命中率： 100％"),
                                 QStringLiteral("伤害百分比(最大HP)：17％～20％"),
                                 QStringLiteral("伤害百分比(现有HP)：34％～40％"),
                                 QStringLiteral("秒杀几率(现有HP)：0％"),
                             }));
}

// 卡比兽 (attack 256) uses 冰球 (30, ice, accuracy 90) on 烈咬陆鲨 (defence
// 226, HP 357): ice on dragon and ground is 4, no same-type bonus. Each click
// doubles the power: base floor(42 * P * 256 / 226 / 50 + 2) is 30, 59, 116 for
// P = 30, 60, 120; the accuracy is 90, 81, 72.9 %.
TEST_F(Calc, RepeatedUseMoveStepsThroughItsPowersClickByClick) {
    pickAttacker(QStringLiteral("143"));
    pickDefender(QStringLiteral("445"));
    pickMove(QStringLiteral("冰球"));

    calculate();
    EXPECT_EQ(reportLines(), (QStringList{
                                 QStringLiteral("Lv.100 卡比兽 VS Lv.100 烈咬陆鲨  伤害计算结果："),
                                 QStringLiteral("使用技能：冰球  属性：冰  威力：30  类别：物理  属性克制倍率：4"),
                                 QStringLiteral("伤害范围：102～120  命中率： 90％"),
                                 QStringLiteral("伤害百分比(最大HP)：28％～33％"),
                                 QStringLiteral("伤害百分比(现有HP)：28％～33％"),
                                 QStringLiteral("秒杀几率(现有HP)：0％"),
                             }));
    calculate();
    EXPECT_EQ(reportLines(), (QStringList{
                                 QStringLiteral("Lv.100 卡比兽 VS Lv.100 烈咬陆鲨  伤害计算结果："),
                                 QStringLiteral("使用技能：冰球  属性：冰  威力：60  类别：物理  属性克制倍率：4"),
                                 QStringLiteral("伤害范围：200～236  命中率： 81％"),
                                 QStringLiteral("伤害百分比(最大HP)：56％～66％"),
                                 QStringLiteral("伤害百分比(现有HP)：56％～66％"),
                                 QStringLiteral("秒杀几率(现有HP)：0％"),
                             }));

    // A refused click does not advance the series.
    enter(QStringLiteral("ATTE0"), QStringLiteral("256"));
    calculate();
    EXPECT_FALSE(remark().isEmpty());
    enter(QStringLiteral("ATTE0"), QStringLiteral("0"));

    calculate();
    EXPECT_EQ(reportLines(), (QStringList{
                                 QStringLiteral("Lv.100 卡比兽 VS Lv.100 烈咬陆鲨  伤害计算结果："),
                                 QStringLiteral("使用技能：冰球  属性：冰  威力：120  类别：物理  属性克制倍率：4"),
                                 QStringLiteral("伤害范围：394～464  命中率： 72％"),
                                 QStringLiteral("伤害百分比(最大HP)：110％～129％"),
                                 QStringLiteral("伤害百分比(现有HP)：110％～129％"),
                                 QStringLiteral("秒杀几率(现有HP)：100％"),
                             }));

    // 240, 480, then the series starts over at 30.
    QStringList powers;
    for (int i = 0; i < 3; ++i) {
        calculate();
        powers << reportLines().value(1).section(QStringLiteral("  "), 2, 2);
    }
    EXPECT_EQ(powers, (QStringList{"威力：240", "威力：480", "威力：30"}));

    // Choosing the move again starts the series from its first power.
    calculate();
    pickMove(QStringLiteral("逆鳞"));
    pickMove(QStringLiteral("冰球"));
    calculate();
    EXPECT_EQ(reportLines().value(1).section(QStringLiteral("  "), 2, 2), QStringLiteral("威力：30"));
}

// A move entered by hand: power 100, type 水, special, 暴飞龙 against 暴飞龙.
TEST_F(Calc, ManualMoveIsCalculatedFromTheFrame) {
    pickAttacker(QStringLiteral("373"));
    pickDefender(QStringLiteral("373"));
    click(check(QStringLiteral("chkManualInput")));
    select(list(QStringLiteral("listManual")), QStringLiteral("水"));
    enter(QStringLiteral("txtManual"), QStringLiteral("100"));
    click(option(QStringLiteral("optManual2")));
    calculate();
    // Special attack 256, special defence 196: floor(42*100*256/196/50 + 2) =
    // floor(111.71) = 111; water on dragon and flying: 0.5 -> floor(55.5) = 55
    // and floor(55.5 * 217/255) = 47. HP 331: 14 % and 16 %.
    EXPECT_EQ(reportLines(), (QStringList{
                                 QStringLiteral("Lv.100 暴飞龙 VS Lv.100 暴飞龙  伤害计算结果："),
                                 QStringLiteral("使用技能：手动  属性：水  威力：100  类别：特殊  属性克制倍率：0.5"),
                                 QStringLiteral("伤害范围：47～55  命中率： 100％"),
                                 QStringLiteral("伤害百分比(最大HP)：14％～16％"),
                                 QStringLiteral("伤害百分比(现有HP)：14％～16％"),
                                 QStringLiteral("秒杀几率(现有HP)：0％"),
                             }));
}

}  // namespace
}  // namespace ts::test
