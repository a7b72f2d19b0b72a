// The coverage computation and the exact report text, on small creature lists.

#include "coverage/coverage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

using namespace ts;

namespace {

// Rows of the type chart (defending types in type order).
const std::map<int, ChartRow> kChart = {
    {0, {1, 1, 1, 1, 1, 0.5, 1, 0, 0.5, 1, 1, 1, 1, 1, 1, 1, 1}},          // 普通
    {3, {1, 1, 2, 1, 0, 2, 0.5, 1, 2, 2, 1, 0.5, 2, 1, 1, 1, 1}},          // 地面
    {9, {1, 1, 1, 1, 1, 0.5, 2, 1, 2, 0.5, 0.5, 2, 1, 2, 1, 0.5, 1}},      // 火焰
    {10, {1, 1, 1, 2, 1, 2, 1, 1, 1, 2, 0.5, 0.5, 1, 1, 1, 0.5, 1}},       // 水
    {12, {1, 1, 1, 0, 2, 1, 1, 1, 1, 1, 2, 0.5, 0.5, 1, 1, 0.5, 1}},       // 电
    {13, {1, 1, 1, 2, 2, 1, 1, 1, 0.5, 0.5, 0.5, 2, 1, 0.5, 1, 2, 1}},     // 冰
    {17, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},             // 无
};

// Builds the effect table from the kChart rows of the ticked attacking types. Types left out keep
// their default entry and count as 0 in the table. Only types with a row in kChart may be passed:
// at() throws for any other.
EffectTable tableOf(std::initializer_list<int> ticked) {
    TickedChart chart;
    for (int a : ticked)
        chart[std::size_t(a)] = kChart.at(a);
    return makeEffectTable(chart);
}

// The link is the text a report line shows for the creature. Leaving out ability2 gives an empty
// second slot, which still gets a best effect but no report line of its own.
CreatureRow creature(const QString& link, const QString& type1, const QString& type2, const QString& ability1,
                     const QString& ability2 = QString()) {
    return {type1, type2, {ability1, ability2}, link};
}

// The lines under a section heading, up to the empty line that ends it.
QStringList sectionLines(const QString& report, const QString& heading) {
    const QStringList lines = report.split(QStringLiteral("\r\n"));
    QStringList out;
    // indexOf compares whole lines, so a heading finds its section and not the statistics line
    // that begins with the same words, such as "六倍效果：1只".
    const qsizetype start = lines.indexOf(heading);
    if (start < 0) {
        // ADD_FAILURE records the failure without leaving the function; the ASSERT macros can't be
        // used here because the function returns a value.
        ADD_FAILURE() << "no section " << heading.toStdString();
        return out;
    }
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].isEmpty(); ++i)
        out << lines[i];
    return out;
}

