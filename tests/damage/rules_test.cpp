// The special-case rule steps: hidden power, variable power, power and type
// adjustments, abilities of both sides, hit counts, field states, status,
// weather and fixed damage.
#include "damage/report.h"
#include "damage/rules.h"
#include "damage_fixture.h"

#include <cmath>

using namespace ts;
using namespace ts::test;

namespace {

using Setup = void (*)(DamageInput&, MemoryTypeChart&);

// One row of a rule table. The setup is a plain function pointer, so its lambda must not capture
// anything, and the member pointer lets rows of one table check different fields of the result.
struct RuleCase {
    const char* what;
    Setup setup;
    double DamageResult::*field;
    double expected;
};

// Gives each row its own plain input and neutral chart, so a row states only what differs from the
// plain case and cannot affect the next one. The setup must finish before the calculation because
// it edits both objects in place.
void runRuleTable(const std::vector<RuleCase>& cases) {
    for (const RuleCase& k : cases) {
        SCOPED_TRACE(k.what);
        DamageInput in = plainInput();
        MemoryTypeChart chart = neutralChart();
        k.setup(in, chart);
        const Calculation c = calculate(in, chart);
        // The comparison is exact, without tolerance. Expected values such as 2 / 1.5 are
        // therefore written as the arithmetic that yields them and not as rounded decimals.
        EXPECT_EQ(c.result().*k.field, k.expected);
    }
}

// Sets type and category together. Leaving out the category makes the move 物理 again, so a special
// move has to pass its category in the same call.
void move(DamageInput& in, const char16_t* type, const char16_t* category = u"物理") {
    in.move.moveType = QString::fromUtf16(type);
    in.move.moveCategory = QString::fromUtf16(category);
}

void setDefAbility(DamageInput& in, const char16_t* ability) {
    in.def.ability = QString::fromUtf16(ability);
}

void setAtkAbility(DamageInput& in, const char16_t* ability) {
    in.atk.ability = QString::fromUtf16(ability);
}

// Chart cell of the current move type against the defender's first type.
void chartGives(DamageInput& in, MemoryTypeChart& chart, double rate) {
    // Reads the move type and the defender's first type at the moment of the call, so both must be
    // set beforehand. Called too early, it would fill the cell of the old pair, and the
    // calculation would find the neutral rate for the new one.
    chart.setCell(in.move.moveType, in.def.type1, rate);
}

// Short names for the member pointers that the tables use repeatedly.
constexpr auto typeRate = &DamageResult::typeRate;
constexpr auto powerRate = &DamageResult::powerRate;
constexpr auto accRate = &DamageResult::accRate;
constexpr auto calcPower = &DamageResult::calcPower;
constexpr auto calcAccuracy = &DamageResult::calcAccuracy;

// The lowest bit of each value goes into the type and the next bit into the power. With all values
// 30 the low bits are clear and the second bits set, which gives 格斗 at full power 70; with all
// values 0 both sets are clear and the power drops to 30. The last case clears only the bit of
// weight 16: 63 - 16 = 47, and 47 * 15 / 63 truncates to 11, 电. Weight 8 would give 13, another
// type.
TEST(HiddenPower, PowerAndTypeFromTheIndividualValues) {
    struct Case {
        std::array<std::int32_t, 6> iv;  // box order
        double power;
        const char16_t* type;
    } cases[] = {
        {{31, 31, 31, 31, 31, 31}, 70, u"邪恶"},
        {{30, 30, 30, 30, 30, 30}, 70, u"格斗"},
        {{31, 30, 31, 30, 31, 30}, 70, u"火焰"},
        {{0, 0, 0, 0, 0, 0}, 30, u"格斗"},
        {{31, 31, 31, 30, 31, 31}, 70, u"电"},  // special attack is position 4, not 3
    };
    for (const Case& k : cases) {
        const HiddenPower hp = hiddenPowerOf(k.iv);
        EXPECT_EQ(hp.power, k.power);
        EXPECT_EQ(hp.type, QString::fromUtf16(k.type));
    }
}

TEST(HiddenPower, SetsPowerAndTypeButNotTheStoredPower) {
    DamageInput in = plainInput();
    in.move.moveName = QStringLiteral("觉醒力量");
    move(in, u"普通", u"特殊");
    // For a move without a rule of its own, a stored 9999 makes the used power 0, as the 手动 row of
    // the next test shows. Starting from it proves that the hidden power replaces that zero.
    in.move.movePower = 9999;
    in.atkIVBox = {31, 31, 31, 31, 31, 31};
    MemoryTypeChart chart = neutralChart();
    // Only the 邪恶 row is changed. The listed type 普通 still has rate 1 against 水, so 0.5 can come
    // only from a lookup with the computed type.
    chart.setCell(QStringLiteral("邪恶"), QStringLiteral("水"), 0.5);
    const Calculation c = calculate(in, chart);
    EXPECT_EQ(c.result().calcPower, 70) << "not zeroed by the variable-power rule";
    EXPECT_EQ(c.result().calcType, QStringLiteral("邪恶"));
    EXPECT_EQ(c.result().typeRate, 0.5) << "the chart row of the computed type";
    EXPECT_EQ(c.moveAfter.movePower, 9999);
    EXPECT_TRUE(formatDamageReport(in, c.moveAfter, c.result()).contains(QStringLiteral("  威力：可变")));
}

// Separates the power used from the power stored afterwards. 起死回生, 挣扎 and 潮水 write their result
// back to the move, while 喷火, 喷水 and 震级变化 leave 9999 in place. Ignoring the attacker's nature
// gives 起死回生 the lowest power, 20, and 喷水 the full 150, both without touching the stored value.
TEST(VariablePower, RowsByMoveAndCondition) {
    // The HP values of 起死回生 come in neighbouring pairs around 33/48, 17/48, 10/48, 5/48 and 2/48
    // of 1000, that is 687.5, 354.2, 208.3, 104.2 and 41.7, so a shifted limit or a changed
    // comparison breaks a row. 喷火 scales 150 by the HP share: 500 of 1000 gives 75, 1 of 1000
    // gives 0.15 and is cut to 0, and 1500 is capped at 150.
    struct Case {
        const char16_t* name;
        bool ignoreAtt;
        double atkHpBox;   // of 1000
        double defHpBox;   // of 300
        double power;      // stored power before
        double calcPower;  // used
        double movePower;  // stored after
    } cases[] = {
        {u"起死回生", false, 688, 300, 9999, 20, 20},   {u"起死回生", false, 687, 300, 9999, 40, 40},
        {u"起死回生", false, 355, 300, 9999, 40, 40},   {u"起死回生", false, 354, 300, 9999, 80, 80},
        {u"起死回生", false, 209, 300, 9999, 80, 80},   {u"起死回生", false, 208, 300, 9999, 100, 100},
        {u"起死回生", false, 105, 300, 9999, 100, 100}, {u"起死回生", false, 104, 300, 9999, 150, 150},
        {u"起死回生", false, 42, 300, 9999, 150, 150},  {u"挣扎", false, 41, 300, 9999, 200, 200},
        {u"挣扎", false, 1000, 300, 9999, 20, 20},      {u"起死回生", true, 1, 300, 9999, 20, 9999},
        {u"喷火", false, 500, 300, 9999, 75, 9999},     {u"喷水", false, 1, 300, 9999, 0, 9999},
        {u"喷火", false, 1500, 300, 9999, 150, 9999},   {u"喷水", true, 1, 300, 9999, 150, 9999},
        {u"震级变化", false, 1000, 300, 9999, 10, 9999}, {u"潮水", false, 1000, 150, 65, 65, 65},
        {u"潮水", false, 1000, 149, 65, 130, 130},      {u"黑夜魔影", false, 1000, 300, 9999, 0, 9999},
        {u"手动", false, 1000, 300, 9999, 0, 9999},     {u"手动", false, 1000, 300, 75, 75, 75},
    };
    for (const Case& k : cases) {
        DamageInput in = plainInput();
        in.move.moveName = QString::fromUtf16(k.name);
        in.move.movePower = k.power;
        in.chkIgnoreAtt = k.ignoreAtt;
        // The maximum HP is in final[0] and the current HP in the box. With a maximum of 1000 the
        // box value reads directly as thousandths.
        in.atk.final[0] = 1000;
        in.atkFinalBox[0] = k.atkHpBox;
        // For 潮水 the limit is half of the defender's 300 HP and is strict: 150 keeps the power at
        // 65, and 149 doubles it to 130.
        in.defFinalBox[0] = k.defHpBox;
        in.hpRate = 0.1;  // plays no part in "潮水"
        const Calculation c = calculate(in);
        SCOPED_TRACE(in.move.moveName.toStdString() + " " + std::to_string(k.atkHpBox));
        EXPECT_EQ(c.result().calcPower, k.calcPower);
        EXPECT_EQ(c.moveAfter.movePower, k.movePower);
    }
}

// Each use reads the move state left by the one before. The first two uses of 冰球 both start with a
// stored power of 30 but yield 30 and 60, so the stored power alone does not tell which use comes
// next. After the highest power the series starts again.
TEST(VariablePower, SuccessiveUsesStepThroughTheSeries) {
    struct Series {
        const char16_t* name;
        double storedPower;
        std::vector<double> powers;
    } series[] = {
        {u"冰球", 30, {30, 60, 120, 240, 480, 30, 60}},
        {u"滚动", 30, {30, 60, 120, 240, 480, 30}},
        {u"连续切", 10, {10, 20, 40, 80, 160, 320, 10, 20}},
    };
    for (const Series& s : series) {
        // Input, chart and bounds are created once per series and kept across its uses. Creating
        // the input inside the inner loop would hand every use the initial move state.
        DamageInput in = plainInput();
        in.move.moveName = QString::fromUtf16(s.name);
        in.move.movePower = s.storedPower;
        in.move.moveAccuracy = 90;
        MemoryTypeChart chart = neutralChart();
        IgnoreBounds bounds;
        for (std::size_t i = 0; i < s.powers.size(); ++i) {
            SCOPED_TRACE(in.move.moveName.toStdString() + " use " + std::to_string(i + 1));
            // The window's move state is read at the click and rewritten.
            const DamageOutcome out = computeDamage(in, in.move, bounds, chart);
            // Must be a fatal check, because the lines below dereference the optional.
            ASSERT_TRUE(out.result.has_value());
            EXPECT_EQ(out.result->calcPower, s.powers[i]);
            EXPECT_EQ(in.move.movePower, s.powers[i]);
            // Recovers the position in the series from the power: 120 / 30 = 4, log2 gives 2, so
            // this is use 3 and the accuracy is 100 * 0.9^3 = 72.9. The divisor is the table's
            // power because in.move.movePower has already been overwritten. When the power falls
            // back to 30 the position is 1 again, so the accuracy is expected to return to 90 as
            // well.
            const int use = int(std::log2(s.powers[i] / s.storedPower)) + 1;
            // Compared with a tolerance, since repeated multiplication by 0.9 and std::pow can
            // differ in the last bits.
            EXPECT_NEAR(out.result->calcAccuracy, 100 * std::pow(0.9, use), 1e-9);
            EXPECT_TRUE(formatDamageReport(in, in.move, *out.result)
                            .contains(QStringLiteral("  威力：") + QString::number(s.powers[i]) +
                                      QStringLiteral("  类别：")));
        }
    }
}

TEST(VariablePower, IceBallAccuraciesPrintAs90_81_72) {
    DamageInput in = plainInput();
    in.move.moveName = QStringLiteral("冰球");
    move(in, u"冰");
    in.move.movePower = 30;
    in.move.moveAccuracy = 90;
    MemoryTypeChart chart = neutralChart();
    IgnoreBounds bounds;
    // The passes depend on their order, because each moves the state one use further. The third
    // accuracy is 72.9 and is floored in the text to 72.
    for (const char* hit : {"  命中率： 90％", "  命中率： 81％", "  命中率： 72％"}) {
        const DamageOutcome out = computeDamage(in, in.move, bounds, chart);
        ASSERT_TRUE(out.result.has_value());
        EXPECT_TRUE(formatDamageReport(in, in.move, *out.result).contains(QString::fromUtf8(hit))) << hit;
    }
    // This is the fourth use, 100 * 0.9^4. It reads the number itself, as the text would hide the
    // fraction.
    EXPECT_NEAR(computeDamage(in, in.move, bounds, chart).result->hitChance, 65.61, 1e-9);
}

// These rules change the power, the type or the defender's ability before the type rate is
// settled, so most rows look at the final rate to see whether the change came early enough.
TEST(PowerAndTypeAdjustments, Step6) {
    runRuleTable({
        {"空元气 with a status doubles the power",
         [](DamageInput& in, MemoryTypeChart&) {
             in.move.moveName = QStringLiteral("空元气");
             in.move.movePower = 70;
             // optAtkStatus1 stands for having no status. Clearing it is enough for this rule;
             // which status applies does not matter.
             in.optAtkStatus1 = false;
         },
         calcPower, 140},
        {"空元气 without a status",
         [](DamageInput& in, MemoryTypeChart&) {
             in.move.moveName = QStringLiteral("空元气");
             in.move.movePower = 70;
         },
         calcPower, 70},
        {"破格 removes 属性之盾",
         [](DamageInput& in, MemoryTypeChart&) {
             setAtkAbility(in, u"破格");
             // With the chart at 1 this ability alone would bring the rate to 0, as the step 9
             // table shows. A result of 1 therefore means that it was removed.
             setDefAbility(in, u"属性之盾");
         },
         typeRate, 1},
        {"破格 removes 浮游",
         [](DamageInput& in, MemoryTypeChart&) {
             setAtkAbility(in, u"破格");
             setDefAbility(in, u"浮游");
             // The ground type is needed here: 浮游 has no effect on other types, and the row would
             // pass even if the ability stayed.
             move(in, u"地面");
         },
         typeRate, 1},
        {"普通皮肤 reads the chart row of 普通",
         [](DamageInput& in, MemoryTypeChart& chart) {
             setAtkAbility(in, u"普通皮肤");
             move(in, u"火焰");
             // The two rows of the chart get opposite rates, so the result tells which type was
             // looked up: 0.5 for the listed one, 2 for the replaced one.
             chart.setCell(QStringLiteral("火焰"), QStringLiteral("水"), 0.5);
             chart.setCell(QStringLiteral("普通"), QStringLiteral("水"), 2);
         },
         typeRate, 2},
        {"普通皮肤 gives the same-type bonus of 普通",
         [](DamageInput& in, MemoryTypeChart&) {
             setAtkAbility(in, u"普通皮肤");
             in.atk.type2 = QStringLiteral("普通");
             move(in, u"火焰");
             // Neither attacker type is now 火焰, so the bonus of 1.5 can only come from matching
             // the replaced type 普通 with the second type.
             in.atk.type1 = QStringLiteral("水");
         },
         &DamageResult::stabRate, 1.5},
    });
    DamageInput in = plainInput();
    setAtkAbility(in, u"普通皮肤");
    move(in, u"水");
    EXPECT_EQ(calculate(in).result().calcType, QStringLiteral("普通"));
}

// The ability acts on top of the chart rate or the power rate. Many abilities appear twice, once
// with the condition met and once without, so a rule that fires too widely fails as well as one
// that does not fire.
TEST(DefenderAbility, Step9) {
    runRuleTable({
        {"蓄电 电", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"蓄电"), move(in, u"电"); }, typeRate, 0},
        {"电力引擎 电", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"电力引擎"), move(in, u"电"); },
         typeRate, 0},
        {"蓄电 水", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"蓄电"), move(in, u"水"); }, typeRate, 1},
        {"蓄水 水", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"蓄水"), move(in, u"水"); }, typeRate, 0},
        {"引火 火焰", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"引火"), move(in, u"火焰"); },
         typeRate, 0},
        {"浮游 地面", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"浮游"), move(in, u"地面"); },
         typeRate, 0},
        {"浮游 草", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"浮游"), move(in, u"草"); }, typeRate, 1},
        {"厚脂肪 冰", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"厚脂肪"), move(in, u"冰"); },
         typeRate, 0.5},
        {"厚脂肪 火焰 of chart 0.5",
         [](DamageInput& in, MemoryTypeChart& chart) {
             // The comma operator runs these from left to right, and chartGives must come last to
             // see 火焰. The ability halves the chart's 0.5 once more, giving 0.25.
             setDefAbility(in, u"厚脂肪"), move(in, u"火焰"), chartGives(in, chart, 0.5);
         },
         typeRate, 0.25},
        {"厚脂肪 电", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"厚脂肪"), move(in, u"电"); },
         typeRate, 1},
        {"属性之盾 chart 1", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"属性之盾"); }, typeRate, 0},
        {"属性之盾 chart 2",
         [](DamageInput& in, MemoryTypeChart& chart) { setDefAbility(in, u"属性之盾"), chartGives(in, chart, 2); },
         typeRate, 2},
        {"耐热 火焰", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"耐热"), move(in, u"火焰"); },
         typeRate, 0.5},
        {"坚硬岩石 chart 2",
         [](DamageInput& in, MemoryTypeChart& chart) { setDefAbility(in, u"坚硬岩石"), chartGives(in, chart, 2); },
         typeRate, 2 / 1.5},
        {"坚硬岩石 chart 4",
         [](DamageInput& in, MemoryTypeChart& chart) {
             setDefAbility(in, u"坚硬岩石");
             // chartGives covers only the first type, so both cells are set by hand. Their product
             // is 4, and the ability divides it once as a whole: 4 / 1.5, not 1.5 for each type.
             in.def.type2 = QStringLiteral("岩石");
             chart.setCell(QStringLiteral("普通"), QStringLiteral("水"), 2);
             chart.setCell(QStringLiteral("普通"), QStringLiteral("岩石"), 2);
         },
         typeRate, 4 / 1.5},
        {"坚硬岩石 chart 1", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"坚硬岩石"); }, typeRate, 1},
        {"过滤器 chart 2",
         [](DamageInput& in, MemoryTypeChart& chart) { setDefAbility(in, u"过滤器"), chartGives(in, chart, 2); },
         typeRate, 2 / 1.5},
        {"神奇鳞片 with a status, physical",
         [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"神奇鳞片"), in.optDefStatus1 = false; },
         powerRate, 1 / 1.5},
        {"神奇鳞片 with a status, special",
         [](DamageInput& in, MemoryTypeChart&) {
             // The division by 1.5 applies to physical moves only, so with the same status a
             // special move keeps the rate 1.
             setDefAbility(in, u"神奇鳞片"), in.optDefStatus1 = false, move(in, u"普通", u"特殊");
         },
         powerRate, 1},
        {"神奇鳞片 without a status", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"神奇鳞片"); },
         powerRate, 1},
        {"干燥皮肤 火焰", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"干燥皮肤"), move(in, u"火焰"); },
         typeRate, 1.5},
        {"干燥皮肤 水", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"干燥皮肤"), move(in, u"水"); },
         typeRate, 0},
    });
}

