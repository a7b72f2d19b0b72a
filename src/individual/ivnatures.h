#pragma once
// The nature list of the IV calculator: its 30 entries, separators included,
// and the stat multipliers that choosing each entry sets.

#include <QString>

#include <array>
#include <optional>

namespace ts {

// The separator entry between the groups of natures: 40 hyphens.
extern const QString kIvNatureSeparator;

struct IvNatureEntry {
    QString text;
    // Multipliers of stats 0..5 (HP, attack, ..., speed); all 0 for the separator.
    std::array<double, 6> natureMul;
};

// The entries of listPerson in list order.
extern const std::array<IvNatureEntry, 30> kIvNatureEntries;

// The multipliers that choosing the entry with exactly this text sets, or
// nothing for a text that is no entry.
std::optional<std::array<double, 6>> ivNatureMultipliers(const QString& entryText);

}  // namespace ts
