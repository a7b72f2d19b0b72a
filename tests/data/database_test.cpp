/*
 * Opens the game database in many states and checks what reading it gives. The usual path runs
 * from GameDatabase::open() through a query in a Slot to a RecordSet, which is walked or searched
 * and then read by column name; StoredTable is held to the same answers from memory. The first
 * tests use the built database and compare it with the TSV files, while the later ones point the
 * database folder at temporary copies that are altered, cut short or locked. The database folder
 * and the statement observer are shared by the whole process, so a test that sets one has to set
 * it back.
 */
#include "data/database.h"
#include "data/katakana.h"
#include "data/statements.h"
#include "data/storedtable.h"
#include "support/gamedb.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace ts;

namespace {

// open() refuses a file that lacks one of these, and the test of the file without tables looks for
// each name in the message. statItem stays out because a database without it must still open.
const QStringList kTables = {QStringLiteral("statCommonEffort"), QStringLiteral("statHiddenPower"),
                             QStringLiteral("statIndividualNational"), QStringLiteral("statIndividualNew"),
                             QStringLiteral("statPersonality"), QStringLiteral("statProperty"),
                             QStringLiteral("statRaceBattle"), QStringLiteral("statRaceNational"),
                             QStringLiteral("statTSSkill"), QStringLiteral("statTSSkillPowerful")};
// The tables the build makes: the ten, and the held items, which only the
// damage calculator reads.
const QStringList kBuiltTables = kTables + QStringList{QStringLiteral("statItem")};

// Gives the lines of a TSV file as lists of raw cells, the header line first. Cells are not
// converted, so a Null is still the two characters \N here. A file that cannot be opened fails the
// test but still returns an empty list, which the caller has to check before it takes the header.
QList<QStringList> readTsv(const QString& table) {
    QFile file(QStringLiteral(TS_GAMEDATA_DIR "/") + table + QStringLiteral(".tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << table.toStdString();
    QList<QStringList> rows;
    // The newline at the end of a file leaves an empty last piece after the split; skipping it
    // keeps that piece from counting as a row.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (!line.isEmpty())
            rows << line.split(u'\t');
    return rows;
}

// Qt loads its SQL drivers as plugins at run time, so a missing one does not stop the build. This
// test names the cause, where the tests that open a database would merely fail to open it.
TEST(GameDatabase, SqliteDriverIsInstalled) {
    ASSERT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        << "the Qt SQLite driver is missing: install libqt6sql6-sqlite";
}

// The built database holds every table with exactly the rows of its TSV file,
// in file order, Nulls as Null and numbers as numbers.
TEST(GameDatabase, HoldsTheTablesOfTheGameData) {
    GameDatabase db;
    QString error;
    ASSERT_TRUE(db.open(&error)) << error.toStdString();
    for (const QString& table : kBuiltTables) {
        const QList<QStringList> tsv = readTsv(table);
        ASSERT_FALSE(tsv.isEmpty());
        const QStringList& header = tsv.first();
        RecordSet& rs = db.query(Slot::Main, sql::selectAll(table));
        ASSERT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
        // Index 0 of tsv is the header, so the data starts at 1. With a header and three rows
        // tsv.size() is 4; the loop visits 1, 2 and 3 and leaves row at 4, which is what the count
        // after the loop compares.
        qsizetype row = 1;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
            // Must stop the test before tsv[row] is read below, since a table with surplus rows
            // would index past the end of the list.
            ASSERT_LT(row, tsv.size()) << table.toStdString() << " has more rows than its file";
            for (qsizetype c = 0; c < header.size(); ++c) {
                const QVariant value = rs.field(header[c]);
                const QString& expected = tsv[row][c];
                // The marker is compared as text and the cell is then left, because a Null turned
                // into text is empty and would not equal \N in the comparison below.
                if (expected == QLatin1String("\\N")) {
                    EXPECT_TRUE(value.isNull()) << table.toStdString() << " row " << row;
                    continue;
                }
                // Numbers are compared through the text QVariant makes of them, so the file has to
                // write them in the same short form: a real 1 becomes "1", not "1.0".
                EXPECT_EQ(value.toString(), expected) << table.toStdString() << " row " << row << " "
                                                      << header[c].toStdString();
                // The text comparison cannot tell the number 40 from the string "40". So when the
                // whole cell parses as a number, the value must also not have arrived as a string;
                // a column stored as text by mistake fails here.
                bool isNumber = false;
                expected.toDouble(&isNumber);
                if (isNumber) {
                    EXPECT_NE(value.typeId(), QMetaType::QString) << table.toStdString() << " " << header[c].toStdString();
                }
            }
        }
        EXPECT_EQ(row, tsv.size()) << table.toStdString();
    }
}

// Compares with exact equality on purpose: 1.1 has no exact binary form, and a value that had
// passed through a float on its way would differ from the literal in its later digits.
TEST(GameDatabase, RealValuesArriveAsTheNearestDoubles) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    RecordSet& rs = db.query(Slot::Main, sql::selectAll(QStringLiteral("statPersonality")));
    // find() moves the record set to the first matching row and leaves it at eof() when there is
    // none, so eof() is checked before any value is read.
    rs.find(LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("孤僻")));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.number(QStringLiteral("攻击")), 1.1);
    EXPECT_EQ(rs.number(QStringLiteral("防御")), 0.9);
    EXPECT_EQ(rs.number(QStringLiteral("速度")), 1.0);
}