// Covers two separate effects of the attacker's ability: lifting the immunity of 幽灵, seen in
// typeRate, and raising the damage, seen in powerRate.
TEST(AttackerAbility, Step10GhostAndStep11Damage) {
    runRuleTable({
        {"气魄 普通 against 幽灵",
         [](DamageInput& in, MemoryTypeChart& chart) {
             // The ghost type is put second and the first stays 水 at rate 1. The product would be
             // 0, so the row shows that the rule also finds the type in the second place.
             setAtkAbility(in, u"气魄"), in.def.type2 = QStringLiteral("幽灵");
             chart.setCell(QStringLiteral("普通"), QStringLiteral("幽灵"), 0);
         },
         typeRate, 1},
        {"气魄 格斗 against 幽灵",
         [](DamageInput& in, MemoryTypeChart& chart) {
             setAtkAbility(in, u"气魄"), in.def.type1 = QStringLiteral("幽灵"), move(in, u"格斗");
             // Relies on the type and the move set on the line above; the cell filled is 格斗
             // against 幽灵.
             chartGives(in, chart, 0);
         },
         typeRate, 1},
        {"气魄 火焰 against 幽灵",
         [](DamageInput& in, MemoryTypeChart& chart) {
             // 火焰 is not one of the types this ability helps, so a resisted rate of 0.5 must come
             // through unchanged and not be lifted to 1.
             setAtkAbility(in, u"气魄"), in.def.type1 = QStringLiteral("幽灵"), move(in, u"火焰");
             chartGives(in, chart, 0.5);
         },
         typeRate, 0.5},
        {"紧张 physical", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"紧张"); }, powerRate, 1.5},
        {"紧张 special", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"紧张"), move(in, u"普通", u"特殊"); },
         powerRate, 1},
        {"上进 with a status",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"上进"), in.optAtkStatus1 = false; }, powerRate,
         1.5},
        {"上进 without a status", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"上进"); }, powerRate, 1},
        {"强有力 physical", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"强有力"); }, powerRate, 2},
        {"瑜伽威力 physical", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"瑜伽威力"); }, powerRate, 2},
        {"瑜伽威力 special",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"瑜伽威力"), move(in, u"普通", u"特殊"); },
         powerRate, 1},
        {"发芽 草 below a third of HP",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"发芽"), move(in, u"草"), in.atkFinalBox[0] = 99; },
         powerRate, 1.5},
        {"发芽 草 at a third of HP",
         [](DamageInput& in, MemoryTypeChart&) {
             // The limit is strict: 100 of 300 HP is exactly a third and gives no bonus, while 99
             // in the row before gives 1.5.
             setAtkAbility(in, u"发芽"), move(in, u"草"), in.atkFinalBox[0] = 100;
         },
         powerRate, 1},
        {"激流 水 below a third",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"激流"), move(in, u"水"), in.atkFinalBox[0] = 1; },
         powerRate, 1.5},
        {"激流 草 below a third",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"激流"), move(in, u"草"), in.atkFinalBox[0] = 1; },
         powerRate, 1},
        {"烈火 火焰 below a third",
         [](DamageInput& in, MemoryTypeChart&) {
             setAtkAbility(in, u"烈火"), move(in, u"火焰"), in.atkFinalBox[0] = 1;
         },
         powerRate, 1.5},
        {"有色眼镜 chart 0.5",
         [](DamageInput& in, MemoryTypeChart& chart) { setAtkAbility(in, u"有色眼镜"), chartGives(in, chart, 0.5); },
         powerRate, 2},
        {"有色眼镜 chart 1", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"有色眼镜"); }, powerRate, 1},
        {"舍身 突进",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"舍身"), in.move.moveName = QStringLiteral("突进"); },
         powerRate, 2},
        {"舍身 地狱式滚动",
         [](DamageInput& in, MemoryTypeChart&) {
             // The bonus depends on the move's name and not on its type or power, so the row
             // changes nothing else; 撞击 below is the counterexample.
             setAtkAbility(in, u"舍身"), in.move.moveName = QStringLiteral("地狱式滚动");
         },
         powerRate, 2},
        {"舍身 撞击", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"舍身"); }, powerRate, 1},
        {"技师 power 59",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"技师"), in.move.movePower = 59; }, powerRate, 2},
        {"技师 power 60",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"技师"), in.move.movePower = 60; }, powerRate, 1},
        {"铁拳 彗星拳",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"铁拳"), in.move.moveName = QStringLiteral("彗星拳"); },
         powerRate, 2},
        {"铁拳 百万吨拳击",
         [](DamageInput& in, MemoryTypeChart&) {
             setAtkAbility(in, u"铁拳"), in.move.moveName = QStringLiteral("百万吨拳击");
         },
         powerRate, 2},
        {"太阳能 special in sun",
         [](DamageInput& in, MemoryTypeChart&) {
             // The move stays 普通 because sunny weather has its own power rates for 水 and 火焰. With
             // one of those types the expected 2 would be mixed with a weather factor.
             setAtkAbility(in, u"太阳能"), move(in, u"普通", u"特殊"), in.weather = Weather::Sunny;
         },
         powerRate, 2},
        {"太阳能 physical in sun",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"太阳能"), in.weather = Weather::Sunny; },
         powerRate, 1},
        {"花朵礼物 in sun",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"花朵礼物"), in.weather = Weather::Sunny; },
         powerRate, 2},
        {"花朵礼物 in rain",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"花朵礼物"), in.weather = Weather::Rainy; },
         powerRate, 1},
    });
}

