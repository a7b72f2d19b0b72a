// What the damage window makes of typed entries: the text a box keeps after
// losing the focus, totals captions, the creature search number and the move
// state of manual entry.
#include "damage/entryrules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace ts;

namespace {

// Rounding goes down, not towards zero, so -3.5 becomes -4 and -0.2 becomes -1, while -0 is
// written without its sign. Reading stops at the first character that cannot continue the number
// (25号 gives 25), skips blanks inside it, and accepts &H hexadecimal and exponents. A text without
// a number becomes 0. From 1e15 on the kept text switches to exponent form.
TEST(LeftBoxText, KeepsTheWholeNumberBelowTheValue) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : std::vector<Case>{
             {"12.7", "12"}, {"-3.5", "-4"}, {"", "0"}, {"abc", "0"}, {"--", "0"}, {"-.5", "-1"}, {"9.", "9"},
             {"7.9", "7"}, {"75.9", "75"}, {"-1.5", "-2"}, {"0.9", "0"}, {"-0.2", "-1"}, {"-0", "0"}, {"4 2", "42"},
             {"25号", "25"}, {"&H1F", "31"}, {"1e3", "1000"}, {"9e9", "9000000000"}, {"1e15", "1E+15"},
             // beyond the range of a double: the largest value, as it is written
             {"1e400", "1.79769313486232E+308"}, {"-1e400", "-1.79769313486232E+308"}}) {
        EXPECT_EQ(leftBoxText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
    }
}

// Unlike leftBoxText, the sum keeps fractions: -3 + 2.25 gives -0.75, with the unreadable boxes
// counting as 0. 0.1 + 0.2 must read 0.3, although the sum of the doubles is slightly more.
TEST(TotalCaption, AddsTheSixValuesAndStaysANumber) {
    using Texts = std::array<const char*, 6>;
    struct Case {
        Texts texts;
        const char* caption;
    };
    for (const Case& c : std::vector<Case>{
             {{"31", "31", "31", "31", "31", "31"}, "186"},
             {{"31", "31", "31", "2", "31", "31"}, "157"},
             {{"1.5", "31", "31", "31", "31", "31"}, "156.5"},
             {{"45", "49", "49", "65", "65", "45"}, "318"},
             {{"--", "--", "--", "--", "--", "--"}, "0"},
             {{"", "abc", "-3", "x", "2.25", ""}, "-0.75"},
             {{"0.1", "0.2", "0", "0", "0", "0"}, "0.3"},
             // beyond the range of a double: saturated, never "∞", "inf" or "nan"
             {{"1e400", "1e400", "0", "0", "0", "0"}, "1.79769313486232E+308"},
             {{"-1e400", "-1e400", "0", "0", "0", "0"}, "-1.79769313486232E+308"},
             {{"1e308", "1e308", "1e308", "1e308", "1e308", "1e308"}, "1.79769313486232E+308"},
             {{"1e400", "-1e400", "31", "0", "0", "0"}, "31"}}) {
        // In the last row each huge entry is first cut to the largest double of its sign, so the
        // two cancel and 31 remains; infinities would have given NaN. Six times 1e308 shows that
        // the sum needs the limit too, although no single entry is too large.
        std::array<QString, 6> texts;
        for (std::size_t i = 0; i < 6; ++i)
            texts[i] = QString::fromUtf8(c.texts[i]);
        EXPECT_EQ(totalCaption(texts), QString::fromUtf8(c.caption)) << texts.front().toStdString();
    }
}

// The limits are tested on the value before rounding. 99998.6 is below 99999 and so passes,
// although it rounds to 99999, while -2147483648.4 is refused with -1 although it would round to
// an allowed number. A leading "No." is dropped once, in either case, and only with its full stop:
// No445 and No.No.445 give 0.
TEST(CreatureSearchNumber, RoundsHalfToEvenBelow99999) {
    struct Case {
        const char* text;
        qint64 number;
    };
    for (const Case& c : std::vector<Case>{{"25", 25},
                                           {"025", 25},
                                           {"25号", 25},
                                           {"陆鲨", 0},
                                           {"", 0},
                                           {"2.5", 2},
                                           {"3.5", 4},
                                           {"-3", -3},
                                           {"99998", 99998},
                                           {"99998.6", 99999},
                                           {"99999", -1},
                                           {"100000", -1},
                                           {"1e400", -1},
                                           {"-2147483648", -2147483648LL},
                                           {"-2147483648.4", -1},
                                           {"-1e400", -1},
                                           {"&H19", 25},
                                           {"No.445", 445},  // as the lists show numbers
                                           {"no. 025", 25},
                                           {"No.", 0},
                                           {"No445", 0},
                                           {"No.No.445", 0}}) {
        EXPECT_EQ(creatureSearchNumber(QString::fromUtf8(c.text)), c.number) << c.text;
    }
}