TEST(GameDatabase, ColumnNamesMatchWithoutRegardToCase) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    RecordSet& rs = db.query(Slot::Main, sql::selectAll(QStringLiteral("statIndividualNational")));
    // No moveFirst() is needed here: a fresh query already stands on its first row.
    EXPECT_EQ(rs.field(QStringLiteral("Id")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("ID")).toInt(), 1);
}

TEST(GameDatabase, FilterAndFindKeepStoredOrder) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    // "where ID like '%10%'" matches 10 and 100..109; the row with ID 10 comes first.
    RecordSet& ids = db.query(Slot::Filter, sql::selectAll(QStringLiteral("statIndividualNational")) +
                                                sql::whereContains(QStringLiteral("ID"), QStringLiteral("10")));
    EXPECT_EQ(ids.field(QStringLiteral("ID")).toInt(), 10);
    ids.moveNext();
    EXPECT_EQ(ids.field(QStringLiteral("ID")).toInt(), 100);

    RecordSet& moves = db.query(Slot::Main, sql::selectAll(QStringLiteral("statTSSkill")));
    moves.find(LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("拳")));
    const QString first = moves.text(QStringLiteral("中文招名"));
    // The set already stands on a match. A search that went on from the row after it would reach
    // the next move with 拳 in its text and give another name.
    moves.find(LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("拳")));
    EXPECT_EQ(moves.text(QStringLiteral("中文招名")), first) << "find starts at the first row";
}

