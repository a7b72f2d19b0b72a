#pragma once
// The two combatants of the damage calculator and the final-stat rule.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace ts {

// The creature whose final HP is always 1, recognised by its list entry.
inline const QString kFixedHpEntry = QStringLiteral("No.292 鬼蝉  ヌケニン  虫+鬼");

// floor((2*base + iv + ev/4) * level / 100 + 10 + level); ev/4 in integers.
std::int32_t finalHp(std::int32_t base, std::int32_t iv, std::int32_t ev, std::int32_t level);
// floor(floor((2*base + iv + ev/4) * level / 100 + 5) * mul).
std::int32_t finalStat(std::int32_t base, std::int32_t iv, std::int32_t ev, std::int32_t level, double mul);

// One side's record (atk... / def... fields of the window). Stat index 0..5:
// HP, attack, defence, special attack, special defence, speed.
struct Combatant {
    std::array<std::int32_t, 6> base{};
    std::array<std::int32_t, 6> iv{};
    std::array<std::int32_t, 6> ev{};
    std::array<std::int32_t, 6> final{};
    std::int32_t level = 0;
    // Nature multipliers for stats 1..5 (index 0 unused, always 1).
    std::array<double, 6> natureMul{1, 1, 1, 1, 1, 1};
    QString name, ability, type1, type2;

    bool operator==(const Combatant&) const = default;
};

// The final HP of a record with the given effort: 1 for the fixed-HP entry,
// finalHp otherwise.
std::int32_t entryHp(const Combatant& record, std::int32_t ev, const QString& entry);

// Final stat k (0..5) of a record from its stored base, individual and effort
// values, level and nature: finalHp / finalStat, and HP 1 when the side's list
// entry is the fixed-HP entry.
std::int32_t recordFinalStat(const Combatant& record, int k, const QString& entry);

// The texts calcFinalAbility reads for one side.
struct SideTexts {
    std::array<QString, 6> base;  // captions of ATTR(k) / DEFR(k)
    std::array<QString, 6> iv;    // ATTIk / DEFIk
    std::array<QString, 6> ev;    // ATTEk / DEFEk
    QString level;                // txtAtkLv / txtDefLv
    QString selectedEntry;        // selected text of listAtkMora / listDefMora, empty for none
};

// Which side an ATTORDEF of calcFinalAbility concerns: 0 attacker (0, 2..7),
// 1 defender (1, 8..13), -1 none.
int calcFinalAbilitySide(std::int16_t ATTORDEF);

// calcFinalAbility(ATTORDEF) on the side's texts and record: reads and stores
// the inputs of the stats it recomputes, computes them (with the fixed-HP
// entry rule for HP) and returns their indexes in order; the window then
// writes record.final[k] into final-stat box k for each. 0 / 1: the whole side;
// 2..7 / 8..13: stat ATTORDEF-2 / ATTORDEF-8 alone; anything else: nothing.
std::vector<int> calcFinalAbility(std::int16_t ATTORDEF, const SideTexts& texts, Combatant& record);

}  // namespace ts