// A move as if chosen from the list. Its values differ from those the manual frame starts with
// where a test must tell a replaced field from a kept one, and the category 变化 is neither of the
// two that the manual options set.
MoveState pickedMove() {
    MoveState m;
    m.movePower = 120;
    m.moveAccuracy = 100;
    m.moveType = QStringLiteral("龙");
    m.moveCategory = QStringLiteral("变化");
    m.moveEffect = m.moveName = QStringLiteral("逆鳞");
    m.moveMinHits = m.moveMaxHits = 1;
    m.moveCounter = 3;
    return m;
}

TEST(ManualMoveState, TakesTheFrameAndLeavesTheCounter) {
    // The frame as it starts.
    ManualEntry entry{QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("1"), QString(),
                      ManualCategory::Physical};
    // The frame replaces name, effect, type and numbers together. The empty type is taken over as
    // it stands and does not fall back to 龙, while the use counter keeps its 3.
    MoveState m = manualMoveState(pickedMove(), entry);
    EXPECT_EQ(m.movePower, 0);
    EXPECT_EQ(m.moveAccuracy, 100);
    EXPECT_EQ(m.moveType, QString());
    EXPECT_EQ(m.moveCategory, QStringLiteral("物理"));
    EXPECT_EQ(m.moveEffect, QStringLiteral("手动"));
    EXPECT_EQ(m.moveName, QStringLiteral("手动"));
    EXPECT_EQ(m.moveMinHits, 1);
    EXPECT_EQ(m.moveMaxHits, 1);
    EXPECT_EQ(m.moveCounter, 3);

    // Texts not yet committed count with their fraction; hit counts round half
    // to even and saturate at 16 bits.
    entry = {QStringLiteral("75.9"), QStringLiteral("-1.5"), QStringLiteral("2.5"), QStringLiteral("9e9"),
             QStringLiteral("水"), ManualCategory::Special};
    // Each call starts from a fresh pickedMove(), so nothing carries over from the first frame.
    m = manualMoveState(pickedMove(), entry);
    EXPECT_EQ(m.movePower, 75.9);
    EXPECT_EQ(m.moveAccuracy, -1.5);
    EXPECT_EQ(m.moveType, QStringLiteral("水"));
    EXPECT_EQ(m.moveCategory, QStringLiteral("特殊"));
    // 2.5 lies halfway and goes to the even 2; 9e9 is cut to 32767, the top of a 16-bit count,
    // instead of wrapping round.
    EXPECT_EQ(m.moveMinHits, 2);
    EXPECT_EQ(m.moveMaxHits, 32767);

    entry.category = ManualCategory::None;  // no option selected: the category stays
    EXPECT_EQ(manualMoveState(pickedMove(), entry).moveCategory, QStringLiteral("变化"));
}

// The fields not named by the box must keep the values of pickedMove(): power 120, accuracy 100,
// one hit. The hit counts are not matched to each other, so a minimum of 4 may stand beside a
// maximum of 1. The name also stays 逆鳞, whereas manualMoveState() would set 手动.
TEST(ManualMoveState, ACommittedBoxSetsOnlyItsField) {
    struct Case {
        ManualBox box;
        const char* text;
        double power, accuracy;
        int minHits, maxHits;
    };
    for (const Case& c : std::vector<Case>{{ManualBox::Power, "75", 75, 100, 1, 1},
                                           {ManualBox::Power, "abc", 0, 100, 1, 1},
                                           {ManualBox::Accuracy, "-2", 120, -2, 1, 1},
                                           {ManualBox::MinHits, "3.5", 120, 100, 4, 1},
                                           {ManualBox::MinHits, "-9e9", 120, 100, -32768, 1},
                                           {ManualBox::MaxHits, "5", 120, 100, 1, 5}}) {
        const MoveState m = withManualValue(pickedMove(), c.box, QString::fromUtf8(c.text));
        EXPECT_EQ(m.movePower, c.power) << c.text;
        EXPECT_EQ(m.moveAccuracy, c.accuracy) << c.text;
        EXPECT_EQ(m.moveMinHits, c.minHits) << c.text;
        EXPECT_EQ(m.moveMaxHits, c.maxHits) << c.text;
        EXPECT_EQ(m.moveName, QStringLiteral("逆鳞"));
        EXPECT_EQ(m.moveCounter, 3);
    }
    EXPECT_EQ(withManualCategory(pickedMove(), ManualCategory::Physical).moveCategory, QStringLiteral("物理"));
    EXPECT_EQ(withManualCategory(pickedMove(), ManualCategory::Special).moveCategory, QStringLiteral("特殊"));
}

// The same rules against a model of their own on generated entries: typed
// numbers whose exact value is known (a count of quarters), written with signs,
// blanks and a tail that ends the number, and texts without a number.

