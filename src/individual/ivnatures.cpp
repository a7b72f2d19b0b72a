/*
 * Holds the selectable natures as one constant table that pairs the text shown with six
 * multipliers, and looks up the multipliers by that text. The text is therefore also the key: a
 * change to its wording or padding changes what ivNatureMultipliers accepts. A nature that shifts
 * stats has one multiplier of 1.1 and one of 0.9, the five neutral ones have only 1, and HP stays
 * at 1 in all of them. Separators sit in the same table, so they are found like natures.
 */
#include "individual/ivnatures.h"

namespace ts {

// Must stay defined above the table, which copies it: objects in one source file are initialised
// in order of definition.
const QString kIvNatureSeparator = QStringLiteral("----------------------------------------");

namespace {
// Choosing the separator zeroes every multiplier, HP included.
constexpr std::array<double, 6> kSeparatorMul{0, 0, 0, 0, 0, 0};
}  // namespace

// Each name is padded with blanks so that the effect starts in the same column
// when Chinese and kana are drawn twice as wide as Latin letters.
const std::array<IvNatureEntry, 30> kIvNatureEntries = {{
    {QStringLiteral("孤独/寂寞/Lonely/さみしがり    +ATK-DEF"), {1, 1.1, 0.9, 1, 1, 1}},
    {QStringLiteral("固执/性格强/Adament/いじっぱり +ATK-SATK"), {1, 1.1, 1, 0.9, 1, 1}},
    {QStringLiteral("调皮/任性/Naughty/やんちゃ     +ATK-SDEF"), {1, 1.1, 1, 1, 0.9, 1}},
    {QStringLiteral("勇敢/勇敢/Brave/ゆうかん       +ATK-SPD"), {1, 1.1, 1, 1, 1, 0.9}},
    {kIvNatureSeparator, kSeparatorMul},
    {QStringLiteral("大胆/大胆/Bold/ずぶとい        +DEF-ATK"), {1, 0.9, 1.1, 1, 1, 1}},
    {QStringLiteral("淘气/顽皮/Impish/わんぱく      +DEF-SATK"), {1, 1, 1.1, 0.9, 1, 1}},
    {QStringLiteral("无虑/轻浮/Lax/のうてんき       +DEF-SDEF"), {1, 1, 1.1, 1, 0.9, 1}},
    {QStringLiteral("悠闲/慢性/Relaxed/のんき       +DEF-SPD"), {1, 1, 1.1, 1, 1, 0.9}},
    {kIvNatureSeparator, kSeparatorMul},
    {QStringLiteral("保守/客气/Modest/ひかえめ      +SATK-ATK"), {1, 0.9, 1, 1.1, 1, 1}},
    {QStringLiteral("稳重/大方/Mild/おっとり        +SATK-DEF"), {1, 1, 0.9, 1.1, 1, 1}},
    {QStringLiteral("马虎/马虎/Rash/うっかりや      +SATK-SDEF"), {1, 1, 1, 1.1, 0.9, 1}},
    {QStringLiteral("冷静/冷静/Quiet/れいせい       +SATK-SPD"), {1, 1, 1, 1.1, 1, 0.9}},
    {kIvNatureSeparator, kSeparatorMul},
    {QStringLiteral("沉着/沉稳/Calm/おだやか        +SDEF-ATK"), {1, 0.9, 1, 1, 1.1, 1}},
    {QStringLiteral("温顺/听话/Gentle/おとなしい    +SDEF-DEF"), {1, 1, 0.9, 1, 1.1, 1}},
    {QStringLiteral("慎重/身体/Careful/しんちょう   +SDEF-SATK"), {1, 1, 1, 0.9, 1.1, 1}},
    {QStringLiteral("狂妄/自大/Sassy/なまいき       +SDEF-SPD"), {1, 1, 1, 1, 1.1, 0.9}},
    {kIvNatureSeparator, kSeparatorMul},
    {QStringLiteral("胆小/胆小/Timid/おくびょう     +SPD-ATK"), {1, 0.9, 1, 1, 1, 1.1}},
    {QStringLiteral("急躁/小气/Hasty/せっかち       +SPD-DEF"), {1, 1, 0.9, 1, 1, 1.1}},
    {QStringLiteral("开朗/活泼/Jolly/ようき         +SPD-SATK"), {1, 1, 1, 0.9, 1, 1.1}},
    {QStringLiteral("天真/单纯/Naive/むじゃき       +SPD-SDEF"), {1, 1, 1, 1, 0.9, 1.1}},
    {kIvNatureSeparator, kSeparatorMul},
    {QStringLiteral("坦率/和气/DOCILE/すなお        不加不减"), {1, 1, 1, 1, 1, 1}},
    {QStringLiteral("害羞/怕人/BASHFUL/てれや       不加不减"), {1, 1, 1, 1, 1, 1}},
    {QStringLiteral("认真/坚定/SERIOUS/まじめ       不加不减"), {1, 1, 1, 1, 1, 1}},
    {QStringLiteral("实干/加油/HARDY/がんばりや     不加不减"), {1, 1, 1, 1, 1, 1}},
    {QStringLiteral("浮躁/混乱/QUIRKY/きまぐれ      不加不减"), {1, 1, 1, 1, 1, 1}},
}};

std::optional<std::array<double, 6>> ivNatureMultipliers(const QString& entryText) {
    // The separator occurs five times, but with the same zeros each time, so stopping at the first
    // match loses nothing.
    for (const IvNatureEntry& entry : kIvNatureEntries)
        if (entry.text == entryText)
            return entry.natureMul;
    // Differs from the separator's result, which is a present array of zeros; a caller has to test
    // for presence, not for zeros.
    return std::nullopt;
}

}  // namespace ts