// The same ability can act in two steps: 紧张 raises powerRate to 1.5 in the table above and lowers
// accRate to 0.8 here, both for physical moves only. The weather abilities count only in their own
// weather and only on the attacker; on the defender the rate stays 1.
TEST(AttackerAbility, Step13Accuracy) {
    runRuleTable({
        {"紧张 physical", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"紧张"); }, accRate, 0.8},
        {"紧张 special", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"紧张"), move(in, u"普通", u"特殊"); },
         accRate, 1},
        {"复眼", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"复眼"); }, accRate, 1.3},
        {"沙隐术 in sandstorm",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"沙隐术"), in.weather = Weather::Sandstorm; },
         accRate, 0.8},
        {"沙隐术 in hail",
         [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"沙隐术"), in.weather = Weather::Hail; }, accRate,
         1},
        {"雪遁 in hail", [](DamageInput& in, MemoryTypeChart&) { setAtkAbility(in, u"雪遁"), in.weather = Weather::Hail; },
         accRate, 0.8},
        {"雪遁 on the defender", [](DamageInput& in, MemoryTypeChart&) { setDefAbility(in, u"雪遁"), in.weather = Weather::Hail; },
         accRate, 1},
    });
    DamageInput in = plainInput();
    setAtkAbility(in, u"复眼");
    const DamageResult r = calculate(in).result();
    // The hit chance is not capped at 100. The report depends on this, since it prints values
    // above 100 as ∞.
    EXPECT_EQ(r.hitChance, 100 * 1.3);
}