TEST(CheckAbility, FirstMatchingRuleDecides) {
    struct Case {
        const char* ability;
        double effect;
        int type;
        double expected;
    };
    // Each row gives the ability, the effect before it, the attacking type and the effect after
    // it. 干燥皮肤 turns 2 from type 9 into 3 and anything from type 10 into 0. 属性之盾 stops an effect
    // of 1 but lets 2 pass, and type 17 goes through it unchanged, even at 0.5.
    const Case cases[] = {
        {"蓄电", 2, 12, 0},        {"电力引擎", 2, 12, 0},   {"蓄电", 2, 10, 2},
        {"蓄水", 4, 10, 0},        {"引火", 2, 9, 0},        {"浮游", 2, 3, 0},
        {"浮游", 2, 4, 2},         {"厚脂肪", 4, 9, 2},      {"厚脂肪", 2, 13, 1},
        {"厚脂肪", 2, 10, 2},      {"属性之盾", 1, 0, 0},    {"属性之盾", 2, 9, 2},
        {"属性之盾", 1, 17, 1},    {"属性之盾", 0.5, 17, 0.5},
        {"耐热", 2, 9, 1},         {"坚硬岩石", 4, 10, 8.0 / 3}, {"过滤器", 2, 0, 4.0 / 3},
        {"过滤器", 1, 0, 1},       {"干燥皮肤", 2, 9, 3},    {"干燥皮肤", 2, 10, 0},
        {"干燥皮肤", 2, 11, 2},    {"", 2, 9, 2},            {"茂盛", 0.5, 9, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAbility(QString::fromUtf8(c.ability), c.effect, c.type), c.expected)
            << c.ability << " " << c.effect << " type " << c.type;
}

TEST(EffectCategories, ReducedMultipliersEqualTheCategoryValuesExactly) {
    // The comparison is exact. 1.5 has an exact binary form, so 4 / 1.5 and 8.0 / 3 round the same
    // quotient and give the same double; a shortened decimal such as 2.667 as the multiplier would
    // not match.
    EXPECT_EQ(4 / 1.5, kEffectCategories[2].multiplier);
    EXPECT_EQ(2 / 1.5, kEffectCategories[4].multiplier);
    EXPECT_EQ(kEffectCategories[0].heading, QStringLiteral("六倍效果："));
    EXPECT_EQ(kEffectCategories[9].heading, QStringLiteral("没有效果："));
    EXPECT_EQ(kEffectCategories[9].multiplier, 0);
}

// best0 belongs to the first ability and best1 to the second; each is the highest effect over the
// ticked types once that ability has been applied. An empty second ability changes nothing, so
// best1 is then the plain chart result.
TEST(BestEffects, PerAbilitySlot) {
    struct Case {
        const char* what;
        CreatureRow row;
        std::initializer_list<int> ticked;
        double best0, best1;
    };
    // For 干燥皮肤 on 草 and 虫, 火焰 gives 2 × 2 = 4, raised to 6, while 水 drops to 0, so the first
    // slot's best is 6; 叶绿素 leaves the 4. For 属性之盾 with 普通 and 火焰 ticked, 普通 gives 1 × 0 = 0 and
    // 火焰 gives 2 × 1 = 2, which the shield lets through.
    const Case cases[] = {
        {"nothing ticked", creature("a", "草", "无", "茂盛"), {}, 0, 0},
        {"second type no type", creature("a", "草", "无", "茂盛"), {9}, 2, 2},
        {"double weakness", creature("a", "草", "虫", "茂盛"), {9}, 4, 4},
        {"厚脂肪 halves fire", creature("a", "草", "无", "厚脂肪", "叶绿素"), {9}, 1, 2},
        {"干燥皮肤 raises fire", creature("a", "草", "虫", "干燥皮肤", "叶绿素"), {9, 10}, 6, 4},
        {"坚硬岩石 double weakness", creature("a", "岩石", "地面", "坚硬岩石"), {10}, 8.0 / 3, 4},
        {"过滤器 single weakness", creature("a", "岩石", "无", "过滤器"), {10}, 4.0 / 3, 2},
        {"浮游 and an immunity", creature("a", "电", "无", "浮游"), {3}, 0, 2},
        {"属性之盾 lets 无 through", creature("a", "虫", "幽灵", "属性之盾"), {17}, 1, 1},
        {"属性之盾 lets super-effective through", creature("a", "虫", "幽灵", "属性之盾"), {0, 9}, 2, 2},
        {"best of several types", creature("a", "地面", "无", "沙隐术"), {0, 10, 12}, 2, 2},
    };
    for (const Case& c : cases) {
        const auto best = bestEffects(c.row, tableOf(c.ticked));
        EXPECT_EQ(best[0], c.best0) << c.what;
        EXPECT_EQ(best[1], c.best1) << c.what;
    }
}

TEST(Legend, BestRawChartValuePerDefendingTypeAndItsColour) {
    const auto water = legendEffects(tableOf({10}));
    for (std::size_t d = 0; d < water.size(); ++d)
        EXPECT_EQ(water[d], kChart.at(10)[d]) << d;
    // With nothing ticked each defending type falls to 0, the same value an immunity gives.
    const auto nothing = legendEffects(tableOf({}));
    for (double value : nothing)
        EXPECT_EQ(value, 0);
    const auto several = legendEffects(tableOf({0, 9, 10}));
    EXPECT_EQ(several[7], 1);    // 幽灵: 0 from 普通, 1 from 火焰 and 水
    EXPECT_EQ(several[9], 2);    // 火焰: 2 from 水
    EXPECT_EQ(several[15], 1);   // 龙: 1 from 普通

    EXPECT_EQ(ChangeColor(0), 8421504u);
    EXPECT_EQ(ChangeColor(0.5), 65280u);
    EXPECT_EQ(ChangeColor(1), 16777215u);
    EXPECT_EQ(ChangeColor(2), 65535u);
    // The chart rows above hold only 0, 0.5, 1 and 2. Values outside these four, here 4 and 0.25,
    // give 0, which is not the colour of a 0 effect.
    EXPECT_EQ(ChangeColor(4), 0u);
    EXPECT_EQ(ChangeColor(0.25), 0u);
}

TEST(HiddenBox, OneLinePerAttackingTypeWithSignPositionAndNoLeadingZero) {
    const QStringList lines = chartLines(tableOf({10}));
    // An assertion rather than an expectation, because lines[10] and lines[17] are read below.
    // There are 18 attacking types but only 17 defending ones, so each line holds 17 values.
    ASSERT_EQ(lines.size(), 18);
    // Each value brings its own sign position in front and a blank behind, so joined values stand
    // two blanks apart. 0.5 loses its leading zero and becomes " .5 ", while 0 keeps its digit as
    // " 0 ".
    EXPECT_EQ(lines[10], QStringLiteral(" 1  1  1  2  1  2  1  1  1  2  .5  .5  1  1  1  .5  1 "));
    QString zeros;
    for (int d = 0; d < 17; ++d)
        zeros += QStringLiteral(" 0 ");
    EXPECT_EQ(lines[0], zeros);
    EXPECT_EQ(lines[17], zeros);
    EXPECT_EQ(chartValueText(-0.5), QStringLiteral("-.5 "));
    EXPECT_EQ(chartValueText(0.25), QStringLiteral(" .25 "));
    EXPECT_EQ(chartValueText(1.5), QStringLiteral(" 1.5 "));
}

// Seven creatures against 普通, 火焰 and 水: every kind of line and a creature
// that is left out.
TEST(CoverageReport, ExactTextWithPerAbilityLinesAndStatistics) {
    // When both slots have the same best, the creature gets one line without an ability; when they
    // differ, each named ability gets its own line under its own category. So 乙 appears at 1 for
    // 厚脂肪 (火焰 halved from 2) and at 2 for 叶绿素. 丁 is the one left out: 干燥皮肤 raises its best to 3,
    // which has no category, and its second slot is empty.
    const std::vector<CreatureRow> creatures = {
        creature("No.901 甲  ア  普", "普通", "无", "毅力", "飞毛腿"),
        creature("No.902 乙  イ  草", "草", "无", "厚脂肪", "叶绿素"),
        creature("No.903 丙  ウ  草+虫", "草", "虫", "干燥皮肤", "叶绿素"),
        creature("No.904 丁  エ  草", "草", "无", "干燥皮肤"),
        creature("No.905 戊  オ  岩+地", "岩石", "地面", "坚硬岩石", "坚硬脑袋"),
        creature("No.292 鬼蝉  ヌケニン  虫+鬼", "虫", "幽灵", "属性之盾"),
        creature("No.906 己  カ  火", "火焰", "无", "引火", "火焰之躯"),
    };
    const EffectReport report = makeCoverageReport(tableOf({0, 9, 10}), creatures);
    // Sections follow the category order, and creatures keep their input order within one. Empty
    // sections still print their heading. The 295 in the statistics heading is fixed text and does
    // not follow the seven rows passed in.
    const QString expected = QStringLiteral(
        "全国图鉴  精灵中文名称  精灵日文名称  属性\r\n"
        "\r\n"
        "六倍效果：\r\n"
        "No.903 丙  ウ  草+虫(干燥皮肤)\r\n"
        "\r\n"
        "四倍效果：\r\n"
        "No.903 丙  ウ  草+虫(叶绿素)\r\n"
        "No.905 戊  オ  岩+地(坚硬脑袋)\r\n"
        "\r\n"
        "8/3效果：\r\n"
        "No.905 戊  オ  岩+地(坚硬岩石)\r\n"
        "\r\n"
        "两倍效果：\r\n"
        "No.902 乙  イ  草(叶绿素)\r\n"
        "No.292 鬼蝉  ヌケニン  虫+鬼\r\n"
        "No.906 己  カ  火\r\n"
        "\r\n"
        "4/3效果：\r\n"
        "\r\n"
        "1倍效果：\r\n"
        "No.901 甲  ア  普\r\n"
        "No.902 乙  イ  草(厚脂肪)\r\n"
        "\r\n"
        "1/2效果：\r\n"
        "\r\n"
        "1/4效果：\r\n"
        "\r\n"
        "1/8效果：\r\n"
        "\r\n"
        "没有效果：\r\n"
        "\r\n"
        "结果统计(共295只)：\r\n"
        "六倍效果：1只\r\n"
        "四倍效果：2只\r\n"
        "8/3效果：1只\r\n"
        "两倍效果：3只\r\n"
        "4/3效果：0只\r\n"
        "1倍效果：2只\r\n"
        "1/2效果：0只\r\n"
        "1/4效果：0只\r\n"
        "1/8效果：0只\r\n"
        "没有效果：0只\r\n"
        "共计(包含重复)：9只\r\n"
        "\r\n"
        "检查完毕！\r\n");
    EXPECT_EQ(report.text(), expected);
    EXPECT_EQ(report.totalCount(), 9);  // lines, not creatures: seven creatures, one left out
}

// Both slots have a best of 0, so they agree and no ability is named, although 厚脂肪 and 叶绿素 differ
// and the second creature has only one ability.
TEST(CoverageReport, NothingTickedFilesEveryCreatureOnceUnderNoEffect) {
    const std::vector<CreatureRow> creatures = {
        creature("No.902 乙  イ  草", "草", "无", "厚脂肪", "叶绿素"),
        creature("No.292 鬼蝉  ヌケニン  虫+鬼", "虫", "幽灵", "属性之盾"),
    };
    const EffectReport report = makeCoverageReport(tableOf({}), creatures);
    EXPECT_EQ(sectionLines(report.text(), QStringLiteral("没有效果：")),
              QStringList({QStringLiteral("No.902 乙  イ  草"), QStringLiteral("No.292 鬼蝉  ヌケニン  虫+鬼")}));
    EXPECT_EQ(report.categoryCount()[9], 2);
    EXPECT_EQ(report.totalCount(), 2);
    // The line breaks at both ends make this match whole lines, so a count such as 12只 could not
    // pass for 2只.
    EXPECT_TRUE(report.text().contains(QStringLiteral("\r\n没有效果：2只\r\n共计(包含重复)：2只\r\n")));
}

TEST(CoverageReport, ShieldedCreature) {
    const std::vector<CreatureRow> shedinja = {creature("No.292 鬼蝉  ヌケニン  虫+鬼", "虫", "幽灵", "属性之盾")};

    // Only "无": the shield does not stop it, both slots agree at the chart's 1.
    const QString onlyNoType = makeCoverageReport(tableOf({17}), shedinja).text();
    EXPECT_EQ(sectionLines(onlyNoType, QStringLiteral("1倍效果：")),
              QStringList{QStringLiteral("No.292 鬼蝉  ヌケニン  虫+鬼")});

    // Nothing super-effective: one line naming the ability, under no effect;
    // the empty second slot (best 1) writes nothing.
    const EffectReport blocked = makeCoverageReport(tableOf({0, 10}), shedinja);
    EXPECT_EQ(sectionLines(blocked.text(), QStringLiteral("没有效果：")),
              QStringList{QStringLiteral("No.292 鬼蝉  ヌケニン  虫+鬼(属性之盾)")});
    EXPECT_TRUE(sectionLines(blocked.text(), QStringLiteral("1倍效果：")).isEmpty());
    EXPECT_EQ(blocked.totalCount(), 1);
}

TEST(CoverageReport, DrySkinBestOfThreeIsLeftOut) {
    const std::vector<CreatureRow> creatures = {
        creature("No.904 丁  エ  草", "草", "无", "干燥皮肤"),
        creature("No.907 庚  キ  草", "草", "无", "干燥皮肤", "叶绿素"),
    };
    // 火焰 against 草 is 2. 干燥皮肤 makes it 3, which matches no category, so that slot writes no line
    // for either creature. 庚 still appears through 叶绿素 at 2, while 丁 has no second ability to be
    // listed under.
    const EffectReport report = makeCoverageReport(tableOf({9}), creatures);
    EXPECT_EQ(sectionLines(report.text(), QStringLiteral("两倍效果：")),
              QStringList{QStringLiteral("No.907 庚  キ  草(叶绿素)")});
    // Searches the whole report, so a 3 filed under a neighbouring category would show up here.
    EXPECT_FALSE(report.text().contains(QStringLiteral("(干燥皮肤)")));
    EXPECT_EQ(report.totalCount(), 1);
}

TEST(CoverageReport, ThickFatAgainstFire) {
    const std::vector<CreatureRow> creatures = {creature("No.902 乙  イ  草", "草", "无", "厚脂肪", "叶绿素")};
    const QString text = makeCoverageReport(tableOf({9}), creatures).text();
    // The plain effect is 2: 厚脂肪 halves it to 1 and 叶绿素 leaves it, so one creature stands in two
    // sections, each line naming its ability.
    EXPECT_EQ(sectionLines(text, QStringLiteral("1倍效果：")), QStringList{QStringLiteral("No.902 乙  イ  草(厚脂肪)")});
    EXPECT_EQ(sectionLines(text, QStringLiteral("两倍效果：")), QStringList{QStringLiteral("No.902 乙  イ  草(叶绿素)")});
}

}  // namespace
