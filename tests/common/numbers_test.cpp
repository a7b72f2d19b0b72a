#include "common/gametables.h"
#include "common/numbers.h"
#include "common/textbuilder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

using namespace ts;

namespace {

struct ValueCase {
    const char* text;
    double value;
};

class TextValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TextValueTest, ReadsTheLeadingNumber) {
    const ValueCase& c = GetParam();
    EXPECT_DOUBLE_EQ(textValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextValueTest,
    ::testing::Values(
        // plain numbers and signs
        ValueCase{"80", 80}, ValueCase{"-5", -5}, ValueCase{"+7", 7}, ValueCase{"12.7", 12.7},
        ValueCase{"-3.5", -3.5}, ValueCase{".5", 0.5}, ValueCase{"-.25", -0.25}, ValueCase{"5.", 5},
        // blanks, tabs and line feeds are skipped anywhere
        ValueCase{"  42", 42}, ValueCase{"1 2 3", 123}, ValueCase{"- 5", -5}, ValueCase{"1\t0\n0", 100},
        ValueCase{"3 . 5", 3.5},
        // exponents with E and D, in either case, signed
        ValueCase{"1E3", 1000}, ValueCase{"2.5e-1", 0.25}, ValueCase{"1D2", 100}, ValueCase{"1d+2", 100},
        ValueCase{"9e9", 9e9}, ValueCase{"1e", 1}, ValueCase{"1e+", 1}, ValueCase{"1E 2", 100},
        // hexadecimal and octal
        ValueCase{"&H1F", 31}, ValueCase{"&hff", 255}, ValueCase{"&O17", 15}, ValueCase{"&o8", 0},
        ValueCase{"&H", 0}, ValueCase{"&", 0},
        // reading stops at the first character that does not fit
        ValueCase{"12abc", 12}, ValueCase{"1.2.3", 1.2}, ValueCase{"3-4", 3}, ValueCase{"100 %", 100},
        ValueCase{"25号", 25}, ValueCase{"1,5", 1},
        // no number at all
        ValueCase{"", 0}, ValueCase{"--", 0}, ValueCase{"-----", 0}, ValueCase{"abc", 0},
        ValueCase{"全部", 0}, ValueCase{".", 0}, ValueCase{"-", 0}, ValueCase{"e5", 0},
        ValueCase{"+-1", 0}));

// Plain digits take a short way; a leading blank takes the general one.
TEST(TextValue, PlainDigitsReadAsTheGeneralWayReadsThem) {
    for (const char* digits : {"0", "007", "31", "252", "65535", "123456789012345", "999999999999999",
                               "9999999999999999", "9007199254740993", "18446744073709551617"}) {
        const QString text = QString::fromLatin1(digits);
        EXPECT_EQ(textValue(text), textValue(QLatin1Char(' ') + text)) << digits;
        EXPECT_EQ(textValue(text), std::stod(digits)) << digits;
    }
}

TEST(TextValue, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(textValue(QStringLiteral("1e400")), DBL_MAX);
    EXPECT_EQ(textValue(QStringLiteral("-1e400")), -DBL_MAX);
    EXPECT_EQ(textValue(QStringLiteral("1e-400")), 0.0);
    EXPECT_TRUE(std::isfinite(textValue(QString(400, u'9'))));
}

// Radix digits are kept exact and rounded to a double once (to nearest, ties
// to even); compared exactly, since one unit in the last place is the fault.
TEST(TextValue, RadixNumbersRoundOnce) {
    struct Case {
        std::string text;
        double value;
    };
    const std::string zeros242(242, '0');
    const std::vector<Case> cases = {
        // around 2^53: the last exact integers, then ties and a carry
        {"&H1FFFFFFFFFFFFF", 9007199254740991.0},
        {"&O377777777777777777", 9007199254740991.0},
        {"&H20000000000001", 9007199254740992.0},
        {"&H20000000000003", 9007199254740996.0},
        {"&H20000000000001F", 144115188075855904.0},
        // around 2^64: the last value that fits 64 bits, a tie, just above it
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551616.0},
        {"&H10000000000000800", 18446744073709551616.0},
        {"&H10000000000000801", 18446744073709555712.0},
        {"&O2000000000000000000000", 18446744073709551616.0},
        {"&O1000000000000000000001", 9223372036854775808.0},
        // past 64 bits: 66 ones, and a tie broken by a bit beyond the first 64
        {"&O7777777777777777777777", 73786976294838206464.0},
        {"&H100000000000008000000", 1208925819614629174706176.0},
        {"&H100000000000008000001", 1208925819614629443141632.0},
        // leading zeros count for nothing
        {"&H" + std::string(300, '0') + "1F", 31},
        // the edge of the double range and beyond it
        {"&HFFFFFFFFFFFFF8" + zeros242, DBL_MAX},
        {"&HFFFFFFFFFFFFFC" + zeros242, DBL_MAX},
        {"&H1" + std::string(256, '0'), DBL_MAX},
        {"&H" + std::string(100000, 'F'), DBL_MAX},
        {"&H1" + std::string(200, '0'), std::ldexp(1.0, 800)},
    };
    for (const Case& c : cases) {
        const double value = textValue(QString::fromStdString(c.text));
        EXPECT_EQ(value, c.value) << c.text.substr(0, 40) << " gave " << QString::number(value, 'f', 0).toStdString();
    }
}

