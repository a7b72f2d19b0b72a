#include "common/numbers.h"

#include "common/textbuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace ts {

double saturated(double value) {
    constexpr double kMax = std::numeric_limits<double>::max();
    if (std::isnan(value))
        return 0.0;
    return value > kMax ? kMax : value < -kMax ? -kMax : value;
}

namespace {

bool isSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Collects the characters of the text that are not skipped, as ASCII, up to
// the first character that is not ASCII (it can never be part of a number).
std::string significantAscii(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        if (isSkipped(c))
            continue;
        if (c.unicode() > 0x7f)
            break;
        out.push_back(char(c.unicode()));
    }
    return out;
}

// The value of the radix digits from `pos` on (4 bits a hexadecimal digit,
// 3 an octal one), rounded to a double once. The leading 64 significant bits
// are kept exactly; of the bits after them only their count and whether any
// is set (the sticky bit) matter for the rounding.
double radixValue(const std::string& s, std::size_t pos, int radix) {
    const int bitsPerDigit = radix == 16 ? 4 : 3;
    std::uint64_t leading = 0;
    int leadingBits = 0;
    std::size_t droppedBits = 0;
    bool sticky = false;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= radix)
            break;
        for (int b = bitsPerDigit - 1; b >= 0; --b) {
            const unsigned bit = unsigned(digit >> b) & 1u;
            if (leadingBits == 0 && bit == 0)
                continue;  // leading zeros
            if (leadingBits < 64) {
                leading = leading << 1 | bit;
                ++leadingBits;
            } else {
                sticky = sticky || bit != 0;
                ++droppedBits;
            }
        }
    }
    // With 64 bits kept, bit 0 lies below the rounding position of a double's
    // 53-bit significand: setting it for the dropped bits rounds correctly.
    // The conversion of the integer and the scaling round only once.
    if (sticky)
        leading |= 1u;
    const int exponent = int(std::min<std::size_t>(droppedBits, 4096));
    return saturated(std::ldexp(double(leading), exponent));
}

}  // namespace

double textValue(const QString& text) {
    // The usual box: a few plain digits, whose value is exact.
    if (!text.isEmpty() && text.size() <= 15) {
        double value = 0;
        bool plain = true;
        for (QChar c : text) {
            if (c < u'0' || c > u'9') {
                plain = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (plain)
            return value;
    }
    const std::string s = significantAscii(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return radixValue(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o')
            return radixValue(s, 2, 8);
        return 0.0;
    }

    // Find the longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        number.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            number.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exponent.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }

    const char* first = number.data();
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Either too large (saturate) or too small (zero), keeping the sign.
        const bool negative = number[0] == '-';
        const bool huge = number.find("e-") == std::string::npos;
        value = huge ? std::numeric_limits<double>::max() : 0.0;
        return negative ? -value : value;
    }
    return saturated(value);
}

void appendNumberText(TextBuilder& out, double value) {
    if (std::isnan(value) || value == 0.0) {  // -0 too
        out += u'0';
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? QStringView(u"∞") : QStringView(u"-∞");
        return;
    }
    // A whole number of at most 15 digits reads the same in both notations:
    // its digits are written directly.
    constexpr double kPlainLimit = 1e15;
    if (std::fabs(value) < kPlainLimit && std::trunc(value) == value) {
        char16_t digits[17];
        char16_t* end = digits + std::size(digits);
        char16_t* p = end;
        auto whole = static_cast<std::uint64_t>(std::fabs(value));
        do {
            *--p = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        if (value < 0)
            *--p = u'-';
        out += QStringView(p, end - p);
        return;
    }
    char buffer[64];
    const int size = std::clamp(std::snprintf(buffer, sizeof buffer, "%.15G", value), 0, int(sizeof buffer) - 1);
    char16_t wide[64];
    for (int i = 0; i < size; ++i)
        wide[i] = char16_t(static_cast<unsigned char>(buffer[i]));
    out += QStringView(wide, size);
}

QString numberText(double value) {
    TextBuilder text;
    appendNumberText(text, value);
    return text.toString();
}

void appendSignSpaceText(TextBuilder& out, double value) {
    if (!(value < 0))  // the text of every other value starts without "-" (NaN and -0 give "0")
        out += u' ';
    appendNumberText(out, value);
}

QString signSpaceText(double value) {
    TextBuilder text;
    appendSignSpaceText(text, value);
    return text.toString();
}

namespace {

template <typename Int>
Int roundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lo = double(std::numeric_limits<Int>::min());
    constexpr double hi = double(std::numeric_limits<Int>::max());
    const double r = std::nearbyint(value);  // default rounding mode: ties to even
    if (r <= lo)
        return std::numeric_limits<Int>::min();
    if (r >= hi)
        return std::numeric_limits<Int>::max();
    return Int(r);
}

}  // namespace

std::int16_t toInt16(double value) {
    return roundHalfEven<std::int16_t>(value);
}

std::int32_t toInt32(double value) {
    return roundHalfEven<std::int32_t>(value);
}

QString totalCaption(const std::array<QString, 6>& texts) {
    double sum = 0;
    for (const QString& text : texts)
        sum += textValue(text);
    return numberText(saturated(sum));
}

}  // namespace ts