struct Typed {
    QString text;
    // Quarters are exact in a double at the sizes generated here, so the tests can compare for
    // equality without a tolerance.
    std::int64_t quarters;  // the value is quarters / 4
};

// Builds the text and its exact value side by side, without parsing the text again. That keeps the
// expected value independent of the code under test.
Typed randomTyped(std::mt19937_64& rng) {
    auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    // About one text in ten holds no number and counts as 0. Entries such as e5 and x1 contain
    // digits, but only after a letter that already ends the reading.
    if (pick(10) == 0) {
        static const char* const kNoNumber[] = {"", "--", "abc", "全部", ".", "-", "e5", "x1"};
        return {QString::fromUtf8(kNoNumber[pick(8)]), 0};
    }
    // At most 12 digits keeps a single value below 1e15, where leftBoxText would switch to
    // exponent form. Six of them with two decimals still fit in 15 significant digits, so the
    // captions stay exact as well.
    const int digits = 1 + pick(12);
    std::int64_t whole = 0;
    std::string text = pick(3) == 0 ? " " : "";
    const int sign = pick(3);  // none, "+", "-"
    // The minus sign is followed by a blank, so the sign must still count when it is parted from
    // its digits.
    text += sign == 1 ? "+" : sign == 2 ? "- " : "";
    for (int d = 0; d < digits; ++d) {
        const int digit = pick(10);
        whole = whole * 10 + digit;
        text += char('0' + digit);
        if (pick(20) == 0)
            text += ' ';  // blanks count for nothing, also between digits
    }
    const int quarter = pick(4);
    static const char* const kFraction[] = {"", ".25", ".5", ".75"};
    // A whole number is written with .0 about half the time. pick(2) is drawn only when quarter is
    // 0.
    text += quarter == 0 && pick(2) ? ".0" : kFraction[quarter];
    // No tail may begin with a digit, a blank or a point, since that would change the value. The
    // others probe near misses: a comma is not a decimal point, a lone e is not an exponent, and
    // -3 after a number is not subtracted.
    static const char* const kTail[] = {"", "", "x", "号", "%", ",5", "-3", "e", "/2"};
    text += kTail[pick(9)];
    const std::int64_t quarters = whole * 4 + quarter;
    return {QString::fromStdString(text), sign == 2 ? -quarters : quarters};
}

// Integer division in C++ cuts towards zero, so negative values need their own branch. For -14
// quarters (-3.5), (14 + 3) / 4 = 4 gives -4; for -4 quarters, 7 / 4 = 1 gives -1, so whole
// numbers stay put.
std::int64_t floorOfQuarters(std::int64_t q) {
    return q >= 0 ? q / 4 : -((-q + 3) / 4);
}

std::int64_t halfEvenOfQuarters(std::int64_t q) {
    const std::int64_t n = floorOfQuarters(q);
    const std::int64_t rest = q - 4 * n;  // 0..3
    // A rest of 2 is exactly one half and goes to the even neighbour: 10 quarters (2.5) give 2,
    // and -10 quarters have n = -3 and give -2. Comparing n % 2 with 0 also works for negative odd
    // n, where the remainder is -1.
    return rest < 2 ? n : rest > 2 ? n + 1 : n % 2 == 0 ? n : n + 1;
}

std::string quartersText(std::int64_t q) {
    // The sign is written separately because -3 / 4 is 0 in integers, and -0.75 would otherwise
    // lose its minus.
    const std::int64_t magnitude = q < 0 ? -q : q;
    static const char* const kFraction[] = {"", ".25", ".5", ".75"};
    return (q < 0 ? "-" : "") + std::to_string(magnitude / 4) + kFraction[magnitude % 4];
}

