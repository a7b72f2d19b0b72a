// Knock-outs over the remaining HP: the chance in tenths, the line's texts,
// the smallest number of uses, sums over uses and hits, damage that follows
// the remaining HP, the sort order, and absurd entries that must not hang.
#include "damage/knockout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ts;

namespace {

QString u16(const char16_t* text) {
    return QString::fromUtf16(text);
}

UseShape twoToFive(const HitTable& hit) {
    UseShape use;
    use.hits.assign(5, hit);
    use.endWeights = {0, 3, 3, 1, 1};
    return use;
}

TEST(Chance, OneDecimalHalfUpNeverAtTheEndsUnlessThere) {
    struct Case {
        double favourable, total;
        const char* text;
    } cases[] = {
        {1, 16, "6.3"},         // 6.25
        {9998, 10000, "99.9"},  // 99.98
        {4, 10000, "0.1"},      // 0.04
        {1, 2000, "0.1"},       // 0.05, half up
        {1999, 2000, "99.9"},   // 99.95 would round to 100.0
        {1, 3, "33.3"},
        {2, 3, "66.7"},
        {0.0625, 1, "6.3"},                    // probabilities, not counts
        {std::ldexp(1.0, 66), std::ldexp(1.0, 70), "6.3"},  // counts beyond 2^53
    };
    for (const Case& c : cases)
        EXPECT_EQ(chancePercentText({c.favourable, c.total}), QString::fromLatin1(c.text))
            << c.favourable << "/" << c.total;
    EXPECT_EQ(chanceTenths(Chance::never()), 0);
    EXPECT_EQ(chanceTenths(Chance::always()), 1000);
}

TEST(KnockOutLine, Texts) {
    struct Case {
        KnockOut knockOut;
        const char16_t* text;
    } cases[] = {
        {{KnockOutKind::Uses, 1, Chance::always()}, u"确定1发"},
        {{KnockOutKind::Uses, 1, {1, 16}}, u"乱数1发（6.3%）"},
        {{KnockOutKind::Uses, 3, {9998, 10000}}, u"乱数3发（99.9%）"},
        {{KnockOutKind::Uses, 9, {0, 1, false}}, u"乱数9发"},
        {{KnockOutKind::TenOrMore, 0, {}}, u"10发以上"},
        {{KnockOutKind::NoDamage, 0, {}}, u"无效"},
        {{KnockOutKind::NotShown, 0, {}}, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(knockOutLineText(c.knockOut), u16(c.text));
}

TEST(KnockOut, SmallestNumberOfUsesUpToNine) {
    const UseShape ten = UseShape::single(HitTable::ofDamages({10}));
    EXPECT_EQ(knockOutLineText(knockOutOf(ten, 90)), u16(u"确定9发"));
    EXPECT_EQ(knockOutLineText(knockOutOf(ten, 91)), u16(u"10发以上"));
    EXPECT_EQ(knockOutLineText(knockOutOf(ten, 10)), u16(u"确定1发"));
    EXPECT_EQ(knockOutLineText(knockOutOf(UseShape::single(HitTable::ofDamages({0})), 1)), u16(u"无效"));
}

TEST(KnockOut, ChanceOverTheSumsOfUses) {
    // Two uses of 1 or 2 against 3 HP: all but 1+1.
    const UseShape use = UseShape::single(HitTable::ofDamages({1, 2}));
    const KnockOut k = knockOutOf(use, 3);
    EXPECT_EQ(knockOutLineText(k), u16(u"乱数2发（75.0%）"));
    EXPECT_EQ(k.chance.favourable, 3);
    EXPECT_EQ(k.chance.total, 4);
    EXPECT_TRUE(oneUseKnockOut(use, 3).none());
    EXPECT_EQ(oneUseKnockOut(use, 2).percent(), 50);
    EXPECT_TRUE(oneUseKnockOut(use, 1).certain());
}

TEST(KnockOut, HitsInsideAUse) {
    // 2-5 hits of 1 against 7 HP: two uses of 2+5, 3+4, 3+5, 4+3 ... = 22/64.
    const UseShape ones = twoToFive(HitTable::ofDamages(std::vector<double>(16, 1.0)));
    KnockOut k = knockOutOf(ones, 7);
    EXPECT_EQ(k.uses, 2);
    EXPECT_EQ(k.chance.percent(), 34.375);
    // Three uses against 13 HP count 2^69 cases, beyond exact counts: the
    // chance in doubles is the one counted exactly with one case per damage.
    k = knockOutOf(ones, 13);
    EXPECT_EQ(k.uses, 3);
    const KnockOut counted = knockOutOf(twoToFive(HitTable::ofDamages({1})), 13);
    EXPECT_EQ(counted.chance.percent(), 3.125);
    EXPECT_NEAR(k.chance.percent(), 3.125, 1e-12);
    EXPECT_EQ(knockOutLineText(k), u16(u"乱数3发（3.1%）"));
}

TEST(KnockOut, DamageThatFollowsTheRemainingHp) {
    const UseShape half = UseShape::single(HitTable::halfOfRemaining());
    EXPECT_EQ(knockOutLineText(knockOutOf(half, 2)), u16(u"确定2发"));   // 1, then at least 1
    EXPECT_EQ(knockOutLineText(knockOutOf(half, 4)), u16(u"确定3发"));   // 2, 1, 1
    EXPECT_EQ(knockOutLineText(knockOutOf(half, 512)), u16(u"10发以上"));
    EXPECT_EQ(knockOutLineText(knockOutOf(UseShape::single(HitTable::downToHp(0)), 400)), u16(u"确定1发"));
    EXPECT_EQ(knockOutLineText(knockOutOf(UseShape::single(HitTable::downToHp(50)), 400)), u16(u"10发以上"));
}

TEST(KnockOut, SortsFromTheStrongest) {
    const std::vector<KnockOut> strongestFirst = {
        {KnockOutKind::Uses, 1, Chance::always()},   {KnockOutKind::Uses, 1, {1, 2}},
        {KnockOutKind::Uses, 1, {1, 16}},            {KnockOutKind::Uses, 2, Chance::always()},
        {KnockOutKind::Uses, 9, {1, 1000}},          {KnockOutKind::TenOrMore, 0, {}},
        {KnockOutKind::NoDamage, 0, {}},
    };
    for (std::size_t i = 1; i < strongestFirst.size(); ++i)
        EXPECT_LT(knockOutSortKey(strongestFirst[i - 1]), knockOutSortKey(strongestFirst[i])) << i;
}

// Stats far beyond the game's can give damages whose sums over nine uses are
// millions of distinct HPs (here every choice of eight rolls sums to its own
// total): the count stops with no chance rather than hang.
TEST(KnockOut, TooManyCasesGiveTheUsesWithoutAChance) {
    std::vector<double> damages;
    for (int k = 0; k < 16; ++k)
        damages.push_back(1e6 + std::pow(9.0, k));
    const UseShape use = UseShape::single(HitTable::ofDamages(damages));
    const KnockOut k = knockOutOf(use, 9 * damages.back() - 1);
    EXPECT_EQ(knockOutLineText(k), u16(u"乱数9发"));
}

}  // namespace
