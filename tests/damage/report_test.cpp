// The six-line result report, character for character.
#include "damage/report.h"
#include "damage_fixture.h"

using namespace ts;
using namespace ts::test;

namespace {

TEST(DamageReport, WholeTextOfAWorkedExample) {
    DamageInput in = plainInput();
    in.atk.name = QStringLiteral("烈焰马");
    in.def.name = QStringLiteral("妙蛙花");
    in.def.level = 50;
    in.move.moveName = QStringLiteral("火焰拳");
    in.move.moveType = QStringLiteral("火焰");
    in.def.type1 = QStringLiteral("草");
    in.move.moveAccuracy = 95;
    // Halves the current HP to 150 while the maximum stays 300, so the two percentage lines must
    // differ: 347 / 300 floors to 115％ and 347 / 150 to 231％. Even the lowest damage exceeds 150,
    // hence the 100％ in the last line.
    in.hpRate = 0.5;
    MemoryTypeChart chart = neutralChart();
    chart.setCell(QStringLiteral("火焰"), QStringLiteral("草"), 2);
    const Calculation c = calculate(in, chart);  // 347..408 of 300, current 150
    const QString expected = QStringLiteral(
        "Lv.100 烈焰马 VS Lv.50 妙蛙花  伤害计算结果：\r\n"
        "使用技能：火焰拳  属性：火焰  威力：80  类别：物理  属性克制倍率：2\r\n"
        "伤害范围：347～408  命中率： 95％\r\n"
        "伤害百分比(最大HP)：115％～136％\r\n"
        "伤害百分比(现有HP)：231％～272％\r\n"
        "秒杀几率(现有HP)：100％");
    EXPECT_EQ(formatDamageReport(in, c.moveAfter, c.result()), expected);
}

// The fractions are picked so that flooring and rounding give different texts: 10.9 must print as
// 10, 3.99 as 3 and 7.98 as 7. The category differs from the plain move's 物理, which shows that the
// report takes it from the result.
DamageResult plainResult() {
    DamageResult r;
    r.calcType = QStringLiteral("普通");
    r.calcCategory = QStringLiteral("特殊");
    r.damageMin = 10.9;
    r.damageMax = 20.5;
    r.maxHpShareMin = 3.99;
    r.maxHpShareMax = 7.5;
    r.curHpShareMin = 7.98;
    r.curHpShareMax = 15;
    r.hitChance = 100;
    return r;
}

// Checks the layout that holds for any report before handing out its lines: six lines joined by
// CRLF, no line break at the end and no lone CR or LF. These are EXPECT checks because gtest's
// ASSERT macros cannot be used in a function that returns a value.
QStringList reportLines(const DamageInput& in, const MoveState& moveAfter, const DamageResult& r) {
    const QString text = formatDamageReport(in, moveAfter, r);
    EXPECT_FALSE(text.endsWith(u'\n'));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 6);
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
    return lines;
}

TEST(DamageReport, FloorsAndNegativeLevels) {
    DamageInput in = plainInput();
    in.atk.level = -3;
    in.move.moveName = QStringLiteral("手动");
    // Power keeps its fraction in the text, unlike damage, percentages and hit chance, which are
    // floored.
    in.move.movePower = 32.5;
    DamageResult r = plainResult();
    r.koChance = 0;
    const QStringList lines = reportLines(in, in.move, r);
    EXPECT_EQ(lines[0], QStringLiteral("Lv.-3 甲 VS Lv.100 乙  伤害计算结果："));
    EXPECT_EQ(lines[1], QStringLiteral("使用技能：手动  属性：普通  威力：32.5  类别：特殊  属性克制倍率：1"));
    EXPECT_EQ(lines[2], QStringLiteral("伤害范围：10～20  命中率： 100％"));
    EXPECT_EQ(lines[3], QStringLiteral("伤害百分比(最大HP)：3％～7％"));
    EXPECT_EQ(lines[4], QStringLiteral("伤害百分比(现有HP)：7％～15％"));
    EXPECT_EQ(lines[5], QStringLiteral("秒杀几率(现有HP)：0％"));
}

// Thirds print as fractions whichever way they were computed, 2 / 1.5 as well as 4.0 / 3. The
// match is tight: 1.3333 is near 4/3 but must stay a decimal.
TEST(DamageReport, RateText) {
    struct Case {
        double rate;
        const char* text;
    } cases[] = {
        {2 / 1.5, "4/3"}, {4 / 1.5, "8/3"}, {4.0 / 3, "4/3"}, {0.25, "0.25"}, {0, "0"}, {0.75, "0.75"},
        {1.5, "1.5"},     {6, "6"},         {1.3333, "1.3333"},
    };
    for (const Case& k : cases) {
        DamageResult r = plainResult();
        r.typeRate = k.rate;
        const DamageInput in = plainInput();
        EXPECT_TRUE(reportLines(in, in.move, r)[1].endsWith(QStringLiteral("  属性克制倍率：") + QString::fromUtf8(k.text)))
            << k.text;
    }
}

