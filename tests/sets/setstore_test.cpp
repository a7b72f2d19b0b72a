// The user's database of saved sets, on temporary folders.

#include "sets/savedset.h"
#include "sets/setstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "support/gamedb.h"
#include "support/qtprint.h"
#include "support/smalldisk.h"

using namespace ts;
using ts::test::SmallDisk;
using ts::test::changeDatabase;

namespace {

// The six IV texts all differ, so a mix-up of their columns shows in a comparison. The item is not
// set here and keeps its default, which ItemsRoundTripAndAnOlderFileTakesTheStepToThem expects to
// read back as kNoItem.
SideSetup setupOf(const QString& creature, int ability, const QString& nature, const QString& level) {
    SideSetup setup;
    setup.creature = creature;
    setup.abilityOption = ability;
    setup.nature = nature;
    setup.level = level;
    setup.iv = {QStringLiteral("31"), QStringLiteral("30"), QStringLiteral("29"),
                QStringLiteral("28"), QStringLiteral("27"), QStringLiteral("26")};
    setup.ev = {QStringLiteral("4"), QStringLiteral("252"), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("252")};
    return setup;
}

// The two samples cover both ability options, and a setup with and without a nature. The null
// nature of kSeed may come back from the database as an empty text: QString compares the two as
// equal.
const SideSetup kShark = setupOf(QStringLiteral("No.445 烈咬陆鲨  ガブリアス  龙+地"), 2,
                                 QStringLiteral("固执 いじっぱり ADAMANT +物攻-特攻"), QStringLiteral("50"));
const SideSetup kSeed = setupOf(QStringLiteral("No.001 妙蛙种子  フシギダネ  草+毒"), 1, QString(),
                                QStringLiteral("5"));

// Each test gets a fixture, and so a temporary folder, of its own. The store's folder lies two
// levels below it and does not exist at first, so the store has to make both levels when it first
// writes.
class Store : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath(QStringLiteral("data/tessaro-calc")); }
    QString file() const { return QDir(folder()).filePath(SetStore::kFileName); }

    // Returns the names in the order the store lists them. A listing that fails is recorded as a
    // failure here, so in a passing test an empty result really means that there are no sets.
    QStringList names(SetStore& store) const {
        QList<SavedSet> sets;
        QString error;
        EXPECT_TRUE(store.list(&sets, &error)) << error.toStdString();
        QStringList out;
        for (const SavedSet& set : sets)
            out << set.name;
        return out;
    }
    // Saves without leave to replace, so a name already taken fails as well. The ASSERT leaves
    // this helper only; the test that called it goes on.
    void save(SetStore& store, const QString& name, const SideSetup& setup) const {
        QString error;
        ASSERT_EQ(store.save(name, setup, false, &error), SetStore::Result::Done) << error.toStdString();
    }
    // A file that cannot be opened gives the same empty result as an empty file.
    QByteArray bytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Makes the folders on the way and cuts an existing file to the new content. The file is
    // closed when the helper returns, so the content is complete for whoever opens it next.
    void writeFile(const QString& path, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // As a backup tool or a sync client puts a file in place: written beside
    // it, then renamed over it.
    void replaceByRename(const QByteArray& content) const {
        const QString next = file() + QStringLiteral(".n");
        writeFile(next, content);
        std::error_code error;
        // std::filesystem::rename() takes the place of an existing file, which QFile::rename()
        // refuses to do. The name then belongs to a new file, while a connection opened earlier
        // still holds the old one. The .n file is gone afterwards, so it does not appear in
        // listings of the folder.
        std::filesystem::rename(QFile::encodeName(next).toStdString(), QFile::encodeName(file()).toStdString(), error);
        ASSERT_FALSE(error) << error.message();
    }

    QTemporaryDir dir;
};

