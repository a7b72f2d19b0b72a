/*
 * Computes final stats from base, individual and effort values, level and nature. calcFinalAbility
 * first parses a side's texts into its record and then calculates from the record, apart from the
 * list entry that fixes HP at 1. The nature multipliers are not among the texts, so they must
 * already be in the record.
 */
#include "damage/combatant.h"

#include "common/numbers.h"

#include <cmath>

namespace ts {

namespace {

// (2*base + iv + ev/4) * level: an exact integer for every valid entry; the
// product is taken in double so that absurd entries cannot overflow.
double statTerm(std::int32_t base, std::int32_t iv, std::int32_t ev, std::int32_t level) {
    const std::int64_t q = ev / 4;  // truncates toward zero
    // Base 100, individual 31, effort 255, level 50: 255 / 4 is 63, and (200 + 31 + 63) * 50 =
    // 14700.
    return double(2 * std::int64_t(base) + iv + q) * level;
}

std::int32_t readInt(const QString& text) {
    return toInt32(textValue(text));
}

}  // namespace

std::int32_t finalHp(std::int32_t base, std::int32_t iv, std::int32_t ev, std::int32_t level) {
    const double x = statTerm(base, iv, ev, level) / 100 + 10 + level;
    return toInt32(std::floor(x));
}

std::int32_t finalStat(std::int32_t base, std::int32_t iv, std::int32_t ev, std::int32_t level, double mul) {
    // This floor comes before the nature: a term of 14994 gives 154.94, cut to 154, and times 1.1
    // the result is 169; without the cut it would be 170.
    const double t = std::floor(statTerm(base, iv, ev, level) / 100 + 5);
    return toInt32(std::floor(t * mul));
}

std::int32_t entryHp(const Combatant& record, std::int32_t ev, const QString& entry) {
    // The effort is a parameter so that calcAbilityIgnore can ask for other efforts without
    // changing the record.
    return entry == kFixedHpEntry ? 1 : finalHp(record.base[0], record.iv[0], ev, record.level);
}

std::int32_t recordFinalStat(const Combatant& record, int k, const QString& entry) {
    const auto i = std::size_t(k);
    if (k == 0)
        return entryHp(record, record.ev[0], entry);
    return finalStat(record.base[i], record.iv[i], record.ev[i], record.level, record.natureMul[i]);
}

int calcFinalAbilitySide(std::int16_t ATTORDEF) {
    if (ATTORDEF == 0 || (ATTORDEF >= 2 && ATTORDEF <= 7))
        return 0;
    if (ATTORDEF == 1 || (ATTORDEF >= 8 && ATTORDEF <= 13))
        return 1;
    return -1;
}

std::vector<int> calcFinalAbility(std::int16_t ATTORDEF, const SideTexts& texts, Combatant& record) {
    auto computeStat = [&](int k) { record.final[std::size_t(k)] = recordFinalStat(record, k, texts.selectedEntry); };

    if (ATTORDEF == 0 || ATTORDEF == 1) {
        for (std::size_t k = 0; k < 6; ++k)
            record.base[k] = readInt(texts.base[k]);
        for (std::size_t k = 0; k < 6; ++k)
            record.iv[k] = readInt(texts.iv[k]);
        for (std::size_t k = 0; k < 6; ++k)
            record.ev[k] = readInt(texts.ev[k]);
        record.level = readInt(texts.level);
        for (int k = 0; k < 6; ++k)
            computeStat(k);
        return {0, 1, 2, 3, 4, 5};
    }
    if (calcFinalAbilitySide(ATTORDEF) < 0)
        return {};
    // The test above keeps k within 0 to 5: 5 and 11 both give 3, special attack.
    const int k = ATTORDEF <= 7 ? ATTORDEF - 2 : ATTORDEF - 8;
    const auto i = std::size_t(k);
    record.base[i] = readInt(texts.base[i]);
    record.iv[i] = readInt(texts.iv[i]);
    record.ev[i] = readInt(texts.ev[i]);
    // The level is read again here, but the other five final stats stay as they were.
    record.level = readInt(texts.level);
    computeStat(k);
    return {k};
}

}  // namespace ts
