// The held-item table as the damage calculator reads it: the parsed effects,
// the data's agreement with the creature table and the katakana escaping, and
// a damaged table.
#include "damage/items.h"

#include "common/gametables.h"
#include "data/database.h"
#include "data/katakana.h"
#include "data/statements.h"
#include "support/gamedb.h"
#include "support/qtprint.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

using namespace ts;

namespace {

// Reads the held-item table through readHeldItems and holds the result against expected values,
// against the creature table and against the table's own stored text. The first two tests share
// readAll(), which opens the database and returns the parsed items, and find() or a loop then
// picks out the items to check. The escaping test goes past the parser to the raw rows, and the
// last one damages a copy of the database with SQL and checks the error that comes back. The
// helpers report failures with EXPECT, since gtest's ASSERT cannot be used in a function that
// returns a value.
std::vector<HeldItem> readAll() {
    GameDatabase db;
    QString error;
    EXPECT_TRUE(db.open(&error)) << error.toStdString();
    std::vector<HeldItem> items;
    EXPECT_TRUE(readHeldItems(db, &items, &error)) << error.toStdString();
    return items;
}

// The pointer returned points into the caller's vector, so it holds only while that vector lives
// and is not changed. An unknown name gives null, which callers assert against before reading from
// it.
const HeldItem* find(const std::vector<HeldItem>& items, const QString& name) {
    for (const HeldItem& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// Splitting an empty string would give a list with one empty entry, which would not equal the
// empty list of an item without types or species; hence the separate case.
QStringList plus(const char16_t* text) {
    const QString s = QString::fromUtf16(text);
    return s.isEmpty() ? QStringList() : s.split(u'+');
}

// 属性 and 中文姓名 of every row of statRaceNational.
QHash<QString, QString> creatureTypes() {
    // The record set belongs to this local database, so the texts are gathered in a hash that can
    // be returned after the database is gone.
    GameDatabase db;
    EXPECT_TRUE(db.open(nullptr));
    QHash<QString, QString> types;
    RecordSet& rs = db.query(Slot::Main, sql::selectAll(QStringLiteral("statRaceNational")));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        types.insert(rs.text(QStringLiteral("中文姓名")), rs.text(QStringLiteral("属性")));
    return types;
}

TEST(HeldItems, EachKindReadsWithItsValueTypeSpeciesAndMoveData) {
    struct Case {
        const char16_t* name;
        ItemEffect effect;
        double value;
        const char16_t* category;
        const char16_t* stats;  // stat words joined by "+"
        const char16_t* types;
        const char16_t* species;
        // An empty optional is not equal to one holding 0, so the 0 expected of 无 is a real value
        // and not a missing one.
        std::optional<int> fling;
        const char16_t* giftType;
        int giftPower;
    };
    const Case cases[] = {
        {u"无", ItemEffect::None, 1, u"", u"", u"", u"", 0, u"无", 0},
        {u"讲究围巾", ItemEffect::None, 1, u"", u"", u"", u"", 10, u"无", 0},
        {u"力量头巾", ItemEffect::CategoryPower, 1.1, u"物理", u"", u"", u"", 10, u"无", 0},
        {u"博识眼镜", ItemEffect::CategoryPower, 1.1, u"特殊", u"", u"", u"", 10, u"无", 0},
        {u"丝绸围巾", ItemEffect::TypePower, 1.2, u"", u"", u"普通", u"", 10, u"无", 0},
        {u"恶颜石板", ItemEffect::TypePower, 1.2, u"", u"", u"邪恶", u"", 90, u"无", 0},
        {u"海潮薰香", ItemEffect::TypePower, 1.2, u"", u"", u"水", u"", 10, u"无", 0},
        {u"白金宝珠", ItemEffect::OrbPower, 1.2, u"", u"", u"幽灵+龙", u"骑拉帝纳(起源形态)", 60, u"无", 0},
        {u"讲究头带", ItemEffect::Stat, 1.5, u"", u"物攻", u"", u"", 10, u"无", 0},
        {u"心之水滴", ItemEffect::Stat, 1.5, u"", u"特攻+特防", u"", u"拉帝亚斯+拉帝欧斯", 30, u"无", 0},
        {u"电气球", ItemEffect::Stat, 2, u"", u"物攻+特攻", u"", u"皮卡丘", 30, u"无", 0},
        {u"金属粉", ItemEffect::Stat, 2, u"", u"物防", u"", u"百变怪", 10, u"无", 0},
        {u"生命宝珠", ItemEffect::LifeOrb, 1.3, u"", u"", u"", u"", 30, u"无", 0},
        {u"达人带", ItemEffect::ExpertBelt, 1.2, u"", u"", u"", u"", 10, u"无", 0},
        {u"灯浆果", ItemEffect::ResistBerry, 0.5, u"", u"", u"普通", u"", 10, u"普通", 60},
        {u"巧可果", ItemEffect::ResistBerry, 0.5, u"", u"", u"火焰", u"", 10, u"火焰", 60},
        {u"气势披带", ItemEffect::FocusSash, 1, u"", u"", u"", u"", 10, u"无", 0},
        {u"吃剩的东西", ItemEffect::Leftovers, 1, u"", u"", u"", u"", 10, u"无", 0},
        {u"黑色污泥", ItemEffect::BlackSludge, 1, u"", u"", u"", u"", 30, u"无", 0},
        {u"黑色铁球", ItemEffect::None, 1, u"", u"", u"", u"", 130, u"无", 0},
        {u"沙鳞果", ItemEffect::None, 1, u"", u"", u"", u"", 10, u"格斗", 80},
    };
    const std::vector<HeldItem> items = readAll();
    // Stops the test here if nothing was read, because front() on an empty vector is undefined.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().entry, QStringLiteral("无")) << "nothing held comes first";
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        const HeldItem* item = find(items, name);
        ASSERT_TRUE(item);
        EXPECT_EQ(int(item->effect), int(c.effect));
        EXPECT_EQ(item->value, c.value);
        EXPECT_EQ(item->category, QString::fromUtf16(c.category));
        // Turns the words into one flag per stat, placed by the word's position in kStatWords, so
        // the words in the cases must be spelled as they are there. 特攻+特防 sets two flags and an
        // empty text none.
        std::array<bool, kStatCount> stats{};
        for (const QString& word : plus(c.stats))
            stats[std::size_t(std::find(kStatWords.begin(), kStatWords.end(), word) - kStatWords.begin())] = true;
        EXPECT_EQ(item->stats, stats);
        EXPECT_EQ(item->types, plus(c.types));
        EXPECT_EQ(item->species, plus(c.species));
        EXPECT_EQ(item->flingPower, c.fling);
        EXPECT_EQ(item->naturalGiftType, QString::fromUtf16(c.giftType));
        EXPECT_EQ(item->naturalGiftPower, c.giftPower);
    }
    // The Japanese name arrives as plain kana (stored escaped, as in the move table).
    const HeldItem* specs = find(items, QStringLiteral("讲究眼镜"));
    ASSERT_TRUE(specs);
    EXPECT_EQ(specs->japaneseName, QStringLiteral("こだわりメガネ"));
    EXPECT_EQ(specs->entry, QStringLiteral("讲究眼镜  こだわりメガネ  Choice Specs"));
}

// What the computation relies on across the table: unique names, display
// strings made of the three names, a tied species that exists (an orb's types
// being its species' types), and one resist berry and one type item per type.
TEST(HeldItems, TheTableAgreesWithTheCreatureTableAndItsOwnNames) {
    const std::vector<HeldItem> items = readAll();
    const QHash<QString, QString> creatures = creatureTypes();
    QSet<QString> names;
    QStringList berryTypes, typeItemTypes, plateTypes;
    for (const HeldItem& item : items) {
        SCOPED_TRACE(item.name.toStdString());
        EXPECT_FALSE(names.contains(item.name));
        names.insert(item.name);
        // 无 is left out because its display string is the bare name, not three names joined by
        // double spaces.
        if (item.name != QStringLiteral("无")) {
            EXPECT_EQ(item.entry, item.name + QStringLiteral("  ") + item.japaneseName + QStringLiteral("  ") +
                                      item.englishName);
        }
        for (const QString& species : item.species)
            EXPECT_TRUE(creatures.contains(species)) << species.toStdString();
        if (item.effect == ItemEffect::OrbPower) {
            // An assertion, not an expectation, because the next line takes the first species.
            ASSERT_EQ(item.species.size(), 1);
            // The joined text must match in order too: 白金宝珠 gives 幽灵+龙, which has to be the 属性
            // stored for 骑拉帝纳(起源形态).
            EXPECT_EQ(item.types.join(u'+'), creatures.value(item.species.first()));
        }
        if (item.effect == ItemEffect::ResistBerry)
            berryTypes << item.types;
        // Plates and incenses also raise the power of one type, as 恶颜石板 and 海潮薰香 do. Plates get a
        // list of their own and incenses are skipped, otherwise a type would turn up more than
        // once among the ordinary type items.
        if (item.effect == ItemEffect::TypePower && item.name.endsWith(QStringLiteral("石板")))
            plateTypes << item.types;
        else if (item.effect == ItemEffect::TypePower && !item.name.endsWith(QStringLiteral("薰香")))
            typeItemTypes << item.types;
        // The check runs one way: a natural gift requires a name ending in 果, but a name ending in
        // 果 without a gift would pass.
        if (item.naturalGiftPower > 0) {
            EXPECT_TRUE(item.name.endsWith(u'果')) << "only berries have a natural gift";
        }
    }
    QStringList allTypes(kTypeNames.begin(), kTypeNames.end());
    // Comparing whole lists checks several things at once: a missing type, a repeated one, or
    // items standing in another order than kTypeNames all fail.
    EXPECT_EQ(berryTypes, allTypes);
    EXPECT_EQ(typeItemTypes, allTypes);
    allTypes.removeFirst();  // no plate of 普通
    EXPECT_EQ(plateTypes, allTypes);
}

// The stored Japanese names are escaped by the program's own rule: a search
// escapes what the user types the same way and must find them.
TEST(HeldItems, JapaneseNamesAreStoredEscaped) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    RecordSet& rs = db.query(Slot::Main, sql::selectAll(kHeldItemTable));
    // Counts the names that escaping changes. Without the final check the loop would also pass on
    // a table with no rows, or one where no name holds anything to escape.
    int escaped = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString stored = rs.text(QStringLiteral("日文道具名"));
        const QString kana = Juncode(stored);
        // Decoding and encoding again must give back the stored text exactly, since a search
        // compares against that form.
        EXPECT_EQ(Jencode(kana), stored) << stored.toStdString();
        escaped += stored != kana;
    }
    EXPECT_GT(escaped, 0);
}

