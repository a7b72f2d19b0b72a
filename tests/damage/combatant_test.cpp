/*
 * Pins the stat arithmetic and the step that feeds it from a side's text boxes. The first tests
 * call finalHp and finalStat with hand-worked numbers; the later ones pass SideTexts to
 * calcFinalAbility, which reads the texts into a Combatant, stores the results in it and returns
 * the indexes of the stats it computed. The selector sets the scope: 0 and 1 recompute a whole
 * side, 2 to 7 one stat of side 0, and 8 to 13 one stat of side 1.
 */
#include "damage/combatant.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

TEST(FinalStatRule, Examples) {
    // 252 / 4 = 63, so (200 + 31 + 63) * 100 / 100 + 100 + 10 = 404.
    EXPECT_EQ(finalHp(100, 31, 252, 100), 404);
    EXPECT_EQ(finalStat(100, 31, 252, 100, 1.1), 328);  // t = 299, 299 * 1.1 just above 328.9
    // 231 * 50 / 100 is cut to 115 before 5 is added; 120 * 0.9 = 108.
    EXPECT_EQ(finalStat(100, 31, 0, 50, 0.9), 108);     // t = 120
    EXPECT_EQ(finalHp(100, 31, 7, 99), 338);            // 7/4 is 1 in integers
    EXPECT_EQ(finalStat(100, 31, 252, 100, 0.9), 269);
}

TEST(FinalStatRule, EffortCountsInWholeQuarters) {
    for (int ev = 0; ev <= 3; ++ev)
        EXPECT_EQ(finalStat(80, 31, ev, 100, 1.0), finalStat(80, 31, 0, 100, 1.0)) << ev;
    // 4 / 4 adds one point: 196 becomes 197.
    EXPECT_EQ(finalStat(80, 31, 4, 100, 1.0), finalStat(80, 31, 0, 100, 1.0) + 1);
}

TEST(FinalStatRule, LevelZeroAndBaseZero) {
    EXPECT_EQ(finalHp(100, 31, 252, 0), 10);
    EXPECT_EQ(finalStat(100, 31, 252, 0, 1.0), 5);
    EXPECT_EQ(finalStat(100, 31, 252, 0, 1.1), 5);
    EXPECT_EQ(finalStat(0, 31, 0, 100, 1.0), 36);
}

// Results beyond the int range stop at its limits instead of wrapping.
TEST(FinalStatRule, AbsurdEntriesNeverOverflow) {
    EXPECT_EQ(finalHp(2147483647, 2147483647, 2147483647, 2147483647), 2147483647);
    EXPECT_EQ(finalStat(-2147483647 - 1, 0, 0, 2147483647, 1.1), -2147483647 - 1);
}

// Gives HP 341 and 236 for the other stats under a neutral nature.
SideTexts texts(const QString& entry = QString()) {
    SideTexts t;
    const char* base[] = {"100", "100", "100", "100", "100", "100"};
    for (int k = 0; k < 6; ++k) {
        t.base[std::size_t(k)] = QString::fromLatin1(base[k]);
        t.iv[std::size_t(k)] = QStringLiteral("31");
        t.ev[std::size_t(k)] = QStringLiteral("0");
    }
    t.level = QStringLiteral("100");
    t.selectedEntry = entry;
    return t;
}

TEST(CalcFinalAbility, WholeSideReadsEverythingAndComputesSix) {
    SideTexts t = texts();
    t.ev[0] = QStringLiteral("252");
    // 2 / 4 adds nothing to the stat, so only the stored effort can reveal wrong rounding.
    t.ev[1] = QStringLiteral("2.5");  // stores 2 (half to even)
    t.ev[2] = QStringLiteral("3.5");  // stores 4
    Combatant c;
    c.natureMul[1] = 1.1;
    EXPECT_EQ(calcFinalAbility(0, t, c), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(c.ev[1], 2);
    EXPECT_EQ(c.ev[2], 4);
    EXPECT_EQ(c.level, 100);
    EXPECT_EQ(c.final[0], 404);
    EXPECT_EQ(c.final[1], 259);  // floor(236 * 1.1)
    EXPECT_EQ(c.final[2], 237);
}

TEST(CalcFinalAbility, OneStatLeavesTheOthersAlone) {
    Combatant c;
    // Selector 1 fills the whole side first, so there are values to leave alone.
    calcFinalAbility(1, texts(), c);
    const Combatant before = c;
    SideTexts t = texts();
    t.iv[3] = QStringLiteral("2");
    t.iv[4] = QStringLiteral("0");  // not read for stat 3
    EXPECT_EQ(calcFinalAbility(8 + 3, t, c), std::vector<int>{3});
    EXPECT_EQ(c.iv[3], 2);
    EXPECT_EQ(c.iv[4], 31);
    EXPECT_EQ(c.final[4], before.final[4]);
    EXPECT_EQ(c.final[3], finalStat(100, 2, 0, 100, 1.0));
}

TEST(CalcFinalAbility, BaseLabelsShowingDashesComputeAsZero) {
    SideTexts t = texts();
    t.base.fill(QStringLiteral("--"));
    Combatant c;
    calcFinalAbility(0, t, c);
    EXPECT_EQ(c.base[0], 0);
    EXPECT_EQ(c.final[0], finalHp(0, 31, 0, 100));
}

TEST(CalcFinalAbility, FixedHpEntryAlwaysHasOneHp) {
    Combatant c;
    calcFinalAbility(1, texts(kFixedHpEntry), c);
    EXPECT_EQ(c.final[0], 1);
    SideTexts t = texts(kFixedHpEntry);
    t.level = QStringLiteral("50");
    t.ev[0] = QStringLiteral("252");
    EXPECT_EQ(calcFinalAbility(8, t, c), std::vector<int>{0});
    EXPECT_EQ(c.final[0], 1);
    // A near match gets the normal formula, 341 here.
    EXPECT_EQ(calcFinalAbility(2, texts(QStringLiteral("No.292 鬼蝉 ヌケニン 虫+鬼")), c), std::vector<int>{0});
    EXPECT_NE(c.final[0], 1) << "the entry is compared exactly";
}

TEST(CalcFinalAbility, OutOfRangeSelectorDoesNothing) {
    Combatant c;
    // -1 and 14 lie just outside the valid selectors.
    for (std::int16_t a : {-1, 14, 100})
        EXPECT_TRUE(calcFinalAbility(a, texts(), c).empty());
    EXPECT_EQ(c.final[0], 0);
    EXPECT_EQ(calcFinalAbilitySide(7), 0);
    EXPECT_EQ(calcFinalAbilitySide(8), 1);
    EXPECT_EQ(calcFinalAbilitySide(14), -1);
}

}  // namespace