// A table held in memory gives every value as the result set gives it: its
// kind, its nullness and the value itself, and finds the same first row.
TEST(GameDatabase, AStoredTableGivesWhatTheResultSetGives) {
    // Reads each table both ways and compares cell by cell, then compares the two kinds of find().
    // The stored table is read through Slot::Main and the result set uses Slot::Filter, so neither
    // takes the other's slot.
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    for (const QString& table : kBuiltTables) {
        StoredTable stored;
        QString error;
        ASSERT_TRUE(stored.read(db, Slot::Main, table, &error)) << error.toStdString();
        RecordSet& rs = db.query(Slot::Filter, sql::selectAll(table));
        qsizetype row = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row)
            for (const QString& column : rs.columnNames()) {
                const QVariant expected = rs.field(column);
                const QVariant actual = stored.field(row, column);
                // The type is compared first because QVariant's == converts between numeric types:
                // an integer 1 and a real 1.0 would pass as equal values.
                ASSERT_EQ(actual.metaType(), expected.metaType()) << qPrintable(table + u' ' + column);
                ASSERT_EQ(actual.isNull(), expected.isNull()) << qPrintable(table + u' ' + column);
                ASSERT_EQ(actual, expected) << qPrintable(table + u' ' + column);
            }
        // After the loop row equals the number of rows, which makes it the first index past the
        // end for the check that follows. Such an index and an unknown column both give a Null
        // value.
        EXPECT_EQ(stored.rowCount(), row) << qPrintable(table);
        EXPECT_TRUE(stored.field(row, rs.columnNames().value(0)).isNull()) << "past the last row";
        EXPECT_TRUE(stored.field(0, QStringLiteral("没有的列")).isNull());
    }

    StoredTable moves;
    ASSERT_TRUE(moves.read(db, Slot::Main, QStringLiteral("statTSSkill"), nullptr));
    RecordSet& rs = db.query(Slot::Filter, sql::selectAll(QStringLiteral("statTSSkill")));
    const QList<LikeCriterion> criteria = {
        LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("拳")),
        LikeCriterion::containing(QStringLiteral("英文招名"), QStringLiteral("PUNCH")),  // without regard to case
        LikeCriterion::equalTo(QStringLiteral("中文招名"), QStringLiteral("逆鳞")),
        LikeCriterion::containing(QStringLiteral("威力"), QStringLiteral("12")),  // a number, as its text
    };
    // The two searches report differently: RecordSet::find() moves its own position, while
    // StoredTable::find() returns a row index and keeps no position. So the rows are compared by
    // their 链接字符串.
    for (const LikeCriterion& criterion : criteria) {
        rs.moveFirst();
        rs.find(criterion);
        ASSERT_FALSE(rs.eof()) << qPrintable(criterion.criterionText());
        const qsizetype found = moves.find(criterion);
        EXPECT_EQ(moves.text(found, QStringLiteral("链接字符串")), rs.text(QStringLiteral("链接字符串")))
            << qPrintable(criterion.criterionText());
    }
    // -1 stands both for no matching row and for a column the table does not have, so a caller
    // cannot tell the two apart by the index.
    EXPECT_EQ(moves.find(LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("没有的招式"))), -1);
    EXPECT_EQ(moves.find(LikeCriterion::containing(QStringLiteral("没有的列"), QStringLiteral("拳"))), -1);
}

// No matching row is a valid answer and not a failure: the set is open and its error text is
// empty. eof() and bof() are both true, a field reads as Null, and a find() on the empty set stays
// at eof().
TEST(GameDatabase, AFilterWithoutRowsGivesAnEmptyResult) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    RecordSet& rs = db.query(Slot::Filter, sql::selectAll(QStringLiteral("statRaceNational")) +
                                               sql::whereContains(QStringLiteral("属性"), QStringLiteral("不存在")));
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.lastError().isEmpty());
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.displayStrings().isEmpty());
    EXPECT_TRUE(rs.field(QStringLiteral("链接字符串")).isNull());
    rs.find(LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("No.")));
    EXPECT_TRUE(rs.eof());
}

TEST(GameDatabase, LookupByEqualityAndByExactName) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    // displayStrings() gives one text per row, so its size counts the rows. The list is held in a
    // variable of its own, which lets the next query take the same slot. The 32 below is a count
    // in the game data and has to change with it.
    QStringList variable = db.query(Slot::Filter, sql::selectAll(QStringLiteral("statTSSkillPowerful")) +
                                                      sql::whereEquals(QStringLiteral("威力"), 9999))
                               .displayStrings();
    EXPECT_EQ(variable.size(), 32);
    RecordSet& rs = db.query(Slot::Filter, sql::selectAll(QStringLiteral("statRaceBattle")) +
                                               sql::whereNameIs(QStringLiteral("鬼蝉")));
    EXPECT_EQ(rs.text(QStringLiteral("链接字符串")), QStringLiteral("No.292 鬼蝉  ヌケニン  虫+鬼"));
}