// The ability writes the raised minimum into the move state instead of using it for one result
// only, so the change outlives the ability itself.
TEST(HitCount, Step12RaisesTheStoredMinimumForGood) {
    DamageInput in = plainInput();
    in.move.moveMinHits = 2;
    in.move.moveMaxHits = 5;
    setAtkAbility(in, u"紧张");
    move(in, u"普通", u"特殊");  // no other effect of the ability
    Calculation c = calculate(in);
    EXPECT_EQ(c.moveAfter.moveMinHits, 5);
    // A single hit does 115 to 136. With the minimum raised to 5, both ends are multiplied by 5,
    // giving 575 to 680.
    EXPECT_EQ(c.result().damageMin, 115 * 5);
    EXPECT_EQ(c.result().damageMax, 136 * 5);

    // Carries the state over as the next calculation would find it. Without this line in.move
    // would still have a minimum of 2, and the check below would test nothing.
    in.move = c.moveAfter;
    setAtkAbility(in, u"迟钝");
    c = calculate(in);
    EXPECT_EQ(c.moveAfter.moveMinHits, 5) << "stays until a move is chosen again";
    EXPECT_EQ(c.result().damageMin, 115 * 5);

    // A move that hits exactly twice keeps its 2, so the 5 above comes from that move's own
    // maximum and is not a fixed number.
    DamageInput twice = plainInput();
    twice.move.moveMinHits = 2;
    twice.move.moveMaxHits = 2;
    setAtkAbility(twice, u"紧张");
    EXPECT_EQ(calculate(twice).moveAfter.moveMinHits, 2);
}