// A set keeps every text it was saved with, also through a reopening, and the
// file is made only by the first save.
TEST_F(Store, SavedSetSurvivesReopening) {
    // A second of room on both sides allows for a time kept in whole seconds: a save at 12:00:05.7
    // that reads back as 12:00:05 still lies after 12:00:04.7.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    {
        // The block ends the first store before the second one is made, so what find() returns
        // below comes from the disk and not from the store that saved it.
        SetStore store(folder());
        QString error;
        ASSERT_TRUE(store.open(&error)) << error.toStdString();
        EXPECT_TRUE(names(store).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(folder())) << "opening and listing create nothing";
        save(store, QStringLiteral("测试配置"), kShark);
    }
    SetStore store(folder());
    SavedSet set;
    QString error;
    ASSERT_EQ(store.find(QStringLiteral("测试配置"), &set, &error), SetStore::Result::Done) << error.toStdString();
    EXPECT_EQ(set.name, QStringLiteral("测试配置"));
    EXPECT_EQ(set.setup, kShark);
    EXPECT_GE(set.savedAt, before);
    EXPECT_LE(set.savedAt, QDateTime::currentDateTimeUtc().addSecs(1));
    // A name that is not there is Missing, an answer of its own apart from Failed, which stands
    // for a store that could not do its work.
    EXPECT_EQ(store.find(QStringLiteral("别的"), &set, &error), SetStore::Result::Missing);
}