// A damaged table gives the reader's message in the words of every table
// reader: the file, the table and the reason.
TEST(HeldItems, ADamagedTableNamesTheFileTheTableAndTheReason) {
    struct Case {
        QStringList changes;
        const char16_t* reason;  // none: SQLite's own
    };
    // Builds an UPDATE for one item, found by its Chinese name. The assignment is pasted in as it
    // stands, so it brings its own quotes, and NULL can go without them.
    const auto set = [](const char16_t* assignment, const char16_t* item) {
        return QStringLiteral("UPDATE statItem SET %1 WHERE 中文道具名 = '%2'")
            .arg(QString::fromUtf16(assignment), QString::fromUtf16(item));
    };
    // The third case empties the table before dropping a column, so the missing column must be
    // noticed even with no row to read. The NULL value shows up in its message as empty quotes.
    // The wrong words, such as 火 where the table uses 火焰, show that near matches are refused.
    const Case cases[] = {
        {{QStringLiteral("DROP TABLE statItem")}, nullptr},
        {{QStringLiteral("ALTER TABLE statItem DROP COLUMN 效果")}, u"缺少列 效果"},
        {{QStringLiteral("DELETE FROM statItem"), QStringLiteral("ALTER TABLE statItem DROP COLUMN 投掷威力")},
         u"缺少列 投掷威力"},
        {{set(u"效果 = 'power'", u"木炭")}, u"道具“木炭”的效果“power”无效"},
        {{set(u"效果值 = NULL", u"木炭")}, u"道具“木炭”的效果值“”无效"},
        {{set(u"属性 = '火'", u"木炭")}, u"道具“木炭”的属性“火”无效"},
        {{set(u"属性 = '钢'", u"金刚宝珠")}, u"道具“金刚宝珠”的属性“钢”无效"},
        {{set(u"类别 = '变化'", u"力量头巾")}, u"道具“力量头巾”的类别“变化”无效"},
        {{set(u"能力 = '攻击'", u"讲究头带")}, u"道具“讲究头带”的能力“攻击”无效"},
        {{set(u"自然之恩属性 = '妖精'", u"文柚果")}, u"道具“文柚果”的自然之恩属性“妖精”无效"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes.join(u';').toStdString());
        // Declared before the database, so the copy is destroyed only after the database using it.
        const test::GameDatabaseCopy copy(c.changes);
        GameDatabase db;
        QString error;
        // Opening must succeed even on the damaged copy; the failure is expected from the reader.
        ASSERT_TRUE(db.open(&error)) << error.toStdString();
        // Starts with one item so that the emptiness check below proves the reader cleared the
        // vector, not just that it added nothing.
        std::vector<HeldItem> items(1);
        EXPECT_FALSE(readHeldItems(db, &items, &error));
        EXPECT_TRUE(items.empty()) << "nothing half-read is left";
        if (c.reason) {
            EXPECT_EQ(error, db.readFailureMessage(QString::fromUtf16(c.reason), QStringLiteral("statItem")));
        } else {
            // SQLite's wording is not pinned down. The message built with an empty reason, less
            // its last three characters, serves as the beginning the real error must share.
            EXPECT_TRUE(error.startsWith(db.readFailureMessage(QString(), QStringLiteral("statItem")).chopped(3)))
                << error.toStdString();
        }
    }
}

}  // namespace