// These states correct the rate reached so far. 重力 has to win over 电磁浮游 and over the zero that 浮游
// sets in step 9, so its effect must come after both.
TEST(FieldStates, Step14) {
    runRuleTable({
        {"电磁浮游 地面", [](DamageInput& in, MemoryTypeChart&) { in.chkDefStatus10 = true, move(in, u"地面"); }, typeRate,
         0},
        {"电磁浮游 水", [](DamageInput& in, MemoryTypeChart&) { in.chkDefStatus10 = true, move(in, u"水"); }, typeRate, 1},
        {"重力 地面 against 飞行 of chart 0",
         [](DamageInput& in, MemoryTypeChart& chart) {
             in.chkDefStatus7 = true, move(in, u"地面"), in.def.type2 = QStringLiteral("飞行");
             // 水 contributes 1 and 飞行 0, so without 重力 the rate would be 0.
             chart.setCell(QStringLiteral("地面"), QStringLiteral("飞行"), 0);
         },
         typeRate, 1},
        {"重力 with 电磁浮游",
         [](DamageInput& in, MemoryTypeChart&) { in.chkDefStatus7 = in.chkDefStatus10 = true, move(in, u"地面"); },
         typeRate, 1},
        {"重力 against 浮游",
         [](DamageInput& in, MemoryTypeChart&) { in.chkDefStatus7 = true, setDefAbility(in, u"浮游"), move(in, u"地面"); },
         typeRate, 1},
        {"重力 against a grounded defender keeps the chart",
         [](DamageInput& in, MemoryTypeChart& chart) {
             // 重力 lifts an immunity but does not reset the rate: a chart value of 2 must stay 2.
             in.chkDefStatus7 = true, move(in, u"地面"), chartGives(in, chart, 2);
         },
         typeRate, 2},
        {"识破 普通 against 幽灵",
         [](DamageInput& in, MemoryTypeChart& chart) {
             // The defender's type is set before chartGives, which then fills the cell 普通 against
             // 幽灵 with 0.
             in.chkDefStatus8 = true, in.def.type1 = QStringLiteral("幽灵"), chartGives(in, chart, 0);
         },
         typeRate, 1},
        {"识破 超能 against 幽灵",
         [](DamageInput& in, MemoryTypeChart& chart) {
             // 识破 does not touch this type, so the 2 must not be pulled down to 1.
             in.chkDefStatus8 = true, in.def.type1 = QStringLiteral("幽灵"), move(in, u"超能");
             chartGives(in, chart, 2);
         },
         typeRate, 2},
        {"奇迹之瞳 超能 against 邪恶",
         [](DamageInput& in, MemoryTypeChart& chart) {
             in.chkDefStatus9 = true, in.def.type1 = QStringLiteral("邪恶"), move(in, u"超能");
             chartGives(in, chart, 0);
         },
         typeRate, 1},
    });
}

