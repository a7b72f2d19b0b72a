// The type chart read from the game database, alone and inside a calculation.
#include "damage/typechart.h"
#include "damage/report.h"
#include "damage_fixture.h"
#include "common/gametables.h"
#include "data/database.h"
#include "support/gamedb.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>

using namespace ts;
using namespace ts::test;

namespace {

// Tests three sources of type chart rows: one that queries the database on every call, one read
// once into memory, and one that remembers the answers of another chart. Rows are first compared
// with cells written by hand, for which cellsOf sets 1 everywhere except at the named types. Then
// they are used through calculate, where a missing row or an unusable cell has to end in a remark
// instead of a result. The statement observer and the database folder are set through calls that
// outlast a statement, so the tests set them back when done.
ChartRow cellsOf(std::initializer_list<std::pair<const char16_t*, double>> cells) {
    ChartRow row;
    row.fill(1.0);
    for (const auto& [type, rate] : cells)
        row[std::size_t(typeIndex(QString::fromUtf16(type)))] = rate;
    return row;
}

TEST(DatabaseTypeChart, ReadsTheRowOfTheTypeAnewOnEveryCall) {
    GameDatabase db;
    QString error;
    ASSERT_TRUE(db.open(&error)) << error.toStdString();
    DatabaseTypeChart chart(db);
    QStringList log;
    // The log gets two entries per row() call, the SELECT and then its filter, so three calls
    // leave six entries and a remembered row would show as a gap.
    setStatementObserver([&log](const QString& s) { log << s; });
    const auto fire = chart.row(QStringLiteral("火焰"));
    const auto none = chart.row(QStringLiteral("无"));
    const auto ghost = chart.row(QStringLiteral("幽灵"));
    // The observer holds a reference to the local log, so it is removed before the log goes out of
    // scope.
    setStatementObserver(nullptr);

    ASSERT_TRUE(fire && none && ghost);
    EXPECT_EQ(*fire, cellsOf({{u"岩石", 0.5}, {u"虫", 2}, {u"钢", 2}, {u"火焰", 0.5}, {u"水", 0.5}, {u"草", 2},
                              {u"冰", 2}, {u"龙", 0.5}}));
    EXPECT_EQ(*none, cellsOf({}));
    EXPECT_EQ(*ghost, cellsOf({{u"普通", 0}, {u"幽灵", 2}, {u"钢", 0.5}, {u"超能", 2}, {u"邪恶", 0.5}}));
    EXPECT_EQ(log, (QStringList{QStringLiteral("SELECT * FROM statProperty "), QStringLiteral("攻击属性 like '%火焰%'"),
                                QStringLiteral("SELECT * FROM statProperty "), QStringLiteral("攻击属性 like '%无%'"),
                                QStringLiteral("SELECT * FROM statProperty "), QStringLiteral("攻击属性 like '%幽灵%'")}));
    // A type without a row is an empty optional and not an error, which is why lastError is still
    // empty at the end.
    EXPECT_FALSE(chart.row(QStringLiteral("妖精")).has_value());
    // Put into the filter seen above, an empty type would give like '%%', which matches every row
    // with a text in that column.
    EXPECT_FALSE(chart.row(QString()).has_value()) << "an empty type must not take the first row";
    EXPECT_TRUE(chart.lastError().isEmpty());
}

// Read once, the stored chart gives every row the database chart gives,
// found the same way (the first 攻击属性 containing the type), without a query.
TEST(StoredTypeChart, ReadOnceGivesTheRowsOfTheDatabaseWithoutAQuery) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    QStringList log;
    setStatementObserver([&log](const QString& s) { log << s; });
    StoredTypeChart stored;
    QString error;
    ASSERT_TRUE(stored.read(db, &error)) << error.toStdString();
    // One statement without a filter: the whole table comes in at once, and the choice of the row
    // is made in memory later.
    EXPECT_EQ(log, QStringList{QStringLiteral("SELECT * FROM statProperty ")});
    log.clear();
    QStringList types(kTypeNames.begin(), kTypeNames.end());
    // Besides the full names these are a part of a name (火), a type without a row (妖精) and a null
    // string, where the two charts could most easily differ.
    types << QStringLiteral("无") << QStringLiteral("火") << QStringLiteral("妖精") << QString();
    QList<std::optional<ChartRow>> rows;
    // The second round shows that a repeated lookup gives the same row and still sends no query.
    // The results of both rounds follow each other in rows, so entry i belongs to types[i %
    // types.size()].
    for (int round = 0; round < 2; ++round)
        for (const QString& type : types)
            rows << stored.row(type);
    setStatementObserver(nullptr);
    EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();

