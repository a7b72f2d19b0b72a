#pragma once
// Names shared by all calculators: the seventeen types and the six stats.

#include <QString>

#include <array>
#include <string_view>

namespace ts {

inline constexpr int kTypeCount = 17;
inline constexpr int kStatCount = 6;

// The type order of every list of the windows and of the type chart columns.
inline constexpr std::array<std::u16string_view, kTypeCount> kTypeNameTexts = {
    u"普通", u"格斗", u"毒", u"地面", u"飞行", u"岩石", u"虫", u"幽灵", u"钢",
    u"火焰", u"水",   u"草", u"电",   u"冰",   u"超能", u"龙", u"邪恶",
};
// The same as QStrings.
extern const std::array<QString, kTypeCount> kTypeNames;
// The word for "no type".
extern const QString kNoType;
// Short forms of the type names, as the coverage legend shows them.
extern const std::array<QString, kTypeCount> kTypeShortNames;

// One row of the type chart: the multiplier against defending types 0..16.
using ChartRow = std::array<double, kTypeCount>;

// Stat index 0..5: HP, attack, defence, special attack, special defence, speed.
extern const std::array<QString, kStatCount> kStatWords;        // "HP", "物攻", ...
extern const std::array<QString, kStatCount> kBaseStatColumns;  // "HP种族", "物攻种族", ...

// Index of a type name in kTypeNames, or -1.
int typeIndex(const QString& name);

}  // namespace ts