struct TextCase {
    double value;
    const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, WritesTheDefaultForm) {
    EXPECT_EQ(numberText(GetParam().value).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    ::testing::Values(TextCase{80, "80"}, TextCase{0.25, "0.25"}, TextCase{1.0 / 3, "0.333333333333333"},
                      TextCase{2.0 / 3, "0.666666666666667"}, TextCase{-5, "-5"}, TextCase{0, "0"},
                      TextCase{-0.0, "0"}, TextCase{32.5, "32.5"}, TextCase{-0.5, "-0.5"},
                      TextCase{9e99, "9E+99"}, TextCase{1e100, "1E+100"}, TextCase{1e15, "1E+15"},
                      TextCase{999999999999999, "999999999999999"}, TextCase{-999999999999999, "-999999999999999"}, TextCase{1e14, "100000000000000"},
                      TextCase{123456789012345678.0, "1.23456789012346E+17"},
                      TextCase{1e15 + 2, "1E+15"}, TextCase{-1e15, "-1E+15"}, TextCase{0.0001, "0.0001"},
                      TextCase{0.00001, "1E-05"}, TextCase{49.5, "49.5"}, TextCase{72.9, "72.9"},
                      TextCase{0.1 + 0.2, "0.3"}, TextCase{2.0 / 1.5, "1.33333333333333"}));

TEST(SignSpaceText, PutsABlankWhereTheMinusWouldStand) {
    EXPECT_EQ(signSpaceText(95), QStringLiteral(" 95"));
    EXPECT_EQ(signSpaceText(0), QStringLiteral(" 0"));
    EXPECT_EQ(signSpaceText(-5), QStringLiteral("-5"));
    EXPECT_EQ(signSpaceText(100), QStringLiteral(" 100"));
    // The blank goes by the text: -0 and NaN are written "0", -0.5 with its sign.
    EXPECT_EQ(signSpaceText(-0.0), QStringLiteral(" 0"));
    EXPECT_EQ(signSpaceText(std::nan("")), QStringLiteral(" 0"));
    EXPECT_EQ(signSpaceText(-0.5), QStringLiteral("-0.5"));
    EXPECT_EQ(signSpaceText(-HUGE_VAL), QStringLiteral("-∞"));
}

// A text built far past the builder's own buffer keeps every piece in order,
// numbers written as numberText writes them.
TEST(TextBuilder, KeepsEveryPieceAsItGrows) {
    TextBuilder built;
    QString expected;
    for (int i = 0; i < 300; ++i) {
        built += u"伤害：";
        expected += u"伤害：";
        appendNumberText(built, i * 1.5);
        expected += numberText(i * 1.5);
        built += u'％';
        expected += u'％';
        built += QStringView(expected).right(2);
        expected += QStringView(expected).right(2);
    }
    EXPECT_EQ(built.toString(), expected);
}

TEST(IntegerConversion, RoundsHalfToEven) {
    EXPECT_EQ(toInt32(2.5), 2);
    EXPECT_EQ(toInt32(3.5), 4);
    EXPECT_EQ(toInt32(-2.5), -2);
    EXPECT_EQ(toInt32(-3.5), -4);
    EXPECT_EQ(toInt32(2.4999), 2);
    EXPECT_EQ(toInt32(12.7), 13);
    EXPECT_EQ(toInt16(0.5), 0);
    EXPECT_EQ(toInt16(1.5), 2);
}

TEST(IntegerConversion, SaturatesOutsideTheRange) {
    EXPECT_EQ(toInt16(9e9), 32767);
    EXPECT_EQ(toInt16(-9e9), -32768);
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(32767.6), 32767);
    EXPECT_EQ(toInt32(9e9), 2147483647);
    EXPECT_EQ(toInt32(-DBL_MAX), -2147483647 - 1);
    EXPECT_EQ(toInt32(NAN), 0);
}

TEST(GameTables, TypeOrder) {
    EXPECT_EQ(kTypeNames[0], QStringLiteral("普通"));
    EXPECT_EQ(kTypeNames[16], QStringLiteral("邪恶"));
    EXPECT_EQ(typeIndex(QStringLiteral("火焰")), 9);
    EXPECT_EQ(typeIndex(QStringLiteral("无")), -1);
    EXPECT_EQ(kStatWords[5], QStringLiteral("速度"));
}

}  // namespace