// The typed text is handed over twice, plain and through Jencode, together with a number; the
// texts here that are no number pass -1 or 0. The statement and its bindings stay separate up to
// query(), so typed text does not become part of the SQL.
TEST(GameDatabase, SearchesMatchTypedTextLiterally) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    const QString base = sql::selectAll(QStringLiteral("statRaceNational"));
    // Pasted into a pattern, % would match every row and _ every name with at least one character,
    // while an apostrophe would end the literal. Taken literally none of them occurs in the
    // searched columns, so each search must be empty without an error. The name search after the
    // loop also shows that the table is still there.
    for (const QString& text : {QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("_"),
                                QStringLiteral("' OR 1=1 --"), QStringLiteral("%'; DROP TABLE statRaceNational; --")}) {
        const sql::BoundStatement s = sql::creatureSearch(base, text, Jencode(text), -1);
        RecordSet& rs = db.query(Slot::Filter, s.statement, s.bindings);
        EXPECT_TRUE(rs.lastError().isEmpty()) << text.toStdString();
        EXPECT_TRUE(rs.displayStrings().isEmpty()) << text.toStdString();
    }
    const sql::BoundStatement byName = sql::creatureSearch(base, QStringLiteral("妙蛙"), Jencode(QStringLiteral("妙蛙")), 0);
    EXPECT_EQ(db.query(Slot::Filter, byName.statement, byName.bindings).displayStrings().size(), 3);
    const sql::BoundStatement byKana =
        sql::creatureSearch(base, QStringLiteral("フシギ"), Jencode(QStringLiteral("フシギ")), 0);
    EXPECT_EQ(db.query(Slot::Filter, byKana.statement, byKana.bindings).displayStrings().size(), 3);
    // Digits are matched as a number: 25 gives No.025 alone, where a match on the text would also
    // bring in No.125 or No.225.
    const sql::BoundStatement byNumber = sql::creatureSearch(base, QStringLiteral("25"), QStringLiteral("25"), 25);
    const QStringList hits = db.query(Slot::Filter, byNumber.statement, byNumber.bindings).displayStrings();
    ASSERT_EQ(hits.size(), 1);
    EXPECT_TRUE(hits.first().startsWith(QStringLiteral("No.025 ")));

    // The capitals find "Karate Chop", so the English name is matched without regard to case.
    const sql::BoundStatement english = sql::moveSearch(sql::selectAll(QStringLiteral("statTSSkill")), QStringLiteral("KARATE"));
    EXPECT_EQ(db.query(Slot::Filter, english.statement, english.bindings).displayStrings(),
              QStringList{QStringLiteral("空手劈  からてチョップ  Karate Chop")});
}

// Pins the texts to the character. The SELECT texts end in a space so that a where clause can be
// appended directly, and an apostrophe inside a value is doubled: a'b becomes '%a''b%'.
TEST(Statements, ExactTexts) {
    EXPECT_EQ(sql::selectAll(QStringLiteral("statRaceNational")), QStringLiteral("SELECT * FROM statRaceNational "));
    EXPECT_EQ(sql::selectDisplayStrings(QStringLiteral("statTSSkillPowerful")),
              QStringLiteral("SELECT 链接字符串 FROM statTSSkillPowerful "));
    EXPECT_EQ(sql::selectAll(QStringLiteral("statRaceBattle")) + sql::whereContains(QStringLiteral("属性"), QStringLiteral("飞行")),
              QStringLiteral("SELECT * FROM statRaceBattle where 属性 like '%飞行%'"));
    EXPECT_EQ(sql::selectAll(QStringLiteral("statTSSkill")) + sql::whereEquals(QStringLiteral("威力"), 150),
              QStringLiteral("SELECT * FROM statTSSkill WHERE 威力 = 150"));
    EXPECT_EQ(sql::selectAll(QStringLiteral("statRaceNational")) + sql::whereNameIs(QStringLiteral("大葱'鸭")),
              QStringLiteral("SELECT * FROM statRaceNational where 中文姓名  like '大葱''鸭'"));
    EXPECT_EQ(LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("a'b")).criterionText(),
              QStringLiteral("链接字符串 like '%a''b%'"));
    EXPECT_EQ(LikeCriterion::equalTo(QStringLiteral("攻击属性"), QStringLiteral("水")).criterionText(),
              QStringLiteral("攻击属性 like '水'"));
}

// The expected log has just two lines although open() runs while the observer is set, so opening
// must log nothing of its own. A query logs its statement and find() logs its criterion, in the
// order they are called.
TEST(Statements, TheLogSeesEveryStatementAndCriterion) {
    QStringList log;
    setStatementObserver([&log](const QString& s) { log << s; });
    {
        GameDatabase db;
        ASSERT_TRUE(db.open(nullptr));
        db.query(Slot::Main, QStringLiteral("SELECT * FROM statPersonality "))
            .find(LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("孤僻")));
    }
    // The observer holds a reference to the local log, so it has to be removed before the test
    // returns.
    setStatementObserver(nullptr);
    EXPECT_EQ(log, (QStringList{QStringLiteral("SELECT * FROM statPersonality "),
                                QStringLiteral("链接字符串 like '%孤僻%'")}));
}

