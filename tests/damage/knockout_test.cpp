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

UseShape single(const std::vector<double>& damages) {
    return UseShape::single(HitTable::ofDamages(damages));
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
        // What the count included besides the hits.
        {{KnockOutKind::Uses, 2, {9, 16}, {QStringLiteral("隐形岩"), QStringLiteral("吃剩的东西")}},
         u"乱数2发（56.3%，含隐形岩、吃剩的东西）"},
        {{KnockOutKind::Uses, 3, Chance::always(), {QStringLiteral("撒菱")}}, u"确定3发（含撒菱）"},
        {{KnockOutKind::Uses, 9, {0, 1, false}, {QStringLiteral("沙暴")}}, u"乱数9发（含沙暴）"},
        {{KnockOutKind::TenOrMore, 0, {}, {QStringLiteral("吃剩的东西")}}, u"10发以上（含吃剩的东西）"},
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

// The chance after a last use told from sums must be the walk's to the last
// unit, and so must how many changes after it some case came to; where it
// cannot be told exactly (several hits, weights that are no whole counts) it
// declines.
TEST(KnockOut, ALastUseCountedInSumsIsTheWalksChance) {
    const HitTable rolls = HitTable::ofDamages({20, 21, 22, 22, 23, 24, 24, 25, 26, 26, 27, 28, 28, 29, 30, 31});
    const auto change = [](double c) { return HpChange{c, QString()}; };
    const std::vector<HpChange> changes[] = {
        {}, {change(-6)}, {change(-6), change(15)}, {change(40), change(-25)}, {change(-200)}};
    for (const std::vector<HpChange>& after : changes) {
        for (double hp = 1; hp <= 120; ++hp) {
            SCOPED_TRACE(testing::Message() << "HP " << hp << ", " << after.size() << " changes");
            RemainingHp walked(hp, 100, false);
            walked.takeUse(UseShape::single(rolls));  // a spread of HPs and weights to start from
            const std::optional<RemainingHp::LastUse> last = walked.lastUse(UseShape::single(rolls), after);
            std::size_t reached = 0;
            if (walked.anyStanding()) {
                walked.takeUse(UseShape::single(rolls));
                for (std::size_t i = 0; i < after.size() && walked.anyStanding(); ++i) {
                    reached = i + 1;
                    walked.change(after[i].change);
                }
            }
            const Chance expected = walked.knockedOut();
            if (!last) {
                EXPECT_LE(hp, rolls.highest()) << "declined although cases stand";
                continue;
            }
            EXPECT_EQ(last->chance.favourable, expected.favourable);
            EXPECT_EQ(last->chance.total, expected.total);
            EXPECT_EQ(last->changesReached, reached);
        }
    }
    // A use of several hits is walked; after one, the weights are still
    // counts and a single hit is counted in sums again.
    RemainingHp start(150);
    EXPECT_FALSE(start.lastUse(twoToFive(rolls)));
    start.takeUse(twoToFive(rolls));
    const std::optional<RemainingHp::LastUse> last = start.lastUse(UseShape::single(rolls));
    ASSERT_TRUE(last);
    start.takeUse(UseShape::single(rolls));
    EXPECT_EQ(last->chance.favourable, start.knockedOut().favourable);
    EXPECT_EQ(last->chance.total, start.knockedOut().total);
    EXPECT_GT(last->chance.favourable, 0);
}

// ---- What acts between uses --------------------------------------------------

// Every case followed one by one: the chance that `uses` single-hit uses
// knock out from `hp` (the first use dealing one of `first`, each later one
// one of `later`, all alike), with what acts between uses and an unused sash
// when `between` names one. Written apart from the distribution on purpose.
struct CaseByCase {
    std::vector<double> first, later;
    BetweenUses between;

    double chance(double hp, int uses) const {
        for (const HpChange& c : between.onEntry)
            hp += c.change;
        return hp <= 0 ? 1 : from(hp, !between.focusSash.isEmpty(), 1, uses);
    }

private:
    double from(double hp, bool sash, int use, int uses) const {
        if (use > uses)
            return 0;
        const std::vector<double>& damages = use == 1 ? first : later;
        double knockedOut = 0;
        for (double d : damages) {
            double left = hp - d;
            bool sashLeft = sash;
            if (left <= 0 && sash && hp == between.maxHp) {
                left = 1;
                sashLeft = false;
            }
            for (const HpChange& c : between.endOfTurn)
                if (left > 0)
                    left = c.change > 0 ? std::min(between.maxHp, left + c.change) : left + c.change;
            knockedOut += left <= 0 ? 1 : from(left, sashLeft, use + 1, uses);
        }
        return knockedOut / double(damages.size());
    }
};

// The shortcut through the lowest and highest HP and the walk over all cases
// (with the sash) against the cases one by one, over many HPs.
TEST(BetweenUses, CountsAgreeWithEveryCaseOneByOne) {
    const auto change = [](double c, const char* name) { return HpChange{c, QString::fromLatin1(name)}; };
    struct Setup {
        const char* what;
        std::vector<double> first, later;
        std::vector<HpChange> onEntry, endOfTurn;
        bool sash;
    };
    const Setup setups[] = {
        {"chip and recovery", {3, 5, 8}, {3, 5, 8}, {change(-2, "rock")}, {change(-1, "sand"), change(2, "food")}, false},
        {"a halved first hit", {2, 4}, {4, 9}, {}, {change(-3, "poison")}, false},
        {"recovery above the hits", {1, 6}, {1, 6}, {}, {change(4, "food"), change(-2, "poison")}, false},
        {"sash", {3, 5, 8}, {3, 5, 8}, {}, {}, true},
        {"sash and recovery", {1, 9}, {1, 9}, {}, {change(2, "food")}, true},
        {"sash after entry damage", {4, 30}, {4, 30}, {change(-1, "spikes")}, {change(3, "food")}, true},
    };
    for (const Setup& s : setups) {
        for (double maxHp : {6.0, 13.0, 25.0}) {
            for (double hp = 1; hp <= maxHp; ++hp) {
                SCOPED_TRACE(testing::Message() << s.what << ", HP " << hp << " of " << maxHp);
                CaseByCase cases{s.first, s.later, {maxHp, s.onEntry, s.endOfTurn, s.sash ? u16(u"气势披带") : QString()}};
                const KnockOut k = knockOutOf(single(s.first), single(s.later), hp, cases.between);
                const int uses = k.kind == KnockOutKind::Uses ? k.uses : kMostUsesCounted;
                for (int n = 1; n < uses; ++n)
                    EXPECT_EQ(cases.chance(hp, n), 0) << n << " uses";
                if (k.kind == KnockOutKind::Uses)
                    EXPECT_NEAR(k.chance.percent() / 100, cases.chance(hp, uses), 1e-12);
                else
                    EXPECT_EQ(cases.chance(hp, uses), 0);
            }
        }
    }
}

TEST(BetweenUses, TheLineCountsAndNamesWhatActed) {
    const auto between = [](double maxHp, std::vector<HpChange> onEntry, std::vector<HpChange> endOfTurn,
                            bool sash = false) {
        return BetweenUses{maxHp, std::move(onEntry), std::move(endOfTurn), sash ? u16(u"气势披带") : QString()};
    };
    const auto change = [](double c, const char16_t* name) { return HpChange{c, u16(name)}; };
    UseShape twoHits;
    twoHits.hits.assign(2, HitTable::ofDamages({120}));
    twoHits.endWeights = {0, 1};
    struct Case {
        const char* what;
        UseShape use;
        double hp;
        BetweenUses between;
        const char16_t* text;
    };
    const Case cases[] = {
        {"entry damage knocks out alone; 撒菱 come too late", single({1}), 10,
         between(10, {change(-12, u"隐形岩"), change(-3, u"撒菱")}, {}), u"确定1发（含隐形岩）"},
        {"no end of turn when every hit knocks out", single({10, 12}), 10, between(10, {}, {change(-1, u"沙暴")}),
         u"确定1发"},
        // 3 - 1 = 2 survives, the chip leaves 1; 3 - 2 = 1, the chip knocks out.
        {"a chip that faints after the use counts in that use", single({1, 2}), 3,
         between(3, {}, {change(-1, u"沙暴")}), u"乱数1发（50.0%，含沙暴）"},
        // 10 - 1 = 9, recovers to 10 (not 14), poison 5; then 4 9 4, 3 8 3,
        // ... 1 HP after the fifth use, the sixth knocks out. Uncapped
        // recovery would leave 9, 8, ... and no knock-out in nine.
        {"recovery stops at the maximum", single({1}), 10,
         between(10, {}, {change(5, u"吃剩的东西"), change(-5, u"中毒")}), u"确定6发（含吃剩的东西、中毒）"},
        {"the same walked case by case with an unused sash", single({1}), 10,
         between(10, {}, {change(5, u"吃剩的东西"), change(-5, u"中毒")}, true), u"确定6发（含吃剩的东西、中毒）"},
        {"sash at full HP: 1 HP left, the next use knocks out", single({150}), 100, between(100, {}, {}, true),
         u"确定2发（含气势披带）"},
        {"sash below full HP does nothing (nor the chip after)", single({150}), 99,
         between(100, {}, {change(-1, u"沙暴")}, true), u"确定1发"},
        {"entry damage switches the sash off", single({150}), 100, between(100, {change(-12, u"隐形岩")}, {}, true),
         u"确定1发（含隐形岩）"},
        {"sash against two hits: the second knocks out", twoHits, 100, between(100, {}, {}, true),
         u"确定1发（含气势披带）"},
        // 1 then 20: 9, back to full 10 with the sash unused; 20 again is
        // stopped. 20 then 20: saved at 1, recovers to 2, knocked out. Only
        // that one case of four knocks out in two uses.
        {"recovery to full HP switches the unused sash on again", single({1, 20}), 10,
         between(10, {}, {change(1, u"吃剩的东西")}, true), u"乱数2发（25.0%，含吃剩的东西、气势披带）"},
        {"a used sash stays used at full HP", single({5}), 1, between(1, {}, {}, true), u"确定2发（含气势披带）"},
        {"nothing in nine uses", single({5}), 100, between(100, {}, {change(6, u"吃剩的东西")}),
         u"10发以上（含吃剩的东西）"},
        // 4: half is 2, the chip leaves 1; half of 1 is at least 1.
        {"damage that follows the HP", UseShape::single(HitTable::halfOfRemaining()), 4,
         between(4, {}, {change(-1, u"沙暴")}), u"确定2发（含沙暴）"},
        {"a move without damage stays without", single({0}), 10, between(10, {change(-12, u"隐形岩")}, {}),
         u"无效"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(knockOutLineText(knockOutOf(c.use, c.use, c.hp, c.between)), u16(c.text)) << c.what;
}

// 三连踢 as the game deals it (powers 10, 20, 30, x2): five uses of 4096
// cases each count 2^60, beyond exact counts. 250 HP fall to five uses of at
// least 50 whatever the rolls.
UseShape tripleKick() {
    const auto rolls = [](std::initializer_list<std::pair<double, int>> counts) {
        std::vector<double> damages;
        for (const auto& [damage, count] : counts)
            damages.insert(damages.end(), std::size_t(count), damage);
        return HitTable::ofDamages(damages);
    };
    UseShape use;
    use.hits = {rolls({{10, 15}, {12, 1}}), rolls({{16, 5}, {18, 10}, {20, 1}}), rolls({{24, 2}, {26, 7}, {28, 6}, {30, 1}})};
    use.endWeights = {0, 0, 1};
    return use;
}

// A certain or impossible knock-out is recognised from the cases, whatever
// the weights' rounding: a sash that saves no case changes nothing.
TEST(BetweenUses, ASashThatSavesNoCaseChangesNothing) {
    const UseShape kick = tripleKick();
    const BetweenUses sash{250, {}, {}, u16(u"气势披带")};
    EXPECT_EQ(knockOutLineText(knockOutOf(kick, 250)), u16(u"确定5发"));
    EXPECT_EQ(knockOutLineText(knockOutOf(kick, kick, 250, sash)), u16(u"确定5发"));
    EXPECT_TRUE(knockOutOf(kick, kick, 250, sash).chance.certain());

    // The sash acts only on a hit at full HP that would knock out: from more
    // HP than the first hit's most it never saves a case, and the line must
    // be the one without it.
    const std::vector<HpChange> chips[] = {{}, {{-3, u16(u"中毒")}}, {{-2, u16(u"沙暴")}, {1, u16(u"吃剩的东西")}}};
    const HitTable rolls = HitTable::ofDamages({20, 21, 22, 22, 23, 24, 24, 25, 26, 26, 27, 28, 28, 29, 30, 31});
    const UseShape twoHits{{rolls, rolls}, {0, 1}};
    const UseShape twoToFiveHits = twoToFive(rolls);
    for (const UseShape* use : {&kick, &twoHits, &twoToFiveHits}) {
        for (const std::vector<HpChange>& endOfTurn : chips) {
            for (double hp = use->hits.front().highest() + 1; hp <= 400; ++hp) {
                SCOPED_TRACE(testing::Message() << use->hits.size() << " hits, HP " << hp << ", "
                                                << endOfTurn.size() << " changes");
                const KnockOut without = knockOutOf(*use, *use, hp, BetweenUses{hp, {}, endOfTurn, {}});
                const KnockOut with = knockOutOf(*use, *use, hp, BetweenUses{hp, {}, endOfTurn, u16(u"气势披带")});
                EXPECT_EQ(knockOutLineText(with), knockOutLineText(without));
                EXPECT_EQ(with.chance.certain(), without.chance.certain());
                if (endOfTurn.empty()) {
                    EXPECT_EQ(knockOutLineText(without), knockOutLineText(knockOutOf(*use, hp)));
                }
            }
        }
    }
}

// One use from the current HP: the sash acts inside the hit; entry and
// end-of-turn changes belong to the knock-out line only.
TEST(BetweenUses, OneUseCountsTheSashOnly) {
    const UseShape strong = single({150});
    EXPECT_TRUE(oneUseKnockOut(strong, 100, BetweenUses{100, {}, {}, u16(u"气势披带")}).none());
    EXPECT_TRUE(oneUseKnockOut(strong, 99, BetweenUses{100, {}, {}, u16(u"气势披带")}).certain());
    const BetweenUses rocks{100, {{-20, u16(u"隐形岩")}}, {{-10, u16(u"沙暴")}}, {}};
    EXPECT_TRUE(oneUseKnockOut(single({85}), 100, rocks).none());
    EXPECT_EQ(knockOutLineText(knockOutOf(single({85}), single({85}), 100, rocks)), u16(u"确定1发（含隐形岩）"));
}

}  // namespace
