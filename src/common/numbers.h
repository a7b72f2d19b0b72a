#pragma once
// Reading numbers from texts and writing them back, as every window does.

#include <QString>

#include <array>
#include <cstdint>

namespace ts {

class TextBuilder;

// The numeric value of a text: the longest leading part that forms a number.
// Blanks, tabs and line feeds are skipped anywhere; an optional sign, digits
// with at most one ".", an optional exponent (E or D, sign, digits); &H and &O
// read hexadecimal and octal digits, whose exact value is rounded to a double
// once. A text without a number gives 0. Values beyond the range of a double
// saturate at its largest finite value.
double textValue(const QString& text);

// Keeps a value printable: NaN becomes 0 and a value beyond the range of a
// double (an infinity) the largest finite value of its sign.
double saturated(double value);

// The default text of a number: 15 significant digits, plain decimal notation
// ("0.25", "80", "-5"), exponent form when 15 digits do not suffice ("1E+15",
// "9E+99", "1E-05").
QString numberText(double value);
// The same text appended to `out` (a whole number without a new string).
void appendNumberText(TextBuilder& out, double value);

// The caption of a totals label: the values of its six texts added in index
// order, as numberText writes them ("186", "156.5"). A sum beyond the range of
// a double saturates like every value read from a text, so the caption is
// always a number that the checks read back.
QString totalCaption(const std::array<QString, 6>& texts);

// numberText with one leading blank where a minus sign would stand.
QString signSpaceText(double value);
void appendSignSpaceText(TextBuilder& out, double value);

// Conversion to 16- and 32-bit integers: nearest integer, ties to even
// (2.5 gives 2, 3.5 gives 4); values outside the range saturate at its ends,
// NaN gives 0.
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);

}  // namespace ts