    // Created and used only after the log was checked, because this chart sends a query for each
    // row.
    DatabaseTypeChart fromDatabase(db);
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], fromDatabase.row(types[i % types.size()])) << types[i % types.size()].toStdString();
    EXPECT_EQ(rows[types.indexOf(QStringLiteral("火"))], fromDatabase.row(QStringLiteral("火焰")));
    EXPECT_TRUE(stored.lastError().isEmpty());
}

TEST(DatabaseTypeChart, CalculationsOnTheRealChart) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    DatabaseTypeChart chart(db);

    DamageInput in = plainInput();
    in.move.moveType = QStringLiteral("火焰");
    in.def.type1 = QStringLiteral("草");
    in.def.type2 = QStringLiteral("无");
    Calculation c = calculate(in, chart);
    // The lower end is the upper one times 217/255: 408 * 217 / 255 = 347.2, rounded down to 347.
    EXPECT_EQ(c.result().damageMin, 347);
    EXPECT_EQ(c.result().damageMax, 408);

    // 地面 against 钢+飞行: 2 * 0, lifted to 1 by 重力.
    in.move.moveType = QStringLiteral("地面");
    in.def.type1 = QStringLiteral("钢");
    in.def.type2 = QStringLiteral("飞行");
    EXPECT_EQ(calculate(in, chart).result().typeRate, 0);
    // Only this flag differs from the calculation before it, so the change of the rate from 0 to 1
    // comes from it alone.
    in.chkDefStatus7 = true;
    EXPECT_EQ(calculate(in, chart).result().typeRate, 1);

    // 觉醒力量 of all-31 is 邪恶: 0.5 against 格斗+邪恶 squared.
    in = plainInput();
    in.move.moveName = QStringLiteral("觉醒力量");
    in.move.movePower = 9999;
    in.def.type1 = QStringLiteral("格斗");
    in.def.type2 = QStringLiteral("邪恶");
    c = calculate(in, chart);
    // The type used is read from the result, since this move's type is worked out in the
    // calculation.
    EXPECT_EQ(c.result().calcType, QStringLiteral("邪恶"));
    EXPECT_EQ(c.result().typeRate, 0.25);
}

// A database whose statProperty lacks the 冰 row and holds text in one cell.
class BrokenChartDatabase : public ::testing::Test {
protected:
    // Copies the game database without statProperty, builds a faulty table of that name through a
    // connection of its own, and only then points GameDatabase at the folder, so that the tests
    // open the finished file.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        test::copyGameDatabase(dir.path(), {QStringLiteral("DROP TABLE statProperty")});
        {
            // The connection and the query live in this inner block because Qt wants both gone
            // before removeDatabase is called for their name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("broken-chart"));
            db.setDatabaseName(dir.filePath(QStringLiteral("tsDATA.db")));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            QStringList columns = {QStringLiteral("攻击属性 TEXT")};
            for (const QString& t : kTypeNames)
                columns << t + QStringLiteral(" REAL");
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE statProperty (%1)").arg(columns.join(u','))));
            // Only these two attacking types get a row, so a lookup of 冰 finds none.
            for (const char16_t* attacking : {u"普通", u"水"}) {
                q.prepare(QStringLiteral("INSERT INTO statProperty VALUES (?%1)").arg(QStringLiteral(", ?").repeated(17)));
                q.addBindValue(QString::fromUtf16(attacking));
                // SQLite keeps text that is no number as text even in a REAL column, so the 火焰
                // cell of both rows really holds 两倍.
                for (const QString& t : kTypeNames)
                    q.addBindValue(t == u"火焰" ? QVariant(QStringLiteral("两倍")) : QVariant(1.0));
                ASSERT_TRUE(q.exec());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("broken-chart"));
        GameDatabase::setDatabaseFolder(dir.path());
    }
    // The folder is set by a static function and would otherwise still point later tests at this
    // directory, which QTemporaryDir removes with the fixture.
    void TearDown() override { GameDatabase::setDatabaseFolder(QString()); }
    static void checkMissingData(TypeChart& chart);
    QTemporaryDir dir;
};