// The opt flags describe one main status, with optAtkStatus1 meaning none, so the rows clear it
// whenever they set another. The chk flags are independent and can be added to any of them.
TEST(AttackerStatus, Step15) {
    runRuleTable({
        {"burn, physical", [](DamageInput& in, MemoryTypeChart&) { in.optAtkStatus1 = false, in.optAtkStatus3 = true; },
         powerRate, 0.5},
        {"burn, special",
         [](DamageInput& in, MemoryTypeChart&) {
             in.optAtkStatus1 = false, in.optAtkStatus3 = true, move(in, u"普通", u"特殊");
         },
         powerRate, 1},
        {"burn with 上进",
         [](DamageInput& in, MemoryTypeChart&) {
             // 上进 gives 1.5 for having a status and also cancels the burn's halving. If both
             // applied, the rate would be 0.75.
             in.optAtkStatus1 = false, in.optAtkStatus3 = true, setAtkAbility(in, u"上进");
         },
         powerRate, 1.5},
        {"paralysis", [](DamageInput& in, MemoryTypeChart&) { in.optAtkStatus1 = false, in.optAtkStatus4 = true; },
         accRate, 0.75},
        {"confusion", [](DamageInput& in, MemoryTypeChart&) { in.chkAtkStatus5 = true; }, accRate, 0.5},
        {"attraction", [](DamageInput& in, MemoryTypeChart&) { in.chkAtkStatus6 = true; }, accRate, 0.5},
        {"paralysis, confusion and attraction",
         [](DamageInput& in, MemoryTypeChart&) {
             // All three factors multiply: 0.75 * 0.5 * 0.5 = 0.1875.
             in.optAtkStatus1 = false, in.optAtkStatus4 = in.chkAtkStatus5 = in.chkAtkStatus6 = true;
         },
         accRate, 0.75 * 0.5 * 0.5},
    });
}

