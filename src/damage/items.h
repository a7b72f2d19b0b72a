#pragma once
// The held items of the game database (statItem): what each one does to a
// calculation, parsed once when the table is read. The computation decides
// when an effect applies; this unit only says what the table holds.

#include "common/gametables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace ts {

class GameDatabase;

// The kinds of effect a held item has on a calculation (the table's 效果 token
// in brackets).
enum class ItemEffect {
    None,           // [none] nothing the calculation counts
    CategoryPower,  // [categorypower] power × value on moves of `category`
    TypePower,      // [typepower] power × value on moves of the item's type
    OrbPower,       // [orbpower] power × value on moves of its types, held by its species
    Stat,           // [stat] the `stats` × value, held by its species (any holder when none is named)
    LifeOrb,        // [lifeorb] damage × value, at the step after the critical hit
    ExpertBelt,     // [expertbelt] damage × value on a super-effective hit
    ResistBerry,    // [resistberry] the defender's damage × value on a super-effective hit of
                    //   its type (普通: on any hit of that type)
    FocusSash,      // [focussash] a one-hit knock-out from full HP leaves 1 HP
    Leftovers,      // [leftovers] recovery between turns
    BlackSludge,    // [blacksludge] recovery between turns for 毒 types, damage for the others
};

// What a held item does to a calculation: the part of a row the computation
// reads, small enough to copy into every calculation (the versus table copies
// its input for each row). Default: nothing held.
struct ItemData {
    QString name;          // 中文道具名; empty or "无" for nothing held
    ItemEffect effect = ItemEffect::None;
    double value = 1;      // 效果值, the multiplier; 1 for the kinds without one
    QString category;      // 类别: "物理" or "特殊" for CategoryPower, else empty
    std::array<bool, kStatCount> stats{};  // 能力, by stat index: the stats a Stat item multiplies
    QStringList types;     // 属性: the type(s) of TypePower, OrbPower and ResistBerry; else empty
    QStringList species;   // 专属精灵: the creatures (中文姓名 of statRaceNational) it is tied to
    std::optional<int> flingPower;  // 投掷威力; none where the table does not know it
    QString naturalGiftType;        // 自然之恩属性; kNoType for an item that is no berry
    int naturalGiftPower = 0;       // 自然之恩威力; 0 for an item that is no berry

    bool held() const { return !name.isEmpty() && name != kNoType; }
    bool operator==(const ItemData&) const = default;
};

// A row of statItem: what it does, and how a list shows and finds it.
struct HeldItem : ItemData {
    QString entry;         // 链接字符串, the item's entry text in a list
    QString japaneseName;  // 日文道具名, as plain kana
    QString englishName;   // 英文道具名
};

// Every row of statItem in stored order (the first is "无", nothing held).
// False with a message naming the database file, the table and the reason when
// the table cannot be read, lacks a column or holds an effect it cannot be.
bool readHeldItems(GameDatabase& db, std::vector<HeldItem>* items, QString* error);

}  // namespace ts
