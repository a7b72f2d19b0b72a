// The core steps of the damage formula: stats by category, type chart,
// same-type bonus, damage range, HP shares, knock-out chance, ignore bounds,
// refusals and saturation.
#include "damage/damage.h"
#include "damage/report.h"
#include "damage_fixture.h"

#include <cmath>
#include <limits>

using namespace ts;
using namespace ts::test;

namespace {

// The expected numbers are worked by hand. The base is 42 * 80 * 200 / 100 / 50 + 2 = 136.4,
// floored to 136. With 1.5 for the same type and 2 from the chart the upper end is 136 * 3 = 408,
// and the lower end is 408 * 217 / 255 = 347.2, floored to 347.
TEST(DamageFormula, WorkedExamples) {
    // Level 100, power 80, 200 against 100, chart 2, same type: 347 to 408.
    DamageInput in = plainInput();
    in.move.moveType = QStringLiteral("火焰");
    in.def.type1 = QStringLiteral("草");
    MemoryTypeChart chart = neutralChart();
    chart.setCell(QStringLiteral("火焰"), QStringLiteral("草"), 2);
    const Calculation c = calculate(in, chart);
    EXPECT_EQ(c.result().typeRate, 2);
    EXPECT_EQ(c.result().stabRate, 1.5);
    EXPECT_EQ(c.result().damageMin, 347);
    EXPECT_EQ(c.result().damageMax, 408);
    EXPECT_EQ(c.result().hitChance, 100);

    // Level 50, power 100, 150 against 120, all rates 1: base 57, 48 to 57.
    DamageInput in2 = plainInput();
    // Level 50 lowers the level factor from 42 to 22, so the base is 22 * 100 * 150 / 120 / 50 + 2
    // = 57 exactly. The lower end is 57 * 217 / 255 = 48.5, floored to 48.
    in2.atk.level = 50;
    in2.move.movePower = 100;
    in2.atkFinalBox[1] = 150;
    in2.defFinalBox[2] = 120;
    const Calculation c2 = calculate(in2);
    EXPECT_EQ(c2.result().damageMin, 48);
    EXPECT_EQ(c2.result().damageMax, 57);
}

TEST(DamageFormula, StatsByCategoryWithStages) {
    DamageInput in = plainInput();
    // Index 1 is attack, 2 defence, 3 special attack and 4 special defence. The slots that should
    // not be read hold 1, so a formula that takes the wrong index gives a clearly different stat.
    in.atkFinalBox = {300, 150, 1, 120, 1, 1};
    in.defFinalBox = {300, 1, 80, 1, 90, 1};
    in.incAtkRate = 2, in.incDefRate = 1.5, in.incStkRate = 2.0 / 3, in.incSdfRate = 0.5;
    const DamageResult physical = calculate(in).result();
    // The stat in the result already includes its stage multiplier: 150 * 2 = 300 and 80 * 1.5 =
    // 120.
    EXPECT_EQ(physical.atkStat, 300);
    EXPECT_EQ(physical.defStat, 120);
    EXPECT_EQ(physical.calcCategory, QStringLiteral("物理"));
    in.move.moveCategory = QStringLiteral("特殊");
    const DamageResult special = calculate(in).result();
    // The expected value repeats the multiplication instead of stating 80, because 2.0 / 3 is not
    // exact in binary and EXPECT_EQ compares doubles bit for bit in value.
    EXPECT_EQ(special.atkStat, 120 * (2.0 / 3));
    EXPECT_EQ(special.defStat, 45);
    EXPECT_EQ(special.calcCategory, QStringLiteral("特殊"));
}

// The rates of the two defender types multiply, so 岩石 with 钢 gives 0.5 * 0.5 = 0.25 in either
// order. A type entered twice counts once (0.5, not 0.25), 无 leaves the rate alone, and a 0 in one
// cell makes the whole rate 0.
TEST(DamageFormula, TypeChartAppliesEachTypeOfTheDefenderOnce) {
    MemoryTypeChart chart = neutralChart();
    chart.setCell(QStringLiteral("普通"), QStringLiteral("岩石"), 0.5);
    chart.setCell(QStringLiteral("普通"), QStringLiteral("钢"), 0.5);
    chart.setCell(QStringLiteral("普通"), QStringLiteral("幽灵"), 0);
    struct Case {
        const char16_t *type1, *type2;
        double rate;
    } cases[] = {
        {u"岩石", u"钢", 0.25},  {u"钢", u"岩石", 0.25}, {u"岩石", u"岩石", 0.5},
        {u"岩石", u"无", 0.5},   {u"水", u"无", 1},      {u"幽灵", u"岩石", 0},
    };
    for (const Case& k : cases) {
        DamageInput in = plainInput();
        in.def.type1 = QString::fromUtf16(k.type1);
        in.def.type2 = QString::fromUtf16(k.type2);
        EXPECT_EQ(calculate(in, chart).result().typeRate, k.rate) << in.def.type1.toStdString() << "+"
                                                                  << in.def.type2.toStdString();
    }
}

// The move stays 普通, so the bonus of 1.5 applies when either of the attacker's types is 普通. 适应力
// raises it to 2.25, but only where the types match; with a 火焰 attacker the rate stays 1 despite
// the ability.
TEST(DamageFormula, SameTypeBonusAndAdaptability) {
    struct Case {
        const char16_t *type1, *type2, *ability;
        double stab;
    } cases[] = {
        {u"普通", u"无", u"迟钝", 1.5},  {u"火焰", u"普通", u"迟钝", 1.5}, {u"火焰", u"无", u"迟钝", 1},
        {u"普通", u"无", u"适应力", 2.25}, {u"火焰", u"无", u"适应力", 1},
    };
    for (const Case& k : cases) {
        DamageInput in = plainInput();
        in.atk.type1 = QString::fromUtf16(k.type1);
        in.atk.type2 = QString::fromUtf16(k.type2);
        in.atk.ability = QString::fromUtf16(k.ability);
        EXPECT_EQ(calculate(in).result().stabRate, k.stab) << in.atk.ability.toStdString();
    }
}

// Flooring happens per hit, before the hit count is applied: 173.6 becomes 173 and then 346 for
// two hits. Multiplying first would give 347. The upper end is 136 * 1.5 = 204 per hit, or 1020
// for five. The least hits go with the low end and the most hits with the high end.
TEST(DamageFormula, HitsMultiplyTheEndsAndRatesMultiplyTheHitChance) {
    DamageInput in = plainInput();
    in.move.moveMinHits = 2;
    in.move.moveMaxHits = 5;
    in.move.moveAccuracy = 90;
    in.incAccRate = 4.0 / 3;
    in.incDgeRate = 1.5;
    in.accAddRate = 0.8;
    in.atkAddRate = 1.5;
    const DamageResult r = calculate(in).result();
    // Base 136; floor(136 * 1.5 * 217 / 255) = 173 per hit at the low end.
    EXPECT_EQ(r.damageMin, 173 * 2);
    EXPECT_EQ(r.damageMax, 204 * 5);
    // The defender's evasion rate divides while the other two rates multiply: 90 * 4/3 / 1.5 * 0.8
    // is about 64. The order of operations follows the expected rounding of doubles, so keep it
    // when editing.
    EXPECT_EQ(r.hitChance, 90 * (4.0 / 3) / 1.5 * 0.8);
}

TEST(DamageFormula, SharesOfMaximumAndCurrentHp) {
    DamageInput in = plainInput();
    // Maximum HP comes from the record (def.final) and current HP from the box times hpRate. Both
    // are 400 here, so this first part cannot tell the two sources apart; the second part below
    // does.
    in.def.final[0] = 400;
    in.defFinalBox[0] = 400;
    in.hpRate = 0.5;
    const DamageResult r = calculate(in).result();  // 115 to 136
    EXPECT_EQ(r.maxHpShareMin, 115.0 / 400 * 100);
    EXPECT_EQ(r.maxHpShareMax, 136.0 / 400 * 100);
    EXPECT_EQ(r.curHpShareMin, 115.0 / 200 * 100);
    EXPECT_EQ(r.curHpShareMax, 136.0 / 200 * 100);
    // The best case is 136 of 200 HP, or 68 percent, so a knock-out is out of reach.
    EXPECT_EQ(r.koChance, 0);

    in.defFinalBox[0] = 250;  // the box, not the record, is the current HP
    // Current HP is now 250 * 0.5 = 125, which gives 115 / 125 = 92 and 136 / 125 = 108.8 percent.
    // The maximum share stays at 136 / 400 = 34, because the record still says 400.
    const DamageResult low = calculate(in).result();
    EXPECT_EQ(low.maxHpShareMax, 34);
    EXPECT_EQ(low.curHpShareMin, 92);
    EXPECT_EQ(low.curHpShareMax, 136 / 125.0 * 100);
    EXPECT_EQ(low.koChance, 58);  // (108.8 - 99) / (108.8 - 92)
}

// The chance is the part of the range from lo to hi that lies above 99, as a whole percentage
// rounded down: (99.5 - 99) / (99.5 - 80) is 2.56 percent and gives 2. Results are held to 0..100,
// as 150 to 200 would otherwise exceed 100. Ranges of zero width need an answer without dividing
// by hi - lo, and NaN counts as no chance.
TEST(DamageFormula, KnockOutChance) {
    struct Case {
        double lo, hi, chance;
    } cases[] = {
        {90, 120, 70}, {80, 99.5, 2}, {99, 99, 0},  {120, 120, 100}, {100, 100, 100},
        {10, 50, 0},   {150, 200, 100}, {0, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 100, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(knockOutChance(k.lo, k.hi), k.chance) << k.lo << " " << k.hi;
}

// The high bound takes full effort and a raising nature, the low bound no effort and a lowering
// one. For attack with base 100 and IV 31 that is 2 * 100 + 31 + 63 + 5 = 299, or 236 without the
// 63 from effort. HP has no nature factor: 200 + 31 + 63 + 110 = 404, or 341 without effort.
TEST(IgnoreBounds, ExtremesOfNatureAndEffortFromTheRecord) {
    DamageInput in = plainInput();
    in.atk.base = {80, 100, 0, 60, 0, 0};
    in.atk.iv = {31, 31, 0, 0, 0, 0};
    in.def.base = {100, 0, 90, 0, 70, 0};
    in.def.iv = {31, 0, 31, 0, 20, 0};
    IgnoreBounds b;
    // Side 0 fills the attacker's bounds and side 1 the defender's. Each call writes only its own
    // side, so the same b can collect both in turn.
    calcAbilityIgnore(0, in, b);
    EXPECT_EQ(b.ignAtkHigh, 328);  // floor(299 * 1.1)
    EXPECT_EQ(b.ignAtkLow, 212);   // floor(236 * 0.9)
    EXPECT_EQ(b.ignSpAtkHigh, 206);  // floor(188 * 1.1)
    EXPECT_EQ(b.ignSpAtkLow, 112);   // floor(125 * 0.9)
    EXPECT_EQ(b.ignHpHigh, 0) << "the defender's bounds are left alone";
    calcAbilityIgnore(1, in, b);
    EXPECT_EQ(b.ignHpHigh, 404);
    EXPECT_EQ(b.ignHpLow, 341);
    EXPECT_EQ(b.ignDefHigh, 306);
    EXPECT_EQ(b.ignDefLow, 194);
    EXPECT_EQ(b.ignSpDefHigh, 250);
    EXPECT_EQ(b.ignSpDefLow, 148);
    EXPECT_EQ(b.ignAtkHigh, 328);

    // This entry has 1 HP whatever its base, IV and effort, so both bounds must be 1 instead of
    // the computed 404 and 341.
    in.defEntry = kFixedHpEntry;
    calcAbilityIgnore(1, in, b);
    EXPECT_EQ(b.ignHpHigh, 1);
    EXPECT_EQ(b.ignHpLow, 1);

    const IgnoreBounds before = b;
    // A side other than 0 or 1 must leave the bounds as they are. One field from each side is
    // compared to detect a stray write.
    for (std::int16_t other : {-1, 2, 13})
        calcAbilityIgnore(other, in, b);
    EXPECT_EQ(b.ignAtkLow, before.ignAtkLow);
    EXPECT_EQ(b.ignHpLow, before.ignHpLow);
}

// A checked side swaps its box stat and stage for the bounds from the record. The unchecked side
// keeps its box value times its stage, here 200 * 4 = 800 attack and 100 * 4 = 400 defence. The
// stages of 4 are large so that a bound wrongly multiplied by one would show up.
TEST(IgnoreBounds, CheckedSidesUseTheExtremesWithoutStages) {
    DamageInput in = plainInput();
    in.atk.base[1] = 100, in.atk.iv[1] = 31;  // attack 212..328
    in.def.base = {100, 0, 90, 0, 0, 0};
    in.def.iv = {31, 0, 31, 0, 0, 0};  // HP 341..404, defence 194..306
    in.incAtkRate = 4;
    in.incDefRate = 4;
    in.hpRate = 0.5;

    in.chkIgnoreAtt = true;
    Calculation c = calculate(in);
    EXPECT_EQ(c.result().atkStat, 800) << "the box value with its stage is still computed";
    // The low end pairs the lowest attack with the staged defence: 42 * 80 * 212 / 400 / 50 + 2
    // floors to 37, then 37 * 217 / 255 floors to 31. The high end uses 328 and gives 57.
    EXPECT_EQ(c.result().damageMin, std::floor(std::floor(42.0 * 80 * 212 / 400 / 50 + 2) * 217 / 255));
    EXPECT_EQ(c.result().damageMax, std::floor(42.0 * 80 * 328 / 400 / 50 + 2));
    EXPECT_EQ(c.bounds.ignAtkHigh, 328);
    // calculate() starts from zeroed bounds, so 0 here shows that the unchecked defender was not
    // computed.
    EXPECT_EQ(c.bounds.ignDefHigh, 0);

    in.chkIgnoreAtt = false;
    in.chkIgnoreDef = true;
    c = calculate(in);
    // For the defender the bounds cross over: the least damage meets the highest defence (306) and
    // the most damage the lowest (194). That gives 150 and 279.
    const double lo = std::floor(std::floor(42.0 * 80 * 800 / 306 / 50 + 2) * 217 / 255);
    const double hi = std::floor(42.0 * 80 * 800 / 194 / 50 + 2);
    EXPECT_EQ(c.result().damageMin, lo);
    EXPECT_EQ(c.result().damageMax, hi);
    // The HP bounds cross over in the same way, so the smallest share divides the least damage by
    // 404 and the largest share divides the most damage by 341. hpRate still scales the bound when
    // it stands for current HP.
    EXPECT_EQ(c.result().maxHpShareMin, lo / 404 * 100);
    EXPECT_EQ(c.result().maxHpShareMax, hi / 341 * 100);
    EXPECT_EQ(c.result().curHpShareMin, lo / (404 * 0.5) * 100);
    EXPECT_EQ(c.result().curHpShareMax, hi / (341 * 0.5) * 100);
    EXPECT_EQ(c.bounds.ignAtkHigh, 0);
    EXPECT_EQ(c.bounds.ignHpHigh, 404);

    in.chkIgnoreAtt = true;
    c = calculate(in);
    // With both sides checked no box stat remains in the damage: 212 against 306 gives 40, and 328
    // against 194 gives 115.
    EXPECT_EQ(c.result().damageMin, std::floor(std::floor(42.0 * 80 * 212 / 306 / 50 + 2) * 217 / 255));
    EXPECT_EQ(c.result().damageMax, std::floor(42.0 * 80 * 328 / 194 / 50 + 2));
}

TEST(Refusal, MissingChartDataGivesARemarkAndChangesNothing) {
    DamageInput in = plainInput();
    in.move.moveName = QStringLiteral("冰球");
    in.move.moveType = QStringLiteral("冰");
    in.move.movePower = 30;
    in.move.moveCounter = 2;
    in.move.moveMinHits = 2, in.move.moveMaxHits = 5;
    // Everything that a successful run would rewrite is set up here: a move with a use counter, a
    // hit range and both ignore boxes. A refusal that comes after one of those writes would then
    // be noticed.
    in.atk.ability = QStringLiteral("紧张");
    in.chkIgnoreAtt = in.chkIgnoreDef = true;

    MemoryTypeChart chart;  // no row for 冰
    IgnoreBounds bounds;
    // The 7 is a marker. If the refused calculation computed the attacker's bounds, it would be
    // overwritten.
    bounds.ignAtkHigh = 7;
    Calculation c = calculate(in, chart, bounds);
    EXPECT_FALSE(c.outcome.result.has_value());
    EXPECT_EQ(c.outcome.remark, QStringLiteral("数据库中缺少属性「冰」的克制数据。"));
    EXPECT_EQ(c.moveAfter.movePower, 30);
    EXPECT_EQ(c.moveAfter.moveCounter, 2);
    EXPECT_EQ(c.moveAfter.moveMinHits, 2);
    EXPECT_EQ(c.bounds.ignAtkHigh, 7);
    EXPECT_EQ(c.bounds.ignHpHigh, 0);

    // A cell without a number refuses only when the defender's type needs it.
    ChartRow cells;
    cells.fill(1.0);
    // Cells follow the order of the types in neutralChart(), where index 10 is 水, the defender's
    // first type in plainInput().
    cells[10] = std::numeric_limits<double>::quiet_NaN();  // 水
    chart.setRow(QStringLiteral("冰"), cells);
    c = calculate(in, chart);
    EXPECT_EQ(c.outcome.remark, QStringLiteral("数据库中缺少属性「冰」的克制数据。"));
    EXPECT_EQ(c.moveAfter.moveCounter, 2);
    // The unreadable cell is still in the row, but a 草 defender does not need it. The calculation
    // goes through, and the use counter moves from 2 to 3, which shows that the earlier unchanged
    // values were due to the refusal.
    in.def.type1 = QStringLiteral("草");
    c = calculate(in, chart);
    EXPECT_TRUE(c.outcome.result.has_value());
    EXPECT_EQ(c.moveAfter.moveCounter, 3);
}

TEST(Refusal, RemainingHpAtOrBelowZero) {
    // NaN is listed because it compares false with everything, so a check written as rate <= 0
    // would let it pass. The move 滚动 counts its uses, so a counter still at 0 shows that the
    // refusal came before the move state was touched.
    for (double rate : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        DamageInput in = plainInput();
        in.move.moveName = QStringLiteral("滚动");
        in.move.movePower = 30;
        in.hpRate = rate;
        const Calculation c = calculate(in);
        EXPECT_FALSE(c.outcome.result.has_value()) << rate;
        EXPECT_EQ(c.outcome.remark, QStringLiteral("请正确输入守方HP百分比。"));
        EXPECT_EQ(c.moveAfter.moveCounter, 0);
    }
}

// A negative or NaN free multiplier is refused; 0 is a valid multiplier.
TEST(Refusal, NegativeFreeMultipliers) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double atkAddRate, accAddRate;
        const char* remark;  // nullptr: a result
    };
    // The attack multiplier is checked before the accuracy multiplier, so the row with both
    // negative expects the attack remark.
    const Case cases[] = {
        {-1, 1, "请正确输入攻击加成倍率。"}, {kNaN, 1, "请正确输入攻击加成倍率。"},
        {1, -1, "请正确输入命中加成倍率。"}, {1, kNaN, "请正确输入命中加成倍率。"},
        {-1, -1, "请正确输入攻击加成倍率。"}, {0, 0, nullptr},
    };
    for (const Case& k : cases) {
        DamageInput in = plainInput();
        in.move.moveName = QStringLiteral("滚动");
        in.move.movePower = 30;
        in.atkAddRate = k.atkAddRate;
        in.accAddRate = k.accAddRate;
        const Calculation c = calculate(in);
        const std::string what = std::to_string(k.atkAddRate) + " " + std::to_string(k.accAddRate);
        if (!k.remark) {
            ASSERT_TRUE(c.outcome.result.has_value()) << what;
            // A multiplier of 0 carries through to 0 damage and 0 hit chance, with no minimum of 1
            // applied.
            EXPECT_EQ(c.outcome.result->damageMax, 0) << what;
            EXPECT_EQ(c.outcome.result->hitChance, 0) << what;
            continue;
        }
        EXPECT_FALSE(c.outcome.result.has_value()) << what;
        EXPECT_EQ(c.outcome.remark, QString::fromUtf8(k.remark)) << what;
        EXPECT_EQ(c.moveAfter.moveCounter, 0) << what;
    }
}

TEST(Saturation, AbsurdEntriesGiveFiniteResultsAndAPrintableReport) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // Lists the numeric fields of the result by hand. A new double in DamageResult has to be added
    // here, or an infinity in it goes unnoticed.
    auto allFinite = [](const DamageResult& r) {
        for (double v : {r.calcPower, r.calcAccuracy, r.atkStat, r.defStat, r.typeRate, r.stabRate, r.powerRate,
                         r.accRate, r.damageMin, r.damageMax, r.maxHpShareMin, r.maxHpShareMax, r.curHpShareMin,
                         r.curHpShareMax, r.koChance, r.hitChance})
            if (!std::isfinite(v))
                return false;
        return true;
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they can read
        // kMax without a capture since it is a constexpr constant.
        void (*setup)(DamageInput&);
    } cases[] = {
        {"huge attack, stage and multiplier",
         [](DamageInput& in) {
             in.atkFinalBox[1] = kMax;
             in.incAtkRate = 4;
             in.atkAddRate = 9e9;
             in.move.moveMaxHits = 32767;
         }},
        {"huge power and accuracy",
         [](DamageInput& in) {
             in.move.movePower = kMax;
             in.move.moveName = QStringLiteral("空元气");
             in.optAtkStatus1 = false;
             in.move.moveAccuracy = kMax;
             in.accAddRate = 9e9;
         }},
        {"no HP and no defence",
         [](DamageInput& in) {
             // Zero HP and zero defence are both divisors in the formula, so without special
             // handling the damage and the shares would become infinite.
             in.def.final[0] = 0;
             in.defFinalBox[0] = 0;
             in.defFinalBox[2] = 0;
         }},
        {"no damage against no HP",
         [](DamageInput& in) {
             // With no damage as well as no HP the share would be 0 / 0, which is NaN rather than
             // infinity and needs its own case.
             in.atkAddRate = 0;
             in.def.final[0] = 0;
             in.defFinalBox[0] = 0;
         }},
        {"no attacker HP for a HP-dependent power",
         [](DamageInput& in) {
             in.move.moveName = QStringLiteral("喷火");
             in.atk.final[0] = 0;
             in.atkFinalBox[0] = 0;
         }},
        {"a repeated-use counter far past its series",
         [](DamageInput& in) {
             in.move.moveName = QStringLiteral("冰球");
             in.move.moveCounter = 32767;
             in.move.moveAccuracy = 9999;
         }},
        {"an unknown category",
         [](DamageInput& in) { in.move.moveCategory = QStringLiteral("变化"); }},
    };
    for (const Case& k : cases) {
        DamageInput in = plainInput();
        k.setup(in);
        const Calculation c = calculate(in);
        ASSERT_TRUE(c.outcome.result.has_value()) << k.what;
        EXPECT_TRUE(allFinite(*c.outcome.result)) << k.what;
        EXPECT_TRUE(std::isfinite(c.moveAfter.movePower)) << k.what;
        EXPECT_GE(c.result().koChance, 0) << k.what;
        EXPECT_LE(c.result().koChance, 100) << k.what;
        const QString report = formatDamageReport(in, c.moveAfter, *c.outcome.result);
        EXPECT_FALSE(report.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << k.what;
        EXPECT_FALSE(report.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << k.what;
        // The report may show ∞ for the hit chance alone. That one phrase is removed first, so
        // that ∞ in another place still fails.
        QString withoutHit = report;
        withoutHit.remove(QStringLiteral("  命中率：∞"));
        EXPECT_FALSE(withoutHit.contains(QStringLiteral("∞"))) << k.what << "\n" << report.toStdString();
    }
}

}  // namespace