// The game database with a creature table of our own, for what the game data
// does not hold.
class FixtureDatabase : public ::testing::Test {
protected:
    // Replaces one table in a copy of the game database. The new table has five columns, and
    // open() still accepts the file because it asks for tables; columns are asked for separately,
    // through hasColumns().
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The values are pasted between SQL quotes, so an apostrophe has to be doubled here:
        // Farfetch''d is stored as Farfetch'd. The last column, 特性2, is Null in every row.
        const QString insert = QStringLiteral("INSERT INTO statRaceNational VALUES ('%1', %2, '%3', '%4', NULL)");
        test::copyGameDatabase(
            dir.path(),
            {QStringLiteral("DROP TABLE statRaceNational"),
             QStringLiteral("CREATE TABLE statRaceNational (链接字符串 TEXT, MXID INTEGER, 中文姓名 TEXT, 日文姓名 TEXT, 特性2 TEXT)"),
             insert.arg(QStringLiteral("No.083 Farfetch''d  カモネギ  普+飞"), QStringLiteral("83"),
                        QStringLiteral("Farfetch''d"), QStringLiteral("カモネJn**;")),
             insert.arg(QStringLiteral("No.100 50%_off  ビリリ  电"), QStringLiteral("100"), QStringLiteral("50%_off"),
                        QStringLiteral("Jn@*#;リリ")),
             insert.arg(QStringLiteral("No.101 50 off  マル  电"), QStringLiteral("101"), QStringLiteral("50 off"),
                        QStringLiteral("マル"))});
        GameDatabase::setDatabaseFolder(dir.path());
    }
    // Runs before dir is destroyed and its folder deleted; otherwise later tests in the same
    // process would look for the database in a folder that no longer exists.
    void TearDown() override { GameDatabase::setDatabaseFolder(QString()); }
    QTemporaryDir dir;
};

TEST_F(FixtureDatabase, AnEntryWithAnApostropheIsFoundAgain) {
    QStringList log;
    setStatementObserver([&log](const QString& s) { log << s; });
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    RecordSet& rs = db.query(Slot::Main, sql::selectAll(QStringLiteral("statRaceNational")));
    rs.moveFirst();
    // Moves off the first row, which is the one searched for: find() must go back to the start to
    // reach No.083.
    rs.moveNext();
    rs.find(LikeCriterion::containing(QStringLiteral("链接字符串"), QStringLiteral("No.083 Farfetch'd  カモネギ  普+飞")));
    // Removed before the next ASSERT, because a failing ASSERT leaves the test at once and the
    // observer would keep its reference to the dead log.
    setStatementObserver(nullptr);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(QStringLiteral("中文姓名")), QStringLiteral("Farfetch'd"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("特性2")));
    EXPECT_EQ(log.last(), QStringLiteral("链接字符串 like '%No.083 Farfetch''d  カモネギ  普+飞%'"));

    RecordSet& swap = db.query(Slot::Filter, sql::selectAll(QStringLiteral("statRaceNational")) +
                                                 sql::whereNameIs(QStringLiteral("Farfetch'd")));
    EXPECT_EQ(swap.displayStrings().size(), 1);
}