TEST(EntryRulesModel, AgreeOnGeneratedEntries) {
    // The fixed seed makes a failing entry come back on the next run with the same standard
    // library.
    std::mt19937_64 rng(20240611);
    for (int n = 0; n < 4000; ++n) {
        const Typed t = randomTyped(rng);
        ASSERT_EQ(leftBoxText(t.text).toStdString(), std::to_string(floorOfQuarters(t.quarters))) << t.text.toStdString();

        const double value = double(t.quarters) / 4;
        // Repeats the rule that the range is checked before rounding: 99998.75 is accepted and
        // gives 99999, whereas 99999 itself gives -1.
        const qint64 number = value >= 99999 || value < -2147483648.0 ? -1 : halfEvenOfQuarters(t.quarters);
        ASSERT_EQ(creatureSearchNumber(t.text), number) << t.text.toStdString();
    }

    // Totals: the exact sum, or the largest value of its sign once a box holds
    // a number beyond the range of a double.
    for (int n = 0; n < 4000; ++n) {
        std::array<QString, 6> texts;
        std::int64_t quarters = 0;
        // One round in ten gets entries of 1e400 and another one in ten entries of -1e400. The
        // signs are never mixed within a round, since opposite ones would cancel and the caption
        // would depend on the other boxes.
        const int hugeSign = n % 10 == 0 ? 1 : n % 10 == 5 ? -1 : 0;
        for (QString& text : texts) {
            const Typed t = randomTyped(rng);
            text = t.text;
            quarters += t.quarters;
        }
        // Overwrites one to three boxes. Steps of 5 modulo 6 do not repeat a position within three
        // steps, so the boxes are distinct; n shifts the starting place. The running sum is not
        // used in these rounds, because ordinary entries are far too small to move the largest
        // double.
        if (hugeSign != 0)
            for (std::size_t i = 0; i < 1 + std::size_t(n % 3); ++i)
                texts[(i * 5 + std::size_t(n)) % 6] = hugeSign > 0 ? QStringLiteral("1e400") : QStringLiteral("-1e400");
        const std::string caption = totalCaption(texts).toStdString();
        if (hugeSign != 0)
            ASSERT_EQ(caption, (hugeSign < 0 ? "-" : "") + std::string("1.79769313486232E+308"));
        else
            ASSERT_EQ(caption, quartersText(quarters)) << texts[0].toStdString() << " | " << texts[1].toStdString();
    }
}

TEST(EntryRulesModel, ManualMoveStateAgreesOnGeneratedFrames) {
    std::mt19937_64 rng(7);
    // Takes quarters, not whole numbers. Rounding and clamping are done in 64 bits, so a 12-digit
    // entry reaches the limit instead of wrapping.
    auto hits = [](std::int64_t q) { return std::clamp<std::int64_t>(halfEvenOfQuarters(q), -32768, 32767); };
    static const char* const kTypes[] = {"", "水", "无"};
    for (int n = 0; n < 4000; ++n) {
        const Typed power = randomTyped(rng), accuracy = randomTyped(rng);
        const Typed minHits = randomTyped(rng), maxHits = randomTyped(rng);
        const auto category = ManualCategory(n % 3);
        // When n % 3 is 1 the type is always 水; otherwise it moves on every three rounds, so n =
        // 0, 3 and 6 give the empty text, 水 and 无.
        const ManualEntry entry{power.text, accuracy.text, minHits.text, maxHits.text,
                                QString::fromUtf8(kTypes[n % 3 == 1 ? 1 : (n / 3) % 3]), category};
        MoveState before = pickedMove();
        before.moveCounter = std::int16_t(n % 7);
        const MoveState m = manualMoveState(before, entry);
        ASSERT_EQ(m.movePower, double(power.quarters) / 4) << power.text.toStdString();
        ASSERT_EQ(m.moveAccuracy, double(accuracy.quarters) / 4) << accuracy.text.toStdString();
        ASSERT_EQ(m.moveMinHits, hits(minHits.quarters)) << minHits.text.toStdString();
        ASSERT_EQ(m.moveMaxHits, hits(maxHits.quarters)) << maxHits.text.toStdString();
        ASSERT_EQ(m.moveType, entry.type);
        ASSERT_EQ(m.moveCategory, category == ManualCategory::Physical  ? QStringLiteral("物理")
                                  : category == ManualCategory::Special ? QStringLiteral("特殊")
                                                                        : QStringLiteral("变化"));
        ASSERT_EQ(m.moveName, QStringLiteral("手动"));
        ASSERT_EQ(m.moveEffect, QStringLiteral("手动"));
        ASSERT_EQ(m.moveCounter, before.moveCounter);

        // Committing one box after it is left: only its field, from the kept text.
        const auto box = ManualBox(n % 4);
        // Goes the way of a box that loses the focus: the typed text is first cut to its kept form
        // and only then committed. A power of 75.9 therefore arrives as 75, while
        // manualMoveState() above took it with its fraction.
        const MoveState c = withManualValue(before, box, leftBoxText(power.text));
        const std::int64_t kept = floorOfQuarters(power.quarters);
        ASSERT_EQ(c.movePower, box == ManualBox::Power ? double(kept) : before.movePower);
        ASSERT_EQ(c.moveAccuracy, box == ManualBox::Accuracy ? double(kept) : before.moveAccuracy);
        // kept is already a whole number, so it is multiplied by 4 to turn it back into the
        // quarters that hits() expects.
        ASSERT_EQ(c.moveMinHits, box == ManualBox::MinHits ? hits(4 * kept) : before.moveMinHits);
        ASSERT_EQ(c.moveMaxHits, box == ManualBox::MaxHits ? hits(4 * kept) : before.moveMaxHits);
        ASSERT_EQ(c.moveName, before.moveName);
    }
}

}  // namespace