// A file removed while the program runs is made again by the next save.
TEST_F(Store, SaveAfterTheFileWasRemovedMakesItAgain) {
    SetStore store(folder());
    save(store, QStringLiteral("甲"), kSeed);
    // On Linux a deleted file lives on for whoever has it open. A store that trusted its old
    // connection would still list 甲 here and would save 乙 into a file without a name; the reopened
    // store at the end would then find nothing.
    for (const QString& name : QDir(folder()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(QDir(folder()).filePath(name)));
    EXPECT_TRUE(names(store).isEmpty());
    save(store, QStringLiteral("乙"), kShark);
    SetStore reopened(folder());
    EXPECT_EQ(names(reopened), QStringList{QStringLiteral("乙")});
}

// Names come from the user: quotes and statement text are kept as typed.
TEST_F(Store, NamesAreDataNotStatements) {
    SetStore store(folder());
    // The % and _ are wildcards of LIKE. If names were looked up as patterns, % would match the
    // set saved just before it and the save would end in NameTaken.
    const QStringList odd = {QStringLiteral("a'); DROP TABLE sets;--"), QStringLiteral("%"), QStringLiteral("_'\"")};
    for (const QString& name : odd)
        save(store, name, kSeed);
    // Both lists are sorted because the order of such names is not the subject here.
    QStringList listed = names(store);
    listed.sort();
    QStringList expected = odd;
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(Store, ListIsInChineseOrderWithNumbersByValue) {
    SetStore store(folder());
    // Saved out of order on purpose of the check: the expected order is by pinyin (a, li, pei,
    // zhang), with 2 before 10. Plain code point order would give 张三, 李四, 配置10, 配置2, 阿飞 instead.
    for (const QString& name : {QStringLiteral("张三"), QStringLiteral("配置10"), QStringLiteral("阿飞"),
                                QStringLiteral("配置2"), QStringLiteral("李四")})
        save(store, name, kSeed);
    EXPECT_EQ(names(store), (QStringList{QStringLiteral("阿飞"), QStringLiteral("李四"), QStringLiteral("配置2"),
                                         QStringLiteral("配置10"), QStringLiteral("张三")}));
}

TEST_F(Store, ExistingNameIsReplacedOnlyWhenAsked) {
    SetStore store(folder());
    save(store, QStringLiteral("主力"), kSeed);
    QString error;
    // The blanks are trimmed before the name is compared, so this is the same name as 主力. The
    // refusal must leave the stored setup as it was, which the find() below checks.
    EXPECT_EQ(store.save(QStringLiteral(" 主力 "), kShark, false, &error), SetStore::Result::NameTaken);
    SavedSet set;
    ASSERT_EQ(store.find(QStringLiteral("主力"), &set, &error), SetStore::Result::Done);
    EXPECT_EQ(set.setup, kSeed);

    EXPECT_EQ(store.save(QStringLiteral("主力"), kShark, true, &error), SetStore::Result::Done);
    ASSERT_EQ(store.find(QStringLiteral("主力"), &set, &error), SetStore::Result::Done);
    EXPECT_EQ(set.setup, kShark);
    EXPECT_EQ(names(store), QStringList{QStringLiteral("主力")});
}

TEST_F(Store, DeleteRemovesOneSet) {
    SetStore store(folder());
    QString error;
    // Deleting from a store that has no file yet is Missing and not an error.
    EXPECT_EQ(store.remove(QStringLiteral("甲"), &error), SetStore::Result::Missing);
    EXPECT_FALSE(QFileInfo::exists(file())) << "a deletion makes no file";
    save(store, QStringLiteral("甲"), kSeed);
    save(store, QStringLiteral("乙"), kShark);
    EXPECT_EQ(store.remove(QStringLiteral("甲"), &error), SetStore::Result::Done);
    EXPECT_EQ(names(store), QStringList{QStringLiteral("乙")});
    EXPECT_EQ(store.remove(QStringLiteral("甲"), &error), SetStore::Result::Missing);
}

// Names are 1 to 30 characters after trimming; a set needs a creature and
// ability option 1 or 2. Nothing is written for a refused set.
TEST_F(Store, RefusesBadNamesAndSetups) {
    SetStore store(folder());
    SideSetup noCreature = kSeed;
    noCreature.creature.clear();
    SideSetup badAbility = kSeed;
    badAbility.abilityOption = 3;
    // Five refusals: no name, blanks alone, 31 characters, no creature, and an ability option out
    // of range. They are saved with leave to replace, so none of them can be turned down for a
    // name already taken.
    const struct {
        QString name;
        SideSetup setup;
    } refused[] = {
        {QString(), kSeed},
        {QStringLiteral("   "), kSeed},
        {QString(31, u'名'), kSeed},
        {QStringLiteral("好"), noCreature},
        {QStringLiteral("好"), badAbility},
    };
    for (const auto& r : refused) {
        QString error;
        EXPECT_EQ(store.save(r.name, r.setup, true, &error), SetStore::Result::Failed) << r.name.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(file()));

    // 30 characters, one of them outside the BMP, fit.
    const QString thirty = QString(29, u'名') + QString::fromUcs4(U"\U0001F409");
    // The dragon takes two UTF-16 units, so this name has a QString size of 31 but 30 characters;
    // a limit on size() would refuse it. The blanks around it do not count and are not stored.
    save(store, QStringLiteral("  ") + thirty + QStringLiteral(" "), kSeed);
    EXPECT_EQ(names(store), QStringList{thirty});
}

TEST(SetName, LengthIsCountedInCharactersAfterTrimming) {
    // Trimming takes blanks and tabs from the ends and leaves the blank inside the name alone.
    EXPECT_EQ(setName(QStringLiteral("  测试 配置\t")), QStringLiteral("测试 配置"));
    EXPECT_TRUE(setNameProblem(QStringLiteral(" a ")).isEmpty());
    // 32 characters as typed, 30 after trimming. An empty result means that the name is
    // acceptable; otherwise the result is the message for the user.
    EXPECT_TRUE(setNameProblem(QString(30, u'x') + QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(setNameProblem(QStringLiteral(" \t")), QStringLiteral("请输入配置名称。"));
    EXPECT_EQ(setNameProblem(QString(31, u'x')), QStringLiteral("配置名称最多30个字符。"));
}

TEST(SetName, ListTextShowsNameCreatureNatureAndLevel) {
    // Of the creature's text the part before the first double space is shown, and of the nature
    // its first word: "固执 いじっぱり ADAMANT +物攻-特攻" becomes 固执. An empty nature shows as 未选性格, as the
    // next check has it.
    EXPECT_EQ(setListText({QStringLiteral("测试配置"), kShark, {}}),
              QStringLiteral("测试配置 — No.445 烈咬陆鲨, 固执, Lv.50"));
    EXPECT_EQ(setListText({QStringLiteral("种子"), kSeed, {}}), QStringLiteral("种子 — No.001 妙蛙种子, 未选性格, Lv.5"));
}

// Two running copies of the program: each sees what the other committed.
TEST_F(Store, SecondCopySeesCommittedSets) {
    SetStore first(folder());
    SetStore second(folder());
    QString error;
    // Opening succeeds although there is no file, and the store must then notice the file that the
    // other one makes. From here on each listing has to read the disk again: a list kept in memory
    // would miss the other store's saves and deletions.
    ASSERT_TRUE(second.open(&error));  // before the file exists
    save(first, QStringLiteral("甲"), kSeed);
    EXPECT_EQ(names(second), QStringList{QStringLiteral("甲")});
    save(second, QStringLiteral("乙"), kShark);
    EXPECT_EQ(names(first), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(first.remove(QStringLiteral("乙"), &error), SetStore::Result::Done);
    EXPECT_EQ(names(second), QStringList{QStringLiteral("甲")});
}

// The file is an ordinary SQLite database with a rollback journal (reading
// needs no side file); the sqlite3 shell reads it. A file an earlier version
// left with a write-ahead log is turned back at its next opening.
TEST_F(Store, FileIsASqliteDatabaseWithARollbackJournal) {
    {
        SetStore store(folder());
        save(store, QStringLiteral("测试配置"), kShark);
    }
    // The journal mode WAL is recorded in the file itself, so it outlasts this connection and is
    // what the next store meets.
    changeDatabase(file(), {QStringLiteral("PRAGMA journal_mode = WAL")});
    {
        // Listing is enough to bring the file back to a rollback journal; no save is needed. The
        // check of the folder below then finds no -wal or -shm file beside the database.
        SetStore store(folder());
        EXPECT_EQ(names(store), QStringList{QStringLiteral("测试配置")});
    }
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{SetStore::kFileName});
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // The skip comes after the checks that do without the shell, so those still count where it is
    // not installed.
    if (shell.isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed";
    QProcess sqlite;
    sqlite.start(shell, {file(),
                         QStringLiteral("PRAGMA journal_mode; PRAGMA user_version; "
                                        "SELECT name, ability, level, ev5 FROM sets;")});
    ASSERT_TRUE(sqlite.waitForFinished(10000));
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    // One line for each statement: the journal mode, the schema version, then the row with its
    // columns joined by |. For kShark these are ability 2, level 50 and 252, the last of its six
    // EV texts.
    EXPECT_EQ(QString::fromUtf8(sqlite.readAllStandardOutput()), QStringLiteral("delete\n%1\n测试配置|2|50|252\n").arg(SetStore::kSchemaVersion));
}

// The file replaced by a rename while the store has it open (a backup tool, a
// sync client): a save lands in the new file, where the next start reads, and
// listing and deleting follow the file too.
TEST_F(Store, FileReplacedByARenameIsFollowed) {
    SetStore store(folder());
    save(store, QStringLiteral("甲"), kSeed);
    // With the rollback journal a committed database is whole in its one file, so its bytes can be
    // put back later as a working copy.
    const QByteArray onlyFirst = bytes(file());
    // The content stays the same and just the file behind the name changes, so a store cannot
    // notice this by comparing content. A save through the old connection would succeed and yet be
    // missing for the next start.
    replaceByRename(onlyFirst);
    save(store, QStringLiteral("乙"), kShark);
    {
        SetStore restarted(folder());
        EXPECT_EQ(names(restarted), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    }

    // Now the content goes back as well: 乙 was saved after this copy was taken, so the open store
    // must no longer list it.
    replaceByRename(onlyFirst);
    EXPECT_EQ(names(store), QStringList{QStringLiteral("甲")});
    // Again the same content in a new file, this time to see that a deletion reaches it; the
    // restarted store must find 甲 gone.
    replaceByRename(bytes(file()));
    QString error;
    EXPECT_EQ(store.remove(QStringLiteral("甲"), &error), SetStore::Result::Done) << error.toStdString();
    SetStore restarted(folder());
    EXPECT_TRUE(names(restarted).isEmpty());
}

// Two copies of the program saving at once (two stores, each in a thread of
// its own, as each copy has its own connection): every save of each is kept.
TEST_F(Store, TwoProgramsSavingAtOnceKeepEverySave) {
    constexpr int kEach = 100;
    auto saveMany = [this](const QString& prefix, int* done) {
        // The store is made inside the thread because a QSqlDatabase connection may be used only
        // by the thread that created it. Neither store finds a file at its start, so making the
        // file is part of the race.
        SetStore store(folder());
        for (int i = 0; i < kEach; ++i) {
            QString error;
            // The two prefixes give 200 different names, so NameTaken cannot occur. A database
            // locked by the other store has to be waited for: a save that gives up counts as a
            // failure here.
            if (store.save(prefix + QString::number(i), kSeed, false, &error) == SetStore::Result::Done)
                ++*done;
            else
                ADD_FAILURE() << error.toStdString();
        }
    };
    // Each thread counts in a variable of its own, and both are read after the joins, so no lock
    // is needed.
    int doneA = 0, doneB = 0;
    std::thread a(saveMany, QStringLiteral("甲"), &doneA);
    std::thread b(saveMany, QStringLiteral("乙"), &doneB);
    a.join();
    b.join();
    EXPECT_EQ(doneA + doneB, 2 * kEach);
    SetStore store(folder());
    EXPECT_EQ(names(store).size(), 2 * kEach);
}

// A set keeps its held item. A file of version 1 (before sets kept an item)
// is read as it is, each set holding "无", and left unchanged until the first
// save, which takes it to version 2 with its sets kept.
TEST_F(Store, ItemsRoundTripAndAnOlderFileTakesTheStepToThem) {
    SideSetup held = kShark;
    held.item = QStringLiteral("讲究头带  こだわりハチマキ  Choice Band");
    {
        SetStore store(folder());
        save(store, QStringLiteral("头带"), held);
        save(store, QStringLiteral("空手"), kSeed);
        SavedSet set;
        QString error;
        ASSERT_EQ(store.find(QStringLiteral("头带"), &set, &error), SetStore::Result::Done);
        EXPECT_EQ(set.setup, held);
        ASSERT_EQ(store.find(QStringLiteral("空手"), &set, &error), SetStore::Result::Done);
        EXPECT_EQ(set.setup.item, kNoItem);
    }

    ASSERT_TRUE(QDir(folder()).removeRecursively());
    QDir().mkpath(folder());
    // A version 1 file made by hand: its table has no column for an item, and its one row holds
    // the same values as kSeed. That is why the set read from it can be compared with kSeed below.
    changeDatabase(file(), {QStringLiteral("CREATE TABLE sets (name TEXT PRIMARY KEY NOT NULL, creature TEXT NOT NULL,"
                                           " ability INTEGER NOT NULL CHECK (ability IN (1, 2)), nature TEXT NOT NULL,"
                                           " level TEXT NOT NULL, iv0 TEXT NOT NULL, iv1 TEXT NOT NULL, iv2 TEXT NOT NULL,"
                                           " iv3 TEXT NOT NULL, iv4 TEXT NOT NULL, iv5 TEXT NOT NULL, ev0 TEXT NOT NULL,"
                                           " ev1 TEXT NOT NULL, ev2 TEXT NOT NULL, ev3 TEXT NOT NULL, ev4 TEXT NOT NULL,"
                                           " ev5 TEXT NOT NULL, saved_at TEXT NOT NULL)"),
                            QStringLiteral("INSERT INTO sets VALUES ('旧', 'No.001 妙蛙种子  フシギダネ  草+毒', 1, '', '5',"
                                           " '31', '30', '29', '28', '27', '26', '4', '252', '0', '0', '0', '252',"
                                           " '2024-01-02T03:04:05Z')"),
                            QStringLiteral("PRAGMA application_id = 1414742867"),
                            QStringLiteral("PRAGMA user_version = 1")});
    // Taken after the file is finished, to show below that listing it changes no byte. The step to
    // version 2 must therefore wait for a save and may not happen on opening.
    const QByteArray older = bytes(file());
    {
        SetStore store(folder());
        QList<SavedSet> sets;
        QString error;
        ASSERT_TRUE(store.list(&sets, &error)) << error.toStdString();
        ASSERT_EQ(sets.size(), 1);
        EXPECT_EQ(sets[0].setup, kSeed) << "read as it was saved, holding nothing";
        EXPECT_EQ(sets[0].savedAt, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
        EXPECT_EQ(bytes(file()), older) << "reading changes nothing";
        save(store, QStringLiteral("头带"), held);
        SavedSet set;
        // The old set has to survive the step that the save just made, still holding no item.
        ASSERT_EQ(store.find(QStringLiteral("旧"), &set, &error), SetStore::Result::Done);
        EXPECT_EQ(set.setup, kSeed);
    }
    SetStore store(folder());
    SavedSet set;
    QString error;
    ASSERT_EQ(store.find(QStringLiteral("头带"), &set, &error), SetStore::Result::Done) << error.toStdString();
    EXPECT_EQ(set.setup, held);
    QVariant version;
    {
        // The version is read through a connection of its own, not through the store. Connection
        // and query live in this block so that they are gone before removeDatabase(), which must
        // not be called while either is in use; the value is carried out in version.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version-check"));
        db.setDatabaseName(file());
        ASSERT_TRUE(db.open());
        QSqlQuery query(QStringLiteral("PRAGMA user_version"), db);
        ASSERT_TRUE(query.next());
        version = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version-check"));
    // The number is written out and not taken from kSchemaVersion, so a further step of the schema
    // calls for a look at this line.
    EXPECT_EQ(version.toInt(), 2);
}

// A folder where no file can be made: refused with the reason, nothing made.
TEST_F(Store, FolderBehindAFileIsRefused) {
    // A plain file takes the name data, which the store needs as a folder above its own, so the
    // path cannot be made.
    writeFile(dir.filePath(QStringLiteral("data")), "a file, not a folder");
    SetStore store(folder());
    QString error;
    // In a usable place opening creates nothing, yet here it already fails: the store finds out
    // whether it could write before the user tries to save.
    EXPECT_FALSE(store.open(&error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(folder()))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("不是文件夹"))) << error.toStdString();
    QList<SavedSet> sets;
    EXPECT_FALSE(store.list(&sets, &error));
    EXPECT_EQ(store.save(QStringLiteral("甲"), kSeed, false, &error), SetStore::Result::Failed);
    EXPECT_EQ(bytes(dir.filePath(QStringLiteral("data"))), QByteArray("a file, not a folder"));
}

TEST_F(Store, ReadOnlyFolderIsRefused) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The destructor gives the write permission back on each way out, also after a skip or a
    // failed ASSERT, and before the fixture deletes its temporary folder.
    struct Restore {
        QString path;
        ~Restore() { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }
    } restore{folder()};
    // Root is not held back by permission bits. The folder would then be writable after all and
    // the refusal could not be seen.
    if (QFileInfo(folder()).isWritable())
        GTEST_SKIP() << "this user may write into read-only folders";
    SetStore store(folder());
    QString error;
    EXPECT_FALSE(store.open(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("没有写入"))) << error.toStdString();
    EXPECT_EQ(store.save(QStringLiteral("甲"), kSeed, false, &error), SetStore::Result::Failed);
    EXPECT_FALSE(QFileInfo::exists(file()));
}

// A sets.db that is not a sets database is refused and left exactly as it is,
// whether it is there at the start or renamed in while the store has another
// file open; nothing is written anywhere.
TEST_F(Store, ForeignFileIsRefusedAndLeftAlone) {
    // Builds a real SQLite file in a scratch folder and returns its bytes. The text is split at
    // each semicolon, so a statement given here must not hold one inside a quoted text.
    auto sqliteWith = [this](const QString& statement) {
        QByteArray content;
        {
            QTemporaryDir scratch;
            const QString path = scratch.filePath(QStringLiteral("x.db"));
            changeDatabase(path, statement.split(u';'));
            content = bytes(path);
        }
        return content;
    };
    // Three kinds of foreign file, each with its own message: no database at all, a database
    // without the application_id of a sets file, and one that has it but whose user_version is one
    // above kSchemaVersion.
    const struct {
        const char* what;
        QByteArray content;
        QString reason;
    } cases[] = {
        {"text", QByteArray("these are not the sets you are looking for\n").repeated(100),
         QStringLiteral("这不是配置数据库（不是有效的数据库文件）。")},
        {"another program's database", sqliteWith(QStringLiteral("CREATE TABLE notes (text TEXT)")),
         QStringLiteral("这不是配置数据库。")},
        {"a newer sets database",
         sqliteWith(QStringLiteral("PRAGMA application_id = 1414742867; PRAGMA user_version = %1; "
                                   "CREATE TABLE sets (name TEXT)")
                        .arg(SetStore::kSchemaVersion + 1)),
         QStringLiteral("它由较新版本的程序创建（数据版本 %1）。").arg(SetStore::kSchemaVersion + 1)},
    };
    for (const auto& c : cases) {
        for (const bool renamedIn : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (renamedIn ? ", renamed in" : ", there at the start"));
            ASSERT_TRUE(QDir(folder()).removeRecursively());
            SetStore store(folder());
            // When the file is renamed in, the first save leaves this store with a good file open,
            // so the refusal must come from looking at the path again. Otherwise the store meets
            // the foreign file on its first use.
            if (renamedIn)
                save(store, QStringLiteral("甲"), kSeed);
            replaceByRename(c.content);
            const QString refusal = QStringLiteral("无法使用配置文件“%1”：").arg(QDir::toNativeSeparators(file())) + c.reason;
            QString error;
            // Leave to replace concerns a set of the same name, never the file: the save is
            // refused all the same.
            EXPECT_EQ(store.save(QStringLiteral("乙"), kSeed, true, &error), SetStore::Result::Failed);
            EXPECT_EQ(error, refusal);
            EXPECT_FALSE(store.open(&error));
            EXPECT_EQ(error, refusal);
            EXPECT_EQ(store.remove(QStringLiteral("甲"), &error), SetStore::Result::Failed);
            EXPECT_EQ(bytes(file()), c.content);
            // No journal or other side file may be left next to the refused one.
            EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{SetStore::kFileName});
        }
    }
}

// A sets database damaged on disk is called so, not something else; the
// store writes nothing into it.
TEST_F(Store, DamagedSetsDatabaseIsCalledSo) {
    // Makes a sound database with two sets, closes it, and hands its bytes to the damage function.
    // Most cases alter the bytes in memory; the one that drops the table changes the file and
    // reads it again.
    auto damaged = [this](const std::function<void(QByteArray&)>& damage) {
        {
            SetStore store(folder());
            save(store, QStringLiteral("甲"), kSeed);
            save(store, QStringLiteral("乙"), kShark);
        }
        QByteArray content = bytes(file());
        damage(content);
        return content;
    };
    // 4096 bytes is SQLite's default page size. The first case overwrites bytes 100 to 4095 and
    // spares the 100-byte header, which holds the application_id, so the file can still be told
    // for a sets database. The second overwrites bytes 4096 to 8191, the second page, where the
    // table of sets begins.
    constexpr int kPage = 4096;
    const struct {
        const char* what;
        std::function<void(QByteArray&)> damage;
        QString finding;
    } cases[] = {
        {"the list of tables overwritten", [](QByteArray& c) { c.replace(100, kPage - 100, QByteArray(kPage - 100, '\xff')); },
         QStringLiteral("配置数据库已损坏。")},
        {"the table of sets overwritten", [](QByteArray& c) { c.replace(kPage, kPage, QByteArray(kPage, '\xff')); },
         QStringLiteral("配置数据库已损坏。")},
        {"the table of sets gone", [this](QByteArray& c) {
             // Dropping the table leaves application_id and user_version in place: the file still
             // claims to be a sets database, and the message can name the table it lacks.
             changeDatabase(file(), {QStringLiteral("DROP TABLE sets")});
             c = bytes(file());
         },
         QStringLiteral("配置数据库已损坏（缺少表 sets）。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        const QByteArray content = damaged(c.damage);
        writeFile(file(), content);
        SetStore store(folder());
        QList<SavedSet> sets;
        QString error;
        EXPECT_FALSE(store.list(&sets, &error));
        EXPECT_EQ(error, QStringLiteral("无法使用配置文件“%1”：").arg(QDir::toNativeSeparators(file())) + c.finding);
        EXPECT_EQ(store.save(QStringLiteral("丙"), kSeed, true, &error), SetStore::Result::Failed);
        // Neither the listing nor the refused save may have touched the file, not even to repair
        // it.
        EXPECT_EQ(bytes(file()), content);
    }
}

// A full disk with sets.db on it: the sets can be listed and loaded, a save
// says there is no space, and every earlier set is kept. The file system is a
// small tmpfs, which only root may mount.
TEST_F(Store, FullDiskKeepsTheSetsReadable) {
    SmallDisk disk(dir.filePath(QStringLiteral("small")), "64k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString onDisk = QDir(disk.path()).filePath(QStringLiteral("tessaro-calc"));
    {
        // Both sets are saved while there is still room; the block closes the store before the
        // disk is filled.
        SetStore store(onDisk);
        save(store, QStringLiteral("甲"), kSeed);
        save(store, QStringLiteral("乙"), kShark);
    }
    ASSERT_TRUE(disk.fill());

    // Opening and reading must work without a free byte, so neither may depend on writing to the
    // disk.
    SetStore store(onDisk);  // a start on the full disk
    const QStringList both{QStringLiteral("甲"), QStringLiteral("乙")};
    EXPECT_EQ(names(store), both);
    SavedSet set;
    QString error;
    ASSERT_EQ(store.find(QStringLiteral("乙"), &set, &error), SetStore::Result::Done) << error.toStdString();
    EXPECT_EQ(set.setup, kShark);
    const QString noSpace = QStringLiteral("无法使用配置文件“%1”：磁盘空间不足。")
                                .arg(QDir::toNativeSeparators(QDir(onDisk).filePath(SetStore::kFileName)));
    EXPECT_EQ(store.save(QStringLiteral("丙"), kShark, false, &error), SetStore::Result::Failed);
    EXPECT_EQ(error, noSpace);
    // Replacing a set fails like adding one, and it must not lose the old set on the way: the
    // restarted store below still finds 甲 with the setup of kSeed.
    EXPECT_EQ(store.save(QStringLiteral("甲"), kShark, true, &error), SetStore::Result::Failed);
    EXPECT_EQ(error, noSpace);

    SetStore restarted(onDisk);
    EXPECT_EQ(names(restarted), both);
    ASSERT_EQ(restarted.find(QStringLiteral("甲"), &set, &error), SetStore::Result::Done);
    EXPECT_EQ(set.setup, kSeed);
    // The failed saves leave no journal behind.
    EXPECT_EQ(QDir(onDisk).entryList(QDir::Files), QStringList{SetStore::kFileName});
}

// An empty file (left by an interrupted first save) becomes a sets database.
TEST_F(Store, EmptyFileBecomesASetsDatabase) {
    // SQLite takes a file of zero bytes for an empty database. It has no application_id either, so
    // the store has to tell it from another program's database, which it refuses.
    writeFile(file(), QByteArray());
    SetStore store(folder());
    save(store, QStringLiteral("甲"), kSeed);
    EXPECT_EQ(names(store), QStringList{QStringLiteral("甲")});
}

}  // namespace
