/*
 * Pins down how texts turn into damage factors. The stage list is walked entry by entry against
 * exact fractions for two kinds of multiplier, and the free rates are tried switched on, switched
 * off and with text that is no number.
 */
#include "damage/modifiers.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

TEST(StageRule, MultipliersOfBothKinds) {
    const QStringList entries = stageEntries();
    ASSERT_EQ(entries.size(), 13);
    EXPECT_EQ(entries.first(), QStringLiteral("-6"));
    EXPECT_EQ(entries[6], QStringLiteral("0"));
    EXPECT_EQ(entries.last(), QStringLiteral("+6"));
    // Stage s gives (2 + s) / 2 upwards and 2 / (2 - s) downwards, so "-6" is 2 / 8. Accuracy uses
    // 3 in place of 2.
    const double stat[] = {2.0 / 8, 2.0 / 7, 2.0 / 6, 2.0 / 5, 2.0 / 4, 2.0 / 3, 1, 1.5, 2, 2.5, 3, 3.5, 4};
    const double acc[] = {3.0 / 9, 3.0 / 8, 3.0 / 7, 3.0 / 6, 3.0 / 5, 3.0 / 4, 1, 4.0 / 3, 5.0 / 3, 2, 7.0 / 3, 8.0 / 3, 3};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(stageMultiplier(entries[i], StageKind::Stat), stat[i]) << i;
        EXPECT_EQ(stageMultiplier(entries[i], StageKind::Accuracy), acc[i]) << i;
    }
}

TEST(FreeMultipliers, RatesAndNormalisedTexts) {
    EXPECT_EQ(freeRate(false, QStringLiteral("1.5")), 1);
    EXPECT_EQ(freeRate(true, QStringLiteral("1.5")), 1.5);
    // Unreadable text counts as 0 when the rate is switched on, not as the neutral 1.
    EXPECT_EQ(freeRate(true, QStringLiteral("abc")), 0);
    EXPECT_EQ(hpRateOf(true, QStringLiteral("50")), 0.5);
    EXPECT_EQ(hpRateOf(false, QStringLiteral("50")), 1);
    EXPECT_EQ(normalisedRateText(QStringLiteral("1.0")), QStringLiteral("1"));
    EXPECT_EQ(normalisedRateText(QStringLiteral(".5")), QStringLiteral("0.5"));
    EXPECT_EQ(normalisedRateText(QStringLiteral("abc")), QStringLiteral("0"));
    EXPECT_EQ(normalisedRateText(QStringLiteral("-1")), QStringLiteral("-1"));
}

}  // namespace
