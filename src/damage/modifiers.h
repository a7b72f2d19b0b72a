#pragma once
// Battle modifiers: stat stages and the free multipliers.

#include <QString>
#include <QStringList>

namespace ts {

enum class StageKind {
    Stat,      // attack, special attack, defence, special defence: (s+2)/2, 2/(2-s)
    Accuracy,  // accuracy, evasion: (s+3)/3, 3/(3-s)
};

// Multiplier of a stage list entry ("-6".."+6").
double stageMultiplier(const QString& entry, StageKind kind);
// The 13 entries of a stage list: "-6" .. "0" .. "+6".
QStringList stageEntries();

// A free multiplier box (攻击加成 / 命中加成): its value, or 1 while unchecked.
double freeRate(bool checked, const QString& boxText);
// The remaining-HP box: percent / 100, or 1 while unchecked.
double hpRateOf(bool checked, const QString& boxText);
// The text a free-multiplier box shows after losing the focus.
QString normalisedRateText(const QString& boxText);

}  // namespace ts