// Takes the base class, so both kinds of chart go through the same checks.
void BrokenChartDatabase::checkMissingData(TypeChart& chart) {
    const auto water = chart.row(QStringLiteral("水"));
    ASSERT_TRUE(water.has_value());
    EXPECT_TRUE(std::isnan((*water)[9])) << "火焰 holds no number";
    // The neighbouring cell keeps its value: one bad cell does not spoil the row.
    EXPECT_EQ((*water)[10], 1);

    DamageInput in = plainInput();  // defender 水
    in.move.moveName = QStringLiteral("冰球");
    in.move.moveType = QStringLiteral("冰");
    in.move.movePower = 30;
    Calculation c = calculate(in, chart);
    EXPECT_FALSE(c.outcome.result.has_value());
    EXPECT_EQ(c.outcome.remark, QStringLiteral("数据库中缺少属性「冰」的克制数据。"));
    // 冰球 is a move that counts its uses; a refused calculation must not count as one.
    EXPECT_EQ(c.moveAfter.moveCounter, 0);

    in.move.moveType = QStringLiteral("水");
    EXPECT_TRUE(calculate(in, chart).outcome.result.has_value()) << "the 火焰 cell is not needed against 水";
    in.def.type2 = QStringLiteral("火焰");
    c = calculate(in, chart);
    // The remark names the attacking type whose row is incomplete, not 火焰, the defending type of
    // the bad cell.
    EXPECT_EQ(c.outcome.remark, QStringLiteral("数据库中缺少属性「水」的克制数据。"));
    EXPECT_EQ(c.moveAfter.moveCounter, 0);
}

// Both charts alike: read anew on every call, or once.
TEST_F(BrokenChartDatabase, MissingDataRefusesWithARemark) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    DatabaseTypeChart fromDatabase(db);
    StoredTypeChart stored;
    ASSERT_TRUE(stored.read(db, nullptr));
    for (TypeChart* chart : std::initializer_list<TypeChart*>{&fromDatabase, &stored})
        checkMissingData(*chart);
}

// The table cannot be read at the calculation (here: it went away after the
// window opened the file).
TEST(DatabaseTypeChart, AMissingTableIsAnErrorNamingTheFile) {
    const test::GameDatabaseCopy copy;
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    // Dropped after open(), so the failure arises when the row is read and not when the file is
    // opened.
    test::changeDatabase(copy.path(), {QStringLiteral("DROP TABLE statProperty")});
    DatabaseTypeChart chart(db);
    const Calculation c = calculate(plainInput(), chart);
    EXPECT_FALSE(c.outcome.result.has_value());
    EXPECT_TRUE(c.outcome.remark.contains(db.filePath())) << c.outcome.remark.toStdString();
    EXPECT_TRUE(c.outcome.remark.contains(QStringLiteral("statProperty"))) << c.outcome.remark.toStdString();
}

// A run of calculations asks the store once per attacking type, a missing row
// included, and keeps the reason the store gave.
TEST(MemoizedTypeChart, AsksTheStoreOncePerType) {
    // Gives 2 in every cell, nothing for 龙, and the same error text at any time, so the test can
    // tell whether the memoizing chart keeps the reason with the type that failed.
    class Store : public TypeChart {
    public:
        std::optional<ChartRow> row(const QString& type) override {
            ++reads;
            if (type == u"龙")
                return std::nullopt;
            ChartRow cells;
            cells.fill(2.0);
            return cells;
        }
        QString lastError() const override { return QStringLiteral("store failed"); }
        int reads = 0;
    } store;
    MemoizedTypeChart chart(store);
    for (int i = 0; i < 3; ++i) {
        const auto fire = chart.row(QStringLiteral("火焰"));
        ASSERT_TRUE(fire);
        EXPECT_EQ((*fire)[0], 2.0);
        // Must be empty although the store's own lastError never is: the error belongs to the last
        // row asked for, not to the store as a whole.
        EXPECT_TRUE(chart.lastError().isEmpty());
        EXPECT_FALSE(chart.row(QStringLiteral("龙")));
        EXPECT_EQ(chart.lastError(), QStringLiteral("store failed"));
    }
    // Six calls for two types reach the store twice; the miss for 龙 is remembered like a row.
    EXPECT_EQ(store.reads, 2);
}

}  // namespace

