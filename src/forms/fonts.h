#pragma once
// Fonts: the windows draw Chinese and kana, so they use a font that covers
// both. "宋体" of the layouts maps to the first installed CJK family.

#include <QFont>
#include <QString>

namespace ts {

// The CJK family used for every window ("宋体" if installed, else another CJK
// font; empty when none is installed).
QString cjkFontFamily();

// Sets the program-wide font to the CJK family at 9 points.
void applyProgramFont();

// "宋体" at the given size, as some controls ask for it.
QFont songtiFont(qreal pointSize, bool bold = false);

// A fixed-pitch font that has the digits, the point, the minus sign and the
// blank, for columns of numbers: "DejaVu Sans Mono" where installed, else
// another such font; the program font when no installed font qualifies.
QFont fixedPitchFont();

}  // namespace ts