// From 0 to 100 the number follows a space, a negative one has its minus sign there instead, and
// anything above 100 prints as ∞ without a percent sign. Flooring goes towards minus infinity, so
// -0.5 becomes -1 and not 0.
TEST(DamageReport, HitText) {
    struct Case {
        double hit;
        const char* text;
    } cases[] = {
        {95, " 95％"},     {100, " 100％"}, {100.5, "∞"}, {9999, "∞"}, {72.9, " 72％"},
        {0, " 0％"},       {-5, "-5％"},    {-0.5, "-1％"}, {130, "∞"},
    };
    for (const Case& k : cases) {
        DamageResult r = plainResult();
        r.hitChance = k.hit;
        const DamageInput in = plainInput();
        EXPECT_EQ(reportLines(in, in.move, r)[2], QStringLiteral("伤害范围：10～20  命中率：") + QString::fromUtf8(k.text))
            << k.hit;
    }
}

TEST(DamageReport, PowerTextShowsTheStoredPowerAfterTheCalculation) {
    DamageInput in = plainInput();
    // A stored power of 9999 prints as 可变. The text comes from the move state passed in, not from
    // calcPower, so callers must pass the state that belongs to the result.
    in.move.movePower = 9999;
    const DamageResult r = plainResult();
    EXPECT_TRUE(reportLines(in, in.move, r)[1].contains(QStringLiteral("  威力：可变  ")));

    // "起死回生" at 1 of 300 HP uses 200 and shows it.
    in.move.moveName = QStringLiteral("起死回生");
    in.atkFinalBox[0] = 1;
    Calculation c = calculate(in);
    EXPECT_EQ(c.result().calcPower, 200);
    EXPECT_TRUE(reportLines(in, c.moveAfter, c.result())[1].contains(QStringLiteral("  威力：200  ")));

    // Ignoring the attacker's nature it uses 20 and shows the stored power.
    in.chkIgnoreAtt = true;
    // The first calculation left its 200 in c.moveAfter only; in.move still holds 9999, so this
    // one starts from the unchanged power.
    c = calculate(in);
    EXPECT_EQ(c.result().calcPower, 20);
    EXPECT_TRUE(reportLines(in, c.moveAfter, c.result())[1].contains(QStringLiteral("  威力：可变  ")));
}

TEST(DamageReport, ComputedCases) {
    // "幻象波浪" at level 99.
    DamageInput in = plainInput();
    in.move.moveName = QStringLiteral("幻象波浪");
    in.move.movePower = 9999;
    in.move.moveCategory = QStringLiteral("特殊");
    in.move.moveType = QStringLiteral("超能");
    // The range is 0.5 to 1.5 times the level, 49.5 to 148.5, which the report floors to 49 and
    // 148.
    in.atk.level = 99;
    Calculation c = calculate(in);
    EXPECT_TRUE(reportLines(in, c.moveAfter, c.result())[2].startsWith(QStringLiteral("伤害范围：49～148  ")));

    // "坚硬岩石" against chart value 2 and 4; a never-missing move.
    in = plainInput();
    in.def.ability = QStringLiteral("坚硬岩石");
    in.move.moveAccuracy = 9999;
    MemoryTypeChart chart = neutralChart();
    // The ability divides a rate of 2 by 1.5, giving 4/3. The second defender type added below
    // doubles the chart product to 4, and 4 / 1.5 gives 8/3.
    chart.setCell(QStringLiteral("普通"), QStringLiteral("水"), 2);
    c = calculate(in, chart);
    QStringList lines = reportLines(in, c.moveAfter, c.result());
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  属性克制倍率：4/3")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("  命中率：∞")));
    in.def.type2 = QStringLiteral("岩石");
    chart.setCell(QStringLiteral("普通"), QStringLiteral("岩石"), 2);
    c = calculate(in, chart);
    EXPECT_TRUE(reportLines(in, c.moveAfter, c.result())[1].endsWith(QStringLiteral("  属性克制倍率：8/3")));

    // Half the HP left: line 5 shows twice the shares of line 4.
    in = plainInput();
    // Each share is floored after its own division: 115 / 300 is 38.3％ and 115 / 150 is 76.7％, so
    // 38 and 76. The highest damage, 136, stays under the 150 HP left, so the knock-out chance is
    // 0.
    in.hpRate = 0.5;
    c = calculate(in);  // 115..136 of 300
    lines = reportLines(in, c.moveAfter, c.result());
    EXPECT_EQ(lines[3], QStringLiteral("伤害百分比(最大HP)：38％～45％"));
    EXPECT_EQ(lines[4], QStringLiteral("伤害百分比(现有HP)：76％～90％"));
    EXPECT_EQ(lines[5], QStringLiteral("秒杀几率(现有HP)：0％"));
}

}  // namespace
