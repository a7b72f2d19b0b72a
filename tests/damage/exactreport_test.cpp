// The report of the game's computation: its lines, the rolls line per hit,
// the lines left out, the critical-hit note, and the pieces a table shows.
#include "damage/exactreport.h"

#include "exact_fixture.h"

using namespace ts;
using namespace ts::test;

namespace {

// Sets up a battle in a DamageInput, runs exact() on it and checks the text formatExactReport
// makes of the result. lines() splits that text at its CRLF breaks, so a test can pick a line by
// index. A line that is left out moves the ones after it up, so the size is asserted first where
// that happens. Where a test changes its input between checks, the settings it does not replace
// carry over.
QString u16(const char16_t* text) {
    return QString::fromUtf16(text);
}

QStringList lines(const DamageInput& in, const ExactResult& x) {
    return formatExactReport(in, x).split(QStringLiteral("\r\n"));
}

class ExactReport : public GameData {};

TEST_F(ExactReport, EightLines) {
    DamageInput in = matchup(u"烈咬陆鲨", 37, u"沙隐术", u"幸福蛋", 61, u"自然回复", u"龙爪");
    in.atkFinalBox[1] = 112;
    setHp(in, false, 401, 401);
    in.defFinalBox[2] = 36;
    EXPECT_EQ(formatExactReport(in, exact(in)),
              u16(u"Lv.37 烈咬陆鲨 VS Lv.61 幸福蛋  伤害计算结果（游戏实际）：\r\n"
                  u"使用技能：龙爪  属性：龙  威力：80  类别：物理  属性克制倍率：1\r\n"
                  u"伤害范围：102～121  命中率： 100％\r\n"
                  u"伤害百分比(最大HP)：25％～30％\r\n"
                  u"伤害百分比(现有HP)：25％～30％\r\n"
                  u"秒杀几率(现有HP)：0％\r\n"
                  u"各档伤害：102, 103, 105, 106, 108, 108, 109, 111, 112, 114, 114, 115, 117, 118, 120, 121\r\n"
                  u"击倒：确定4发"));

    // Half the HP left: the current-HP shares and the knock-out count from 200.
    in.hpRate = 0.5;
    // 121 of 200 is 60.5 and shows as 60％, so shares are cut down, not rounded. Two uses of the
    // lowest roll make 204, enough for 200 HP, hence a certain knock-out in two.
    const QStringList half = lines(in, exact(in));
    EXPECT_EQ(half[4], u16(u"伤害百分比(现有HP)：51％～60％"));
    EXPECT_EQ(half[7], u16(u"击倒：确定2发"));
}

TEST_F(ExactReport, OneUseChanceAndKnockOutAgree) {
    DamageInput in = matchup(u"烈焰猴", 100, u"烈火", u"盔甲鸟", 100, u"锐利目光", u"炽焰推进");
    setHp(in, true, 80, 293);
    in.atkFinalBox[1] = 307;
    setHp(in, false, 334, 334);
    in.defFinalBox[2] = 416;
    const ExactResult x = exact(in);
    const QStringList l = lines(in, x);
    EXPECT_EQ(l[5], u16(u"秒杀几率(现有HP)：6.3％"));
    EXPECT_EQ(l[7], u16(u"击倒：乱数1发（6.3%）"));
    // One case in sixteen, 100 / 16 = 6.25, stays unrounded in the summary; only the texts round
    // it to 6.3.
    EXPECT_EQ(x.summary.koChance, 6.25);
    EXPECT_EQ(exactOneUseText(x), u16(u"6.3％"));
}

TEST_F(ExactReport, RollsPerHitAndMovesWithoutThem) {
    DamageInput in = plainInput();
    in.move = move(u16(u"冰锥"));
    in.move.movePower = 80;
    in.def.type1 = u16(u"普通");
    ExactResult x = exact(in);
    QStringList l = lines(in, x);
    EXPECT_TRUE(l[6].startsWith(u16(u"每击各档伤害：115, "))) << l[6].toStdString();
    EXPECT_TRUE(l[6].endsWith(u16(u", 136")));

    in.move = move(u16(u"震级变化"));
    l = lines(in, exact(in));
    // With no rolls line the report has seven lines, and the knock-out line moves from index 7 to
    // 6.
    ASSERT_EQ(l.size(), 7);
    EXPECT_TRUE(l[1].contains(u16(u"威力：可变")));
    EXPECT_TRUE(l[6].startsWith(u16(u"击倒：")));

    in.move = move(u16(u"音爆"));
    l = lines(in, exact(in));
    EXPECT_EQ(l[6], u16(u"各档伤害：") + QStringList(16, QStringLiteral("20")).join(QStringLiteral(", ")));
    EXPECT_EQ(l[7], u16(u"击倒：10发以上"));

    in.move = move(u16(u"预知未来"));
    EXPECT_TRUE(lines(in, exact(in))[1].contains(u16(u"属性：无  威力：80  类别：特殊  属性克制倍率：1")));
}

TEST_F(ExactReport, BoundsLeaveTheRollsAndKnockOutOut) {
    DamageInput in = plainInput();
    in.def.ability = u16(u"战斗盔甲");
    in.exact.chkCrit = true;
    QStringList l = lines(in, exact(in));
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[8], u16(u"会心一击：无效（守方特性：战斗盔甲）"));

    in.chkIgnoreDef = true;
    in.def.base = {100, 100, 100, 100, 100, 100};
    l = lines(in, exact(in));
    // Nine lines less the rolls and the knock-out: the critical-hit note moves from index 8 to 6.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[6], u16(u"会心一击：无效（守方特性：战斗盔甲）"));
    // The original's estimate of the chance between the bounds.
    EXPECT_TRUE(l[5].startsWith(u16(u"秒杀几率(现有HP)：")));
    EXPECT_TRUE(l[5].endsWith(u16(u"％")));
}

}  // namespace
