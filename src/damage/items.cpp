/*
 * Turns the rows of the item table into HeldItem values, checking each row against what its effect
 * kind demands. The effect word picks an entry of a constant table, and that entry decides whether
 * a multiplier is required and how many types the row must name. The reader first makes sure the
 * query and its columns work, then parses row by row into a local list. One bad row fails the
 * whole read, so the caller gets either the full list or an empty one with a message.
 */
#include "damage/items.h"

#include "data/database.h"
#include "data/katakana.h"
#include "data/schema.h"
#include "data/statements.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {

// Ties an effect word to its kind and to the demands readRow makes of the other columns.
struct EffectToken {
    const char* token;
    ItemEffect effect;
    bool multiplies;  // whether 效果值 holds its multiplier
    // An exact count, not a maximum: one type too few fails the row just as one too many does.
    int types;        // how many types 属性 names
};

constexpr EffectToken kEffectTokens[] = {
    {"none", ItemEffect::None, false, 0},
    {"categorypower", ItemEffect::CategoryPower, true, 0},
    {"typepower", ItemEffect::TypePower, true, 1},
    {"orbpower", ItemEffect::OrbPower, true, 2},
    {"stat", ItemEffect::Stat, true, 0},
    {"lifeorb", ItemEffect::LifeOrb, true, 0},
    {"expertbelt", ItemEffect::ExpertBelt, true, 0},
    {"resistberry", ItemEffect::ResistBerry, true, 1},
    {"focussash", ItemEffect::FocusSash, false, 0},
    {"leftovers", ItemEffect::Leftovers, false, 0},
    {"blacksludge", ItemEffect::BlackSludge, false, 0},
};

// Matches the whole word, case included. Null for an unknown word; otherwise the pointer leads
// into the constant table and stays valid.
const EffectToken* effectToken(const QString& text) {
    for (const EffectToken& t : kEffectTokens)
        if (text == QLatin1String(t.token))
            return &t;
    return nullptr;
}

// Splitting an empty text would give one empty entry, which would count as a name; hence the empty
// list.
QStringList plusList(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(u'+');
}

bool allTypes(const QStringList& types) {
    for (const QString& type : types)
        if (typeIndex(type) < 0)
            return false;
    return true;
}

// Reads the current row into `item`; the reason when the row cannot be an
// item, else an empty text.
QString readRow(const RecordSet& rs, HeldItem* item) {
    item->entry = rs.text(QStringLiteral("链接字符串"));
    item->name = rs.text(QStringLiteral("中文道具名"));
    item->japaneseName = Juncode(rs.field(QStringLiteral("日文道具名")));
    item->englishName = rs.text(QStringLiteral("英文道具名"));
    // Puts the item's name in the message, so it may be called only once the name has been read.
    const auto invalid = [&](const QString& column) {
        return QStringLiteral("道具“%1”的%2“%3”无效").arg(item->name, column, rs.text(column));
    };

    const EffectToken* kind = effectToken(rs.text(QStringLiteral("效果")));
    if (!kind)
        return invalid(QStringLiteral("效果"));
    item->effect = kind->effect;
    if (kind->multiplies) {
        const QVariant value = rs.field(QStringLiteral("效果值"));
        bool ok = false;
        // A null leaves `ok` false and so fails the row, as do text that is no number, zero,
        // negative and non-finite values. Kinds without a multiplier skip this and keep the
        // default 1.
        item->value = value.isNull() ? 0.0 : value.toDouble(&ok);
        if (!ok || !std::isfinite(item->value) || item->value <= 0)
            return invalid(QStringLiteral("效果值"));
    }

    item->category = rs.text(QStringLiteral("类别"));
    const bool byCategory = kind->effect == ItemEffect::CategoryPower;
    // Fails in both directions: a CategoryPower item without one of the two words, and any other
    // kind that has one.
    if (byCategory != (item->category == QStringLiteral("物理") || item->category == QStringLiteral("特殊")))
        return invalid(QStringLiteral("类别"));

    const QStringList stats = plusList(rs.text(QStringLiteral("能力")));
    for (const QString& word : stats) {
        const auto at = std::find(kStatWords.begin(), kStatWords.end(), word);
        if (at == kStatWords.end())
            return invalid(QStringLiteral("能力"));
        item->stats[std::size_t(at - kStatWords.begin())] = true;
    }
    // Equal when a Stat item names no stat or when another kind names some; both are refused.
    if ((kind->effect == ItemEffect::Stat) == stats.isEmpty())
        return invalid(QStringLiteral("能力"));

    const QString types = rs.text(QStringLiteral("属性"));
    // The "no type" word leaves the list empty, so it counts as 0 types below rather than as one
    // unknown type.
    if (types != kNoType)
        item->types = plusList(types);
    if (item->types.size() != kind->types || !allTypes(item->types))
        return invalid(QStringLiteral("属性"));

    item->species = plusList(rs.text(QStringLiteral("专属精灵")));
    // A null stays an empty optional, distinct from a stored power of 0.
    if (!rs.isNull(QStringLiteral("投掷威力")))
        item->flingPower = int(rs.number(QStringLiteral("投掷威力")));
    item->naturalGiftType = rs.text(QStringLiteral("自然之恩属性"));
    item->naturalGiftPower = int(rs.number(QStringLiteral("自然之恩威力")));
    if (item->naturalGiftType != kNoType && typeIndex(item->naturalGiftType) < 0)
        return invalid(QStringLiteral("自然之恩属性"));
    return {};
}

}  // namespace

// `items` is emptied before anything can fail, and `error` is written only on failure.
bool readHeldItems(GameDatabase& db, std::vector<HeldItem>* items, QString* error) {
    items->clear();
    const TableColumns& table = heldItemColumns();
    RecordSet& rs = db.query(Slot::Main, sql::selectAll(table.table));
    const auto unreadable = [&](const QString& reason) {
        *error = db.readFailureMessage(reason, table.table);
        return false;
    };
    if (!rs.isOpen())
        return unreadable(rs.lastError());
    // Asking for every column finds a missing one before the first row, also
    // in a table without rows.
    for (const QString& column : table.columns)
        rs.field(column);
    if (rs.failed())
        return unreadable(rs.lastError());

    std::vector<HeldItem> read;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // A new item for each row, since readRow sets stats and the fling power only where the row
        // has them; a reused one would carry over the previous row's.
        HeldItem item;
        const QString reason = readRow(rs, &item);
        if (!reason.isEmpty())
            return unreadable(reason);
        read.push_back(std::move(item));
    }
    // The loop may also have ended because reading failed, which must not pass for a complete
    // table.
    if (rs.failed())
        return unreadable(rs.lastError());
    *items = std::move(read);
    return true;
}

}  // namespace ts