TEST_F(FixtureDatabase, PercentAndUnderscoreInASearchMatchThemselves) {
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    const QString base = sql::selectAll(QStringLiteral("statRaceNational"));
    auto search = [&](const QString& text) {
        const sql::BoundStatement s = sql::creatureSearch(base, text, Jencode(text), -1);
        return db.query(Slot::Filter, s.statement, s.bindings).displayStrings();
    };
    // As wildcards, 50%_ would match "50 off" as well as "50%_off"; taken literally it finds
    // No.100 alone.
    EXPECT_EQ(search(QStringLiteral("50%_")), QStringList{QStringLiteral("No.100 50%_off  ビリリ  电")});
    // With _ as a wildcard this would find No.101, "50 off", whose space it would stand for.
    EXPECT_EQ(search(QStringLiteral("50_off")), QStringList());
    // The name has the apostrophe before the d, so d' finds nothing while h'd on the next line
    // does.
    EXPECT_EQ(search(QStringLiteral("d'")), QStringList());
    EXPECT_EQ(search(QStringLiteral("h'd")), QStringList{QStringLiteral("No.083 Farfetch'd  カモネギ  普+飞")});
    // The 日文姓名 of this row does not hold ビリ as typed; the search still finds it, having been given
    // the text in both forms.
    EXPECT_EQ(search(QStringLiteral("ビリ")), QStringList{QStringLiteral("No.100 50%_off  ビリリ  电")});
}

TEST(GameDatabase, AMissingFileGivesAMessageWithPathAndReason) {
    QTemporaryDir empty;
    const test::ScopedDatabaseFolder folder(empty.path());
    GameDatabase db;
    QString error;
    EXPECT_FALSE(db.open(&error));
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(error.contains(QDir(empty.path()).absoluteFilePath(QStringLiteral("tsDATA.db")))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("文件不存在"))) << error.toStdString();
    // SQLite by default creates a file that does not exist. One left behind here would make the
    // next start complain of missing tables instead of a missing file.
    EXPECT_FALSE(QFile::exists(empty.filePath(QStringLiteral("tsDATA.db")))) << "opening must not create the file";
    // Queries on a closed connection give empty results, never a crash.
    EXPECT_TRUE(db.query(Slot::Main, sql::selectAll(QStringLiteral("statRaceNational"))).displayStrings().isEmpty());
}

TEST(GameDatabase, AFileThatIsNoDatabaseGivesAMessage) {
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("tsDATA.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const test::ScopedDatabaseFolder folder(dir.path());
    GameDatabase db;
    QString error;
    // SQLite notices a bad file header at the first read, not when the connection is made, so
    // open() must itself have read from the file to refuse it here.
    EXPECT_FALSE(db.open(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("不是有效的数据库文件"))) << error.toStdString();
}

// A game database must be a SQLite file holding the ten tables.
TEST(GameDatabase, AFileWithoutTheTablesIsNoGameDatabase) {
    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("tsDATA.db")));
    // SQLite takes a file of zero bytes as a valid database with nothing in it. The message
    // therefore lists the missing tables, all ten of them, and does not call the file unreadable.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));  // zero bytes
    empty.close();
    const test::ScopedDatabaseFolder folder(dir.path());
    {
        GameDatabase db;
        QString error;
        EXPECT_FALSE(db.open(&error));
        EXPECT_FALSE(db.isOpen());
        EXPECT_TRUE(error.startsWith(QStringLiteral("不是有效的游戏数据库文件“") + db.filePath() + QStringLiteral("”")))
            << error.toStdString();
        for (const QString& table : kTables)
            EXPECT_TRUE(error.contains(table)) << error.toStdString();
    }
    // Puts a full copy in place of the empty file, with one table dropped. The message must then
    // name that table alone, which endsWith() checks from the colon to the full stop.
    test::copyGameDatabase(dir.path(), {QStringLiteral("DROP TABLE statHiddenPower")});
    {
        GameDatabase db;
        QString error;
        EXPECT_FALSE(db.open(&error));
        EXPECT_TRUE(error.endsWith(QStringLiteral("：缺少表 statHiddenPower。"))) << error.toStdString();
    }
}