// Weather looks at the type listed for the move, even where another rule has replaced it for the
// chart. The last two rows check this from both sides.
TEST(Weather, Step16UsesTheListedType) {
    runRuleTable({
        {"sun, 水", [](DamageInput& in, MemoryTypeChart&) { in.weather = Weather::Sunny, move(in, u"水"); }, powerRate,
         0.5},
        {"sun, 火焰", [](DamageInput& in, MemoryTypeChart&) { in.weather = Weather::Sunny, move(in, u"火焰"); },
         powerRate, 1.5},
        {"sun, 轰天雷",
         [](DamageInput& in, MemoryTypeChart&) {
             in.weather = Weather::Sunny, move(in, u"电", u"特殊"), in.move.moveName = QStringLiteral("轰天雷");
             // Starts from 70, which is neither expected result. The weather replaces the accuracy
             // itself with 50 or 100, so these rows read calcAccuracy and not accRate.
             in.move.moveAccuracy = 70;
         },
         calcAccuracy, 50},
        {"rain, 水", [](DamageInput& in, MemoryTypeChart&) { in.weather = Weather::Rainy, move(in, u"水"); }, powerRate,
         1.5},
        {"rain, 火焰", [](DamageInput& in, MemoryTypeChart&) { in.weather = Weather::Rainy, move(in, u"火焰"); },
         powerRate, 0.5},
        {"rain, 轰天雷",
         [](DamageInput& in, MemoryTypeChart&) {
             in.weather = Weather::Rainy, move(in, u"电", u"特殊"), in.move.moveName = QStringLiteral("轰天雷");
             in.move.moveAccuracy = 70;
         },
         calcAccuracy, 100},
        {"sandstorm, 火焰", [](DamageInput& in, MemoryTypeChart&) { in.weather = Weather::Sandstorm, move(in, u"火焰"); },
         powerRate, 1},
        {"sun, 火焰 move made 普通 by 普通皮肤",
         [](DamageInput& in, MemoryTypeChart&) {
             // The chart and the same-type bonus see 普通, but the sun still gives the 1.5 of the
             // listed 火焰.
             in.weather = Weather::Sunny, move(in, u"火焰"), setAtkAbility(in, u"普通皮肤");
         },
         powerRate, 1.5},
        {"sun, 普通 move made 火焰 by hidden power",
         [](DamageInput& in, MemoryTypeChart&) {
             // The reverse case: the listed type stays 普通, so the sun adds nothing although the
             // computed type is 火焰.
             in.weather = Weather::Sunny, in.move.moveName = QStringLiteral("觉醒力量");
             in.atkIVBox = {31, 30, 31, 30, 31, 30};  // 火焰
         },
         powerRate, 1},
    });
}

