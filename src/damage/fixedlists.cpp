/*
 * Builds the fixed texts that FrmDamage puts into its lists, a fresh QStringList on each call. The
 * type lists all derive from typeNames, so they share the order of kTypeNames and differ only in
 * what is added or dropped at the ends. natureSearchKeys takes apart the texts natureEntries
 * writes, so the two must keep the same column order.
 */
#include "damage/fixedlists.h"

#include "common/gametables.h"

namespace ts {

namespace {

QStringList typeNames() {
    QStringList names;
    for (const QString& name : kTypeNames)
        names << name;
    return names;
}

}  // namespace

QStringList natureEntries() {
    // Separators take positions 4, 9, 14, 19 and 24 and the neutral natures 25 to 29, so a row
    // number is not a nature number.
    return {
        QStringLiteral("孤僻 さみしがり LONELY  +物攻-物防"),
        QStringLiteral("固执 いじっぱり ADAMANT +物攻-特攻"),
        QStringLiteral("调皮 やんちゃ   NAUGHTY +物攻-特防"),
        QStringLiteral("勇敢 ゆうかん   BRAVE   +物攻-速度"),
        kNatureSeparator,
        QStringLiteral("大胆 ずぶとい   BOLD    +物防-物攻"),
        QStringLiteral("淘气 わんぱく   IMPISH  +物防-特攻"),
        QStringLiteral("无虑 のうてんき LAX     +物防-特防"),
        QStringLiteral("悠闲 のんき     RELAXED +物防-速度"),
        kNatureSeparator,
        QStringLiteral("保守 ひかえめ   MODEST  +特攻-物攻"),
        QStringLiteral("稳重 おっとり   MILD    +特攻-物防"),
        QStringLiteral("马虎 うっかりや RASH    +特攻-特防"),
        QStringLiteral("冷静 れいせい   QUIET   +特攻-速度"),
        kNatureSeparator,
        QStringLiteral("沉着 おだやか   CALM    +特防-物攻"),
        QStringLiteral("温顺 おとなしい GENTIE  +特防-物防"),
        QStringLiteral("慎重 しんちょう CAREFUL +特防-特攻"),
        QStringLiteral("狂妄 なまいき   SASSY   +特防-速度"),
        kNatureSeparator,
        QStringLiteral("胆小 おくびょう TIMID   +速度-物攻"),
        QStringLiteral("急噪 せっかち   HASTY   +速度-物防"),
        QStringLiteral("开朗 ようき     JOLLY   +速度-特攻"),
        QStringLiteral("天真 むじゃき   NAIVE   +速度-特防"),
        kNatureSeparator,
        QStringLiteral("坦率 すなお     DOCTILE  不加不减"),
        QStringLiteral("害羞 てれや     BASHFUL  不加不减"),
        QStringLiteral("认真 まじめ     SERIOUS  不加不减"),
        QStringLiteral("实干 がんばりや HARDY    不加不减"),
        QStringLiteral("浮躁 きまぐれ   QUIRKY   不加不减"),
    };
}

// The separator is handled first because it has no blanks and would otherwise become a key of
// hyphens. Skipping empty parts matters for padded entries: "调皮 やんちゃ   NAUGHTY +物攻-特防" would
// otherwise yield two names and an empty string as its first three parts, losing NAUGHTY.
EntryKeys natureSearchKeys(const QString& entry) {
    if (entry == kNatureSeparator)
        return {};
    // "固执 いじっぱり ADAMANT +物攻-特攻": the names, then the effect.
    return {std::nullopt, entry.split(u' ', Qt::SkipEmptyParts).mid(0, 3)};
}

QStringList creatureTypeFilterEntries() {
    // The leading entry shifts the types by one: kTypeNames[i] stands at row i + 1.
    return QStringList{kAllEntry} + typeNames();
}

QStringList moveTypeFilterEntries() {
    return QStringList{kAllEntry} + typeNames() + QStringList{kNoType};
}

QStringList manualTypeEntries() {
    // No leading entry here, so row i is kTypeNames[i], unlike in the filter lists.
    return typeNames() + QStringList{kNoType};
}

QStringList hiddenPowerEntries() {
    // Drops the first name by position, not by text, so 普通 must stay first in kTypeNames. Row i is
    // then kTypeNames[i + 1].
    return typeNames().mid(1);
}

QStringList powerFilterEntries() {
    // The steps are uneven (120, 102, 100, 95), so a power has to be read from the entry's text,
    // not worked out from its row.
    return {kAllEntry,         kVariablePowerEntry, QStringLiteral("150"), QStringLiteral("140"),
            QStringLiteral("130"), QStringLiteral("120"), QStringLiteral("102"), QStringLiteral("100"),
            QStringLiteral("95"),  QStringLiteral("90"),  QStringLiteral("85"),  QStringLiteral("80"),
            QStringLiteral("75"),  QStringLiteral("70"),  QStringLiteral("65"),  QStringLiteral("60"),
            QStringLiteral("55"),  QStringLiteral("50"),  QStringLiteral("40"),  QStringLiteral("35"),
            QStringLiteral("30"),  QStringLiteral("25"),  QStringLiteral("20"),  QStringLiteral("15"),
            QStringLiteral("10"),  QStringLiteral("0")};
}

QStringList accuracyFilterEntries() {
    return {kAllEntry,            kNeverMissEntry,      QStringLiteral("100"), QStringLiteral("95"),
            QStringLiteral("90"), QStringLiteral("85"), QStringLiteral("80"),  QStringLiteral("75"),
            QStringLiteral("70"), QStringLiteral("50"), QStringLiteral("30")};
}

QStringList eggGroupFilterEntries() {
    return {kAllEntry,
            QStringLiteral("植物"), QStringLiteral("怪兽"), QStringLiteral("龙"),   QStringLiteral("虫"),
            QStringLiteral("飞行"), QStringLiteral("水中1"), QStringLiteral("水中2"), QStringLiteral("水中3"),
            QStringLiteral("陆上"), QStringLiteral("妖精"), QStringLiteral("人型"), QStringLiteral("不定形"),
            QStringLiteral("矿物"), QStringLiteral("未发现")};
}

QStringList effortPresetEntries() {
    QStringList entries{QStringLiteral("全零"), QStringLiteral("平均")};
    // Starting j at i + 1 gives each pair once and never a word with itself. Six words would give
    // 5 + 4 + 3 + 2 + 1 = 15 pairs, at rows 2 to 16 after the two presets.
    for (std::size_t i = 0; i < kStatWords.size(); ++i)
        for (std::size_t j = i + 1; j < kStatWords.size(); ++j)
            entries << kStatWords[i] + QChar(0x00B7) + kStatWords[j];
    return entries;
}

QStringList spikeLayerEntries() {
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}

}  // namespace ts