// Each table a calculator reads must have the columns it reads.
TEST(GameDatabase, MissingColumnsAreNamedWithTheirTables) {
    const test::GameDatabaseCopy copy({QStringLiteral("ALTER TABLE statRaceNational DROP COLUMN HP种族"),
                                       QStringLiteral("ALTER TABLE statProperty DROP COLUMN 邪恶"),
                                       QStringLiteral("ALTER TABLE statProperty DROP COLUMN 龙")});
    {
        GameDatabase db;
        QString error;
        // Opening succeeds although columns are gone. Each calculator then asks for its own
        // columns, and the same file serves one and fails another: the first check passes, the
        // damage calculator lacks columns in both tables, and the coverage calculator only in
        // statProperty.
        ASSERT_TRUE(db.open(&error)) << error.toStdString();
        EXPECT_TRUE(db.hasColumns(ivCalculatorColumns(), &error));
        EXPECT_FALSE(db.hasColumns(damageCalculatorColumns(), &error));
        // The columns are named in an order of the program's own, not in the order they were
        // dropped: 邪恶 went first, yet 龙 is listed first.
        EXPECT_EQ(error, QStringLiteral("不是有效的游戏数据库文件“%1”：表 statRaceNational 缺少列 HP种族；"
                                        "表 statProperty 缺少列 龙、邪恶。")
                             .arg(db.filePath()))
            << error.toStdString();
        EXPECT_FALSE(db.hasColumns(coverageCalculatorColumns(), &error));
        EXPECT_TRUE(error.endsWith(QStringLiteral("：表 statProperty 缺少列 龙、邪恶。"))) << error.toStdString();
    }
}

// A database without the held items still opens, and serves the calculators
// that do not read them; the damage calculator asks for their columns.
TEST(GameDatabase, TheHeldItemsAreTheDamageCalculatorsOnly) {
    const test::GameDatabaseCopy copy({QStringLiteral("ALTER TABLE statItem DROP COLUMN 专属精灵")});
    {
        GameDatabase db;
        QString error;
        ASSERT_TRUE(db.open(&error)) << error.toStdString();
        EXPECT_FALSE(db.hasColumns(damageCalculatorColumns(), &error));
        EXPECT_TRUE(error.endsWith(QStringLiteral("：表 statItem 缺少列 专属精灵。"))) << error.toStdString();
    }
    // The first connection is closed with its block before the file is changed again. Now the
    // whole table is gone, and open() must still succeed.
    test::changeDatabase(copy.path(), {QStringLiteral("DROP TABLE statItem")});
    {
        GameDatabase db;
        QString error;
        ASSERT_TRUE(db.open(&error)) << error.toStdString();
        EXPECT_TRUE(db.hasColumns(ivCalculatorColumns(), &error)) << error.toStdString();
        EXPECT_TRUE(db.hasColumns(coverageCalculatorColumns(), &error)) << error.toStdString();
        EXPECT_FALSE(db.hasColumns(damageCalculatorColumns(), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("statItem"))) << error.toStdString();
    }
}

// A read that fails after the database was opened reaches the failure handler
// with the file and the reason, and never passes for a value.
TEST(GameDatabase, ReadsThatFailAfterOpeningAreReported) {
    const test::GameDatabaseCopy copy;
    {
        GameDatabase db;
        ASSERT_TRUE(db.open(nullptr));
        QStringList reported;
        // The handler is set after open(), which reports through its error argument instead; what
        // arrives here comes from reads.
        db.setFailureHandler([&reported](const QString& message) { reported << message; });

        RecordSet& moves = db.query(Slot::Main, sql::selectAll(QStringLiteral("statTSSkill")));
        // The number is NaN and not 0, since a 0 could pass for a real value in a calculation.
        EXPECT_TRUE(std::isnan(moves.number(QStringLiteral("威力值")))) << "a missing column is no number";
        EXPECT_TRUE(moves.field(QStringLiteral("威力值")).isNull());
        // failed() stays true for the whole result once one read has failed, even though other
        // columns still give their values. The second read of the missing column above adds no
        // second message.
        EXPECT_TRUE(moves.failed());
        EXPECT_EQ(moves.number(QStringLiteral("威力")), 40) << "the columns that exist still read";
        ASSERT_EQ(reported.size(), 1) << "one message per query";
        EXPECT_EQ(reported.first(), QStringLiteral("无法读取游戏数据库文件“%1”（缺少列 威力值）。").arg(db.filePath()));

        // The file cut short under the open connection.
        QFile file(copy.path());
        // Keeps the first 8192 bytes, too few for all the creatures, so the walk through the table
        // breaks off partway.
        ASSERT_TRUE(file.resize(8192));
        reported.clear();
        const QStringList rows = db.query(Slot::Main, sql::selectAll(QStringLiteral("statRaceNational"))).displayStrings();
        // The rows read before the break may still be returned, and 493 is the full count. A short
        // list looks like a good one, so only failed() or the handler shows that rows are missing.
        EXPECT_LT(rows.size(), 493);
        // The result was used up in the expression above; slot() reaches the last result of that
        // slot again.
        EXPECT_TRUE(db.slot(Slot::Main).failed());
        ASSERT_EQ(reported.size(), 1);
        EXPECT_EQ(reported.first(), QStringLiteral("无法读取游戏数据库文件“%1”（文件已损坏）。").arg(db.filePath()));
    }
}

