/*
 * Tests the calculation behind the window without any window: entries go in as texts, and a
 * report, ranges and totals come out. Creature holds a set of entries that passes the checks, and
 * a test changes the few fields it is about before entries() turns them into the input of
 * inferIndividualValues(). The checks come first and refuse with messages; otherwise a range is
 * formed per stat, the ranges are summed and a verdict is added. The verdict bands, the totals and
 * the table of natures are tested on their own as well.
 */
#include "common/numbers.h"
#include "individual/ivinference.h"
#include "individual/ivnatures.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

using namespace ts;

namespace {

// Marks a label without a value. As a total it means that its row was never filled.
const QString kNoValue = QStringLiteral("-----");
const QString kReminder =
    QStringLiteral("提醒：精灵等级过低，因此所测的个体值可能不准确，建议将等级提升到20级以上再进行计算。");

// Each line followed by CRLF.
QString lines(std::initializer_list<const char16_t*> rows) {
    QString text;
    for (const char16_t* row : rows)
        text += QString::fromUtf16(row) + QStringLiteral("\r\n");
    return text;
}

// The entries of the window as a user leaves them. The totals are what the
// window shows: the sum of a row, or "-----" for a row never filled.
struct Creature {
    // The defaults pass the checks, so a test that changes one field sees the effect of that field
    // alone.
    QString level = QStringLiteral("50");
    std::array<QString, 6> base = {QStringLiteral("45"), QStringLiteral("49"), QStringLiteral("49"),
                                   QStringLiteral("65"), QStringLiteral("65"), QStringLiteral("45")};
    std::array<QString, 6> effort{};
    // At level 50 these give 0～1 for HP and 30～31 for the rest. HP: (105 - 50 - 10) * 100 / 50 - 2
    // * 45 = 0. Attack: (69 - 5) * 100 / 50 - 2 * 49 = 30.
    std::array<QString, 6> actual = {QStringLiteral("105"), QStringLiteral("69"), QStringLiteral("69"),
                                     QStringLiteral("85"),  QStringLiteral("85"), QStringLiteral("65")};
    QString nature;  // none chosen

