#pragma once
// The fixed entries of the damage calculator's lists, filled at window load.

#include "data/entrysearch.h"

#include <QString>
#include <QStringList>

namespace ts {

// The row between two groups of natures: 34 hyphens. It names no nature.
inline const QString kNatureSeparator = QString(34, u'-');

// 30 entries: four groups of four natures and one of four, each followed by
// the separator, then the five neutral natures. The texts are also the keys
// into statPersonality, so they are reproduced exactly (blanks included).
QStringList natureEntries();
// What a nature entry is found by in a search: its Chinese, Japanese and
// English names (the separator by nothing).
EntryKeys natureSearchKeys(const QString& entry);

// "全部" then the 17 types (creature type filters).
QStringList creatureTypeFilterEntries();
// "全部", the 17 types, "无" (move type filter).
QStringList moveTypeFilterEntries();
// The 17 types and "无" (manual move type).
QStringList manualTypeEntries();
// The types without "普通" (hidden-power presets).
QStringList hiddenPowerEntries();
// "全部", "可变", "150" .. "0" (power filter).
QStringList powerFilterEntries();
// "全部", "必中", "100" .. "30" (accuracy filter).
QStringList accuracyFilterEntries();
// "全部" then the egg groups.
QStringList eggGroupFilterEntries();
// "全零", "平均", then the pairs "HP·物攻" .. "特防·速度" (middle dot U+00B7).
QStringList effortPresetEntries();
// "0" .. "3": the layers of 撒菱, entry i being i layers.
QStringList spikeLayerEntries();

// The entry meaning "no filter" of every filter list.
inline const QString kAllEntry = QStringLiteral("全部");
// Power filter entry for variable power; accuracy filter entry for moves that never miss.
inline const QString kVariablePowerEntry = QStringLiteral("可变");
inline const QString kNeverMissEntry = QStringLiteral("必中");
// Power and accuracy value that stands for "variable" / "never misses".
inline constexpr int kSpecialValue = 9999;

}  // namespace ts