// A table changed through another connection while the database is open (a
// column added, a column dropped): the next query reads the table as it is
// now, every column in its place.
TEST(GameDatabase, ATableChangedUnderTheConnectionReadsAsItIsNow) {
    const test::GameDatabaseCopy copy;
    GameDatabase db;
    ASSERT_TRUE(db.open(nullptr));
    QStringList reported;
    db.setFailureHandler([&reported](const QString& message) { reported << message; });
    const QString moves = sql::selectAll(QStringLiteral("statTSSkill"));
    EXPECT_EQ(db.query(Slot::Main, moves).number(QStringLiteral("威力")), 40);
    // A SELECT still in progress keeps a read lock on the file, which can hold up a change made
    // through another connection, so the result is closed first. The same is done before the
    // second change.
    db.slot(Slot::Main).close();

    test::changeDatabase(copy.path(), {QStringLiteral("ALTER TABLE statTSSkill ADD COLUMN 备注 TEXT DEFAULT '新'")});
    // Runs the same statement text as before. A column list remembered from the first run would
    // lack 备注, which the DEFAULT fills in for the rows that already existed.
    RecordSet& added = db.query(Slot::Main, moves);
    EXPECT_EQ(added.text(QStringLiteral("备注")), QStringLiteral("新"));
    EXPECT_EQ(added.number(QStringLiteral("威力")), 40);
    added.close();

    test::changeDatabase(copy.path(), {QStringLiteral("ALTER TABLE statTSSkill DROP COLUMN 威力")});
    RecordSet& dropped = db.query(Slot::Main, moves);
    // Dropping 威力 moves the columns after it one place forward, so reading 备注 by its former
    // position would miss it.
    EXPECT_EQ(dropped.text(QStringLiteral("备注")), QStringLiteral("新"));
    // The query itself succeeds without the column; the message comes when the missing column is
    // read, just below.
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(std::isnan(dropped.number(QStringLiteral("威力"))));
    EXPECT_EQ(reported, QStringList{QStringLiteral("无法读取游戏数据库文件“%1”（缺少列 威力）。").arg(db.filePath())});
}

// A file locked by another program: opening waits about a second (the lock
// here lasts four), then says the file is in use, not that it is invalid;
// a read after opening says the same.
TEST(GameDatabase, AFileInUseByAnotherProgramIsSaidToBeInUse) {
    const test::GameDatabaseCopy copy;
    {
        test::LockHolder lock(copy.path(), std::chrono::seconds(4));
        // The lock has to be held before open() starts, or opening could succeed first and the
        // test would show nothing.
        ASSERT_TRUE(lock.locked());
        GameDatabase db;
        QString error;
        EXPECT_FALSE(db.open(&error));
        EXPECT_EQ(error, QStringLiteral("无法打开游戏数据库文件“%1”（文件正被其他程序使用）。").arg(db.filePath()));
    }
    {
        GameDatabase db;
        // Opened before the lock is taken, so that the query is what meets it. The message then
        // says 无法读取 (cannot read) where the one above says 无法打开 (cannot open), with the same
        // reason.
        ASSERT_TRUE(db.open(nullptr));
        QStringList reported;
        db.setFailureHandler([&reported](const QString& message) { reported << message; });
        test::LockHolder lock(copy.path(), std::chrono::seconds(4));
        ASSERT_TRUE(lock.locked());
        EXPECT_TRUE(db.query(Slot::Main, sql::selectAll(QStringLiteral("statPersonality"))).displayStrings().isEmpty());
        EXPECT_EQ(reported, QStringList{QStringLiteral("无法读取游戏数据库文件“%1”（文件正被其他程序使用）。")
                                            .arg(db.filePath())});
    }
}

}  // namespace