    // Computes the totals from the rows as they are now, so it has to be called after the last
    // change to the creature.
    IvEntries entries() const {
        auto total = [](const std::array<QString, 6>& row) {
            double sum = 0;
            bool filled = false;
            for (const QString& text : row) {
                sum += textValue(text);
                // Letters fill a row although they add 0; empty texts and "-----" do not. A base
                // row set to "-----" throughout thus keeps "-----" as its total.
                filled = filled || (!text.isEmpty() && text != kNoValue);
            }
            return filled ? numberText(sum) : kNoValue;
        };
        IvEntries e;
        e.level = level;
        e.baseStat = base;
        e.baseTotal = total(base);
        e.effort = effort;
        e.effortTotal = total(effort);
        e.actualStat = actual;
        e.actualTotal = total(actual);
        e.natureEntry = nature;
        // With no nature chosen the look-up finds nothing, and the multipliers keep the defaults
        // of IvEntries.
        if (const auto mul = ivNatureMultipliers(nature))
            e.natureMul = *mul;
        return e;
    }
};

// Takes at most six values, as the array has no room for more; with fewer, the remaining texts
// stay empty.
std::array<QString, 6> texts(std::initializer_list<int> values) {
    std::array<QString, 6> out;
    std::size_t i = 0;
    for (int v : values)
        out[i++] = QString::number(v);
    return out;
}

// A function reads the table when it is called, so it does not matter whether kIvNatureEntries is
// initialized before or after the globals of this file.
const QString& lonely() { return kIvNatureEntries[0].text; }  // +ATK-DEF
// Position 4 is a separator, so 5 is the first nature of the second group.
const QString& bold() { return kIvNatureEntries[5].text; }    // +DEF-ATK

// --- Ranges and report --------------------------------------------------------

TEST(IvInference, ReportOfAStrongCreature) {
    // The sums are 0 + 5 * 30 = 150 and 1 + 5 * 31 = 156. At level 50 one point of a stat covers
    // two individual values, which is why every range is two wide.
    const IvResult r = inferIndividualValues(Creature{}.entries());
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(r.comment, lines({u"计算结果：", u"HP个体值：0～1", u"物攻个体值：30～31", u"物防个体值：30～31",
                                u"特攻个体值：30～31", u"特防个体值：30～31", u"速度个体值：30～31", u"",
                                u"个体值总和： 150～ 156",
                                u"这么强的精灵很难得的，请细心训练，不要浪费了这个机会啊^_^"}));
    const std::array<QString, 6> middles = {QStringLiteral("0"),  QStringLiteral("30"), QStringLiteral("30"),
                                            QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("30")};
    EXPECT_EQ(r.middleText, middles);
    // The middle of the summed range, (150 + 156) / 2, while the six middles above add up to 150.
    EXPECT_EQ(r.totalText, QStringLiteral("153"));
    EXPECT_EQ(r.ivMin, (std::array<double, 6>{0, 30, 30, 30, 30, 30}));
    EXPECT_EQ(r.ivMax, (std::array<double, 6>{1, 31, 31, 31, 31, 31}));
}

// The nature multiplier is divided out before the range is formed: attack 60
// gives t = 55 with 1.1 and t = 67 with 0.9.
TEST(IvInference, NatureMultipliersShiftTheRanges) {
    Creature up;
    up.nature = lonely();
    // Defence 57 / 0.9 = 63.3 has to count as 64, rounded up: (64 - 5) * 2 - 98 = 20. With 63 the
    // range would start at 18.
    up.actual = texts({105, 60, 57, 75, 85, 65});
    IvResult r = inferIndividualValues(up.entries());
    EXPECT_EQ(r.comment, lines({u"计算结果：", u"HP个体值：0～1", u"物攻个体值：2～3", u"物防个体值：20～21",
                                u"特攻个体值：10～11", u"特防个体值：30～31", u"速度个体值：30～31", u"",
                                u"个体值总和： 92～ 98", u"只是一般而已……如果愿意，建议另选一支培养的-_-||"}));
    EXPECT_EQ(r.middleText[1], QStringLiteral("2"));

    Creature down;
    down.nature = bold();
    // The two multipliers change places. Attack 60 gives (67 - 5) * 2 - 98 = 26, and defence 70 /
    // 1.1 = 63.6 counts as 64 and gives 20 again.
    down.actual = texts({105, 60, 70, 85, 85, 65});
    r = inferIndividualValues(down.entries());
    EXPECT_EQ(r.comment, lines({u"计算结果：", u"HP个体值：0～1", u"物攻个体值：26～27", u"物防个体值：20～21",
                                u"特攻个体值：30～31", u"特防个体值：30～31", u"速度个体值：30～31", u"",
                                u"个体值总和： 136～ 142", u"不错啊，比一般的精灵要好一些了，好好训练吧～"}));
    EXPECT_EQ(r.totalText, QStringLiteral("139"));
}

// The blank stands in the line of the sums only; the lines of the single stats have none. For a
// negative sum the minus sign takes its place, as the tests below show.
TEST(IvInference, TotalLineHasABlankBeforeNonNegativeSums) {
    Creature c;
    c.level = QStringLiteral("22");
    // At level 22 the division leaves a remainder that is cut off: attack 32 gives 27 * 100 / 22 =
    // 122.7, so 122 - 98 = 24 is the lower end. The ranges are five or six values wide.
    c.actual = texts({57, 32, 28, 38, 37, 26});
    const IvResult r = inferIndividualValues(c.entries());
    EXPECT_EQ(r.comment, lines({u"计算结果：", u"HP个体值：23～28", u"物攻个体值：24～29", u"物防个体值：6～11",
                                u"特攻个体值：20～24", u"特防个体值：15～19", u"速度个体值：5～9", u"",
                                u"个体值总和： 93～ 120", u"只是一般而已……如果愿意，建议另选一支培养的-_-||"}));
    // The middle of 93 and 120 is 106.5 and shows as 106.
    EXPECT_EQ(r.totalText, QStringLiteral("106"));
}

// HP 341 at level 100 with base 100 and effort 252 gives -32 to -32: a range
// wholly below 0 stays unclamped and is flagged.
TEST(IvInference, RangeOutsideZeroToThirtyOneIsFlaggedNotClamped) {
    Creature c;
    c.level = QStringLiteral("100");
    c.base = texts({100, 100, 100, 100, 100, 100});
    // Effort counts in quarters with the remainder dropped. 252 takes 63 off HP: 341 - 110 - 200 -
    // 63 = -32. The 6 takes 1 off speed: 237 - 5 - 200 - 1 = 31.
    c.effort = texts({252, 0, 0, 0, 0, 6});
    c.actual = texts({341, 236, 236, 236, 236, 237});
    IvResult r = inferIndividualValues(c.entries());
    // The total of 123 would earn a verdict of its own, but one flagged stat replaces it with the
    // request to check the entries.
    EXPECT_EQ(r.comment, lines({u"计算结果：", u"此HP个体值有误，请注意--->HP个体值：-32～-32", u"物攻个体值：31～31",
                                u"物防个体值：31～31", u"特攻个体值：31～31", u"特防个体值：31～31",
                                u"速度个体值：31～31", u"", u"个体值总和： 123～ 123",
                                u"精灵某项个体有误，因此无法判断好坏。", u"请检查输入后重新计算，谢谢。"}));
    EXPECT_EQ(r.middleText[0], QStringLiteral("-32"));
    EXPECT_EQ(r.ivMin[0], -32);

    // The same HP with a negative total: the "impossible" rows come first.
    c.effort = texts({252, 0, 0, 0, 0, 0});
    // Each other stat now gives 205 - 5 - 200 = 0, so the -32 of HP is the whole total.
    c.actual = texts({341, 205, 205, 205, 205, 205});
    r = inferIndividualValues(c.entries());
    EXPECT_EQ(r.comment, lines({u"计算结果：", u"此HP个体值有误，请注意--->HP个体值：-32～-32", u"物攻个体值：0～0",
                                u"物防个体值：0～0", u"特攻个体值：0～0", u"特防个体值：0～0", u"速度个体值：0～0", u"",
                                u"个体值总和：-32～-32", u"条件：精灵个体值是负数。", u"判断：正常来讲这是不可能的。",
                                u"证明：一定是哪里出了问题。", u"结论：请重新试验一遍，若依旧如此，请报告BUG。"}));
    EXPECT_EQ(r.totalText, QStringLiteral("-32"));
}

// The stats add up to 3000, which passes the entry check, so the error appears only in the
// results: HP (500 - 60) * 2 - 90 = 790. Every stat is flagged, yet the verdict on the total wins
// over the one for a flagged stat.
TEST(IvInference, TotalAboveTheMaximumIsImpossible) {
    Creature c;
    c.actual = texts({500, 500, 500, 500, 500, 500});
    const IvResult r = inferIndividualValues(c.entries());
    EXPECT_EQ(r.comment, lines({u"计算结果：", u"此HP个体值有误，请注意--->HP个体值：790～791",
                                u"此物攻个体值有误，请注意--->物攻个体值：892～893",
                                u"此物防个体值有误，请注意--->物防个体值：892～893",
                                u"此特攻个体值有误，请注意--->特攻个体值：860～861",
                                u"此特防个体值有误，请注意--->特防个体值：860～861",
                                u"此速度个体值有误，请注意--->速度个体值：900～901", u"",
                                u"个体值总和： 5194～ 5200", u"条件：精灵个体超出了最大值。",
                                u"判断：正常来讲这是不可能的。", u"证明：一定是哪里出了问题。",
                                u"结论：请重新试验一遍，若依旧如此，请报告BUG。"}));
}

// Levels up to 20 end the report with a line break and the reminder (no CRLF
// after it); 21 does not.
TEST(IvInference, LowLevelReminder) {
    // At level 20 one point of a stat covers five individual values: HP (51 - 30) * 5 - 90 = 15,
    // up to 19.
    Creature c;
    c.level = QStringLiteral("20");
    c.actual = texts({51, 27, 27, 34, 34, 26});
    EXPECT_EQ(inferIndividualValues(c.entries()).comment,
              lines({u"计算结果：", u"HP个体值：15～19", u"物攻个体值：12～16", u"物防个体值：12～16",
                     u"特攻个体值：15～19", u"特防个体值：15～19", u"速度个体值：15～19", u"",
                     u"个体值总和： 84～ 108", u"只是一般而已……如果愿意，建议另选一支培养的-_-||"}) +
                  QStringLiteral("\r\n") + kReminder);

    // One level higher the ranges are just as wide or wider, so the reminder depends on the level
    // and not on the result.
    c.level = QStringLiteral("21");
    c.actual = texts({53, 28, 28, 35, 35, 27});
    EXPECT_EQ(inferIndividualValues(c.entries()).comment,
              lines({u"计算结果：", u"HP个体值：14～19", u"物攻个体值：11～16", u"物防个体值：11～16",
                     u"特攻个体值：12～17", u"特防个体值：12～17", u"速度个体值：14～19", u"",
                     u"个体值总和： 74～ 104", u"只是一般而已……如果愿意，建议另选一支培养的-_-||"}));
}

// Values beyond the 32-bit range saturate, and the HP term is formed without
// overflow; the result is a flagged report, never a crash. The two stats
// cancel out in the total, so the entry checks pass.
TEST(IvInference, HugeEntriesSaturate) {
    // The total of the actual stats is 69 + 85 + 85 + 65 = 304, well inside the accepted range.
    Creature c;
    c.actual[0] = QStringLiteral("99999999999");
    c.actual[1] = QStringLiteral("-99999999999");
    const IvResult r = inferIndividualValues(c.entries());
    ASSERT_TRUE(r.computed);
    // HP is held at 2147483647: (2147483647 - 60) * 2 - 90 = 4294967084, which no longer fits in
    // 32 bits. Attack is held at -2147483648 and gives -4294967404. With 4 * 30 for the other
    // stats the lower sum is -200.
    EXPECT_EQ(r.comment,
              lines({u"计算结果：", u"此HP个体值有误，请注意--->HP个体值：4294967084～4294967085",
                     u"此物攻个体值有误，请注意--->物攻个体值：-4294967404～-4294967403", u"物防个体值：30～31",
                     u"特攻个体值：30～31", u"特防个体值：30～31", u"速度个体值：30～31", u"",
                     u"个体值总和：-200～-194", u"条件：精灵个体值是负数。", u"判断：正常来讲这是不可能的。",
                     u"证明：一定是哪里出了问题。", u"结论：请重新试验一遍，若依旧如此，请报告BUG。"}));
}

TEST(IvTotals, SumsOfTheTextsSaturate) {
    // The largest double as a label shows it, with 15 significant digits.
    const QString largest = QStringLiteral("1.79769313486232E+308");
    EXPECT_EQ(totalCaption({QStringLiteral("1e400"), QStringLiteral("1e400")}), largest);
    // Once the sum is held at the limit, adding 5 is far too small to move it.
    EXPECT_EQ(totalCaption({QStringLiteral("-1e400"), QStringLiteral("-1e400"), QStringLiteral("5")}), u'-' + largest);
    EXPECT_EQ(totalCaption({QStringLiteral("100"), QStringLiteral("x1"), QStringLiteral("20.25")}), QStringLiteral("120.25"));
}

// Fractions pass the checks and are rounded half to even: 0.51 is level 1,
// effort 3.5 is 4 (q = 1).
TEST(IvInference, FractionalEntriesAreRounded) {
    Creature fraction, whole;
    fraction.level = QStringLiteral("0.51");
    whole.level = QStringLiteral("1");
    // If 3.5 were cut to 3, its quarter would be 0 instead of 1 and the special attack range would
    // move by one, so the two reports would differ.
    fraction.effort[3] = QStringLiteral("3.5");
    whole.effort[3] = QStringLiteral("4");
    const IvResult r = inferIndividualValues(fraction.entries());
    ASSERT_TRUE(r.computed) << r.comment.toStdString();
    EXPECT_EQ(r.comment, inferIndividualValues(whole.entries()).comment);
    // Level 1 is below the limit for the reminder, which therefore closes the report.
    EXPECT_TRUE(r.comment.endsWith(kReminder));
}

// --- Checks -------------------------------------------------------------------

struct CheckCase {
    // Becomes the end of the test name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer; the lambdas below convert to it because they capture nothing.
    void (*change)(Creature&);
    // The complete expected report, with the messages joined in check order.
    QString messages;
};

const QString kLevel = QStringLiteral("请正确输入MX等级，谢谢。\r\n");
const QString kSpecies = QStringLiteral("请选择想要计算的精灵种类，谢谢。\r\n");
// Given once for each box below 0, while the message for the sum follows at most once after the
// boxes.
const QString kEffortNegative =
    QStringLiteral("MX单项努力值必须为0-255之间的整数，请正确输入MX努力值，谢谢。\r\n");
const QString kEffortOver = QStringLiteral("MX单项努力值超过上限255，请重新输入，谢谢。\r\n");
const QString kEffortSumNegative =
    QStringLiteral("MX努力值和必须为0-510之间的整数，请正确输入MX努力值，谢谢。\r\n");
const QString kEffortSumOver = QStringLiteral("MX努力值超过上限510，请重新输入，谢谢。\r\n");
const QString kActual = QStringLiteral("请正确输入MX实际能力，谢谢。\r\n");
const QString kNature = QStringLiteral("请正确选择MX性格，谢谢。\r\n");

class IvChecks : public ::testing::TestWithParam<CheckCase> {};

// A refused calculation writes only the messages of the failed checks, in
// check order, and gives no result.
TEST_P(IvChecks, RefusedEntriesGiveOnlyTheirMessages) {
    // Starts from entries that pass, so the messages are due to the change alone.
    Creature c;
    GetParam().change(c);
    const IvResult r = inferIndividualValues(c.entries());
    EXPECT_FALSE(r.computed);
    EXPECT_EQ(r.comment, GetParam().messages);
    EXPECT_TRUE(r.totalText.isEmpty());
}

// The last argument names each case after its name field; without it the cases would be numbered.
INSTANTIATE_TEST_SUITE_P(
    Cases, IvChecks,
    ::testing::Values(
        CheckCase{"LevelZero", [](Creature& c) { c.level = QStringLiteral("0"); }, kLevel},
        CheckCase{"LevelNotANumber", [](Creature& c) { c.level = QStringLiteral("abc"); }, kLevel},
        CheckCase{"LevelEmpty", [](Creature& c) { c.level.clear(); }, kLevel},
        CheckCase{"LevelAbove100", [](Creature& c) { c.level = QStringLiteral("101"); }, kLevel},
        CheckCase{"LevelNegative", [](Creature& c) { c.level = QStringLiteral("-5"); }, kLevel},
        // Would round to level 0 and divide by it.
        CheckCase{"LevelHalf", [](Creature& c) { c.level = QStringLiteral("0.5"); }, kLevel},
        CheckCase{"NoSpecies", [](Creature& c) { c.base.fill(kNoValue); }, kSpecies},
        CheckCase{"TwoEffortsOver255",
                  [](Creature& c) {
                      // Two boxes above 255 give the message twice, and their sum of 600 adds the
                      // one for 510. By contrast, 255 + 255 + 1 = 511 breaks only the limit of the
                      // sum.
                      c.effort[1] = QStringLiteral("300");
                      c.effort[4] = QStringLiteral("300");
                  },
                  kEffortOver + kEffortOver + kEffortSumOver},
        CheckCase{"NegativeEffort", [](Creature& c) { c.effort[2] = QStringLiteral("-1"); },
                  kEffortNegative + kEffortSumNegative},
        CheckCase{"EffortSumOver510", [](Creature& c) { c.effort = texts({255, 255, 1, 0, 0, 0}); },
                  kEffortSumOver},
        CheckCase{"ActualSumOver5000", [](Creature& c) { c.actual[0] = QStringLiteral("4700"); }, kActual},
        CheckCase{"ActualSumNegative", [](Creature& c) { c.actual[0] = QStringLiteral("-500"); }, kActual},
        CheckCase{"Separator", [](Creature& c) { c.nature = kIvNatureSeparator; }, kNature},
        CheckCase{"EveryCheckAtOnce",
                  [](Creature& c) {
                      c.level = QStringLiteral("Lv.5");
                      c.base.fill(kNoValue);
                      // One box is too low and one too high, so both box messages appear, in the
                      // order of the boxes. The sum is -4 + 256 = 252, which is allowed, so
                      // neither message about the sum follows.
                      c.effort = texts({-4, 0, 256, 0, 0, 0});
                      // The stats are checked by their sum, here 413 + 9999 - 0 = 10412, and not
                      // box by box.
                      c.actual[5] = QStringLiteral("9999");
                      c.nature = kIvNatureSeparator;
                  },
                  kLevel + kSpecies + kEffortNegative + kEffortOver + kActual + kNature}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Boxes never filled (total "-----"), 255 in one box, 510 in all, and no
// nature chosen all pass.
TEST(IvInference, EntriesAtTheLimitsPass) {
    // The effort row is empty here, so its total is "-----", which must count as no effort and not
    // as a wrong entry.
    Creature c;
    EXPECT_TRUE(inferIndividualValues(c.entries()).computed);
    // 255 + 255 = 510 reaches both effort limits at once, and level 100 is the highest accepted.
    c.effort = texts({255, 255, 0, 0, 0, 0});
    c.level = QStringLiteral("100");
    c.actual = texts({300, 300, 300, 300, 300, 300});
    EXPECT_TRUE(inferIndividualValues(c.entries()).computed);
}

// --- Verdict ------------------------------------------------------------------

TEST(IvVerdict, BandsAndPrecedence) {
    const QString weak = lines({u"这么弱的精灵还真是少见啊……留下作个纪念怎么样？"});
    const QString poor = lines({u"唉，如果还有可能的话，就请另培养一只吧……"});
    const QString average = lines({u"只是一般而已……如果愿意，建议另选一支培养的-_-||"});
    const QString good = lines({u"不错啊，比一般的精灵要好一些了，好好训练吧～"});
    const QString great = lines({u"这么强的精灵很难得的，请细心训练，不要浪费了这个机会啊^_^"});
    // The three rows shared by both impossible verdicts; the row with the condition comes before
    // them.
    const QString impossible =
        lines({u"判断：正常来讲这是不可能的。", u"证明：一定是哪里出了问题。", u"结论：请重新试验一遍，若依旧如此，请报告BUG。"});
    const QString negative = lines({u"条件：精灵个体值是负数。"}) + impossible;
    const QString tooHigh = lines({u"条件：精灵个体超出了最大值。"}) + impossible;
    const QString fault = lines({u"精灵某项个体有误，因此无法判断好坏。", u"请检查输入后重新计算，谢谢。"});

    // Each band is tested at its first and last whole total. The highest possible total is 6 * 31
    // = 186, so 187 is the first that cannot occur.
    const std::pair<double, QString> bands[] = {{-1, negative}, {0, weak},      {39, weak},   {40, poor},
                                                {74, poor},     {75, average},  {109, average}, {110, good},
                                                {147, good},    {148, great},   {186, great}, {187, tooHigh}};
    for (const auto& [total, verdict] : bands)
        EXPECT_EQ(ivVerdict(total, false), verdict) << total;

    // A flagged stat overrides the band, 100 being average otherwise, but a total below 0 or above
    // 186 overrides the flag.
    EXPECT_EQ(ivVerdict(100, true), fault);
    EXPECT_EQ(ivVerdict(-1, true), negative);
    EXPECT_EQ(ivVerdict(187, true), tooHigh);
}

// --- Nature list --------------------------------------------------------------

// Every named entry's effect text agrees with its multipliers, its effect
// starts in the same column (Chinese and kana counted twice), and the
// separators sit between the groups.
TEST(IvNatures, EntriesAgreeWithTheirMultipliers) {
    // The position in this list is the index of the multiplier. Index 0 is HP, which no nature
    // changes, so it has an empty text instead of a code.
    const QStringList statCodes = {QString(), QStringLiteral("ATK"), QStringLiteral("DEF"), QStringLiteral("SATK"),
                                   QStringLiteral("SDEF"), QStringLiteral("SPD")};
    for (std::size_t n = 0; n < kIvNatureEntries.size(); ++n) {
        const IvNatureEntry& entry = kIvNatureEntries[n];
        SCOPED_TRACE(entry.text.toStdString());
        // The second condition keeps the last entry out: its position is also a multiple of five,
        // but it is a nature and no separator follows it.
        if ((n + 1) % 5 == 0 && n + 1 < kIvNatureEntries.size()) {  // 5, 10, 15, 20, 25
            EXPECT_EQ(entry.text, kIvNatureSeparator);
            EXPECT_EQ(entry.natureMul, (std::array<double, 6>{0, 0, 0, 0, 0, 0}));
            continue;
        }
        std::array<double, 6> expected{1, 1, 1, 1, 1, 1};
        // The name ends at the first blank. The run of blanks after it is padding, and the effect
        // begins where the run ends.
        const qsizetype blank = entry.text.indexOf(u' ');
        ASSERT_GT(blank, 0);
        qsizetype effectStart = blank;
        while (entry.text[effectStart] == u' ')
            ++effectStart;
        const QString effect = entry.text.mid(effectStart);
        if (effect != QStringLiteral("不加不减")) {
            // "+ATK-DEF" loses its plus sign and splits into "ATK" and "DEF": the first part is
            // raised to 1.1, the second lowered to 0.9. The neutral text has no such parts and
            // keeps all ones.
            const QStringList parts = effect.mid(1).split(u'-');
            ASSERT_EQ(parts.size(), 2);
            expected[std::size_t(statCodes.indexOf(parts[0]))] = 1.1;
            expected[std::size_t(statCodes.indexOf(parts[1]))] = 0.9;
        }
        EXPECT_EQ(entry.natureMul, expected);
        int column = 0;
        // Characters beyond ASCII count as two columns, so the padding has to shrink by two blanks
        // for each one more in the names.
        for (qsizetype i = 0; i < effectStart; ++i)
            column += entry.text[i].unicode() > 0x7f ? 2 : 1;
        EXPECT_EQ(column, 31);
    }
    EXPECT_EQ(kIvNatureSeparator, QString(40, u'-'));
    // The look-up goes by the full entry text, padding and effect included, as the list shows it.
    // The name alone finds nothing, as the next check proves.
    EXPECT_EQ(ivNatureMultipliers(kIvNatureEntries[20].text), kIvNatureEntries[20].natureMul);
    EXPECT_FALSE(ivNatureMultipliers(QStringLiteral("大胆")).has_value());
}

}  // namespace