// The expected damage is a constant, the level, or 0.5 to 1.5 times the level: 99 gives 49.5 to
// 148.5. The fractions stay in the result and are floored only when printed.
TEST(FixedDamage, Step18IgnoresHitsTypesAndRates) {
    struct Case {
        const char16_t* name;
        double low, high;
    } cases[] = {
        {u"音爆", 20, 20}, {u"龙之怒", 40, 40}, {u"黑夜魔影", 99, 99}, {u"投掷地球", 99, 99}, {u"幻象波浪", 49.5, 148.5},
    };
    for (const Case& k : cases) {
        DamageInput in = plainInput();
        in.move.moveName = QString::fromUtf16(k.name);
        in.move.movePower = 9999;
        // Three hits, a threefold rate and the chart's 0 below would each change ordinary damage
        // visibly, so any of them leaking into the fixed amount breaks the test.
        in.move.moveMaxHits = 3;
        in.atk.level = 99;
        in.atkAddRate = 3;
        MemoryTypeChart chart = neutralChart();
        chart.setCell(QStringLiteral("普通"), QStringLiteral("水"), 0);
        const Calculation c = calculate(in, chart);
        SCOPED_TRACE(in.move.moveName.toStdString());
        EXPECT_EQ(c.result().damageMin, k.low);
        EXPECT_EQ(c.result().damageMax, k.high);
        // A type rate of 0 does not stop fixed damage; it only appears in the report beside the
        // unchanged range.
        EXPECT_EQ(c.result().typeRate, 0) << "the chart is still computed and printed";
        // The current HP is the full 300, so 148.5 gives a share of 49.5. The expectation divides
        // before multiplying, which matters for an exact comparison of doubles.
        EXPECT_EQ(c.result().curHpShareMax, k.high / 300 * 100);
    }
}

}  // namespace
