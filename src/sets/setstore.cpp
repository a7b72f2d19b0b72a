#include "sets/setstore.h"

#include "common/reasons.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>

#include <sys/stat.h>

namespace ts {

namespace {

// Marks the file as a sets database of this program ("TSCS").
constexpr int kApplicationId = 0x54534353;

const QString kColumns = QStringLiteral(
    "name, creature, ability, nature, level, iv0, iv1, iv2, iv3, iv4, iv5, "
    "ev0, ev1, ev2, ev3, ev4, ev5, saved_at, item");
constexpr int kColumnCount = 19;

// What a statement reads of a file of the version: a file of version 1 has
// no items, its sets hold nothing.
QString columnsOf(int version) {
    if (version >= 2)
        return kColumns;
    return QString(kColumns).replace(QStringLiteral(", item"), QStringLiteral(", '无'"));
}

// The step from version 1 to 2: each set's held item.
const QString kAddItem = QStringLiteral("ALTER TABLE sets ADD COLUMN item TEXT NOT NULL DEFAULT '无'");

const QString kCreateTable = QStringLiteral(
    "CREATE TABLE sets ("
    " name TEXT PRIMARY KEY NOT NULL,"
    " creature TEXT NOT NULL,"
    " ability INTEGER NOT NULL CHECK (ability IN (1, 2)),"
    " nature TEXT NOT NULL,"
    " level TEXT NOT NULL,"
    " iv0 TEXT NOT NULL, iv1 TEXT NOT NULL, iv2 TEXT NOT NULL,"
    " iv3 TEXT NOT NULL, iv4 TEXT NOT NULL, iv5 TEXT NOT NULL,"
    " ev0 TEXT NOT NULL, ev1 TEXT NOT NULL, ev2 TEXT NOT NULL,"
    " ev3 TEXT NOT NULL, ev4 TEXT NOT NULL, ev5 TEXT NOT NULL,"
    " saved_at TEXT NOT NULL,"
    " item TEXT NOT NULL DEFAULT '无')");

QString& folderOverride() {
    static QString folder;
    return folder;
}

// Why no file can be made in the folder (empty when one can): the nearest part
// of the path that exists must be a folder open for writing.
QString folderProblem(const QString& folder) {
    if (folder.isEmpty())
        return QStringLiteral("无法确定用户数据文件夹。");
    QFileInfo info(QDir(folder).absolutePath());
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    if (!info.isDir())
        return QStringLiteral("“%1”不是文件夹。").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    if (!info.isWritable())
        return QStringLiteral("没有写入“%1”的权限。").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    return {};
}

// SQLite's result codes (QSqlError::nativeErrorCode).
const QString kGenericError = QStringLiteral("1");   // SQLITE_ERROR: e.g. no such table
const QString kCorrupt = QStringLiteral("11");       // SQLITE_CORRUPT
const QString kNotADatabase = QStringLiteral("26");  // SQLITE_NOTADB

// How often opening the file is tried while the path keeps naming another
// file after each opening.
constexpr int kOpenAttempts = 3;

bool run(QSqlQuery& query, const QString& statement, const QVariantList& values = {}) {
    if (!query.prepare(statement))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    return query.exec();
}

// The first value of a one-row statement.
bool readValue(QSqlDatabase db, const QString& statement, QVariant* value, QSqlError* failure) {
    QSqlQuery query(db);
    if (!run(query, statement) || !query.next()) {
        *failure = query.lastError();
        return false;
    }
    *value = query.value(0);
    return true;
}

struct Header {
    int applicationId = 0;
    int version = 0;
    int objects = 0;  // tables, indexes, ...
    bool empty() const { return applicationId == 0 && version == 0 && objects == 0; }
};

// Reads the marks first: what is read before a failure stays in the header.
bool readHeader(QSqlDatabase db, Header* header, QSqlError* failure) {
    *header = {};
    QVariant value;
    if (!readValue(db, QStringLiteral("PRAGMA application_id"), &value, failure))
        return false;
    header->applicationId = value.toInt();
    if (!readValue(db, QStringLiteral("PRAGMA user_version"), &value, failure))
        return false;
    header->version = value.toInt();
    if (!readValue(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), &value, failure))
        return false;
    header->objects = value.toInt();
    return true;
}

// The marks as of one moment, in one read transaction: otherwise another copy
// of the program may give a new file its table and marks between two of the
// reads, and a file half seen as marked would be taken for a foreign one.
bool readHeaderAtOnce(QSqlDatabase db, Header* header, QSqlError* failure) {
    QSqlQuery control(db);
    if (!run(control, QStringLiteral("BEGIN"))) {
        *failure = control.lastError();
        return false;
    }
    const bool read = readHeader(db, header, failure);
    run(control, read ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    return read;
}

// Runs the body inside one write transaction: committed when it returns Done,
// rolled back otherwise. BEGIN IMMEDIATE takes the write lock at once, so a
// second copy of the program waits instead of failing halfway.
template <typename Body>
SetStore::Result inTransaction(QSqlDatabase db, QSqlError* failure, Body body) {
    QSqlQuery control(db);
    if (!run(control, QStringLiteral("BEGIN IMMEDIATE"))) {
        *failure = control.lastError();
        return SetStore::Result::Failed;
    }
    SetStore::Result result = body();
    if (result == SetStore::Result::Done && !run(control, QStringLiteral("COMMIT"))) {
        *failure = control.lastError();
        result = SetStore::Result::Failed;
    }
    if (result != SetStore::Result::Done)
        run(control, QStringLiteral("ROLLBACK"));
    return result;
}

SavedSet readSet(const QSqlQuery& query) {
    SavedSet set;
    set.name = query.value(0).toString();
    set.setup.creature = query.value(1).toString();
    set.setup.abilityOption = query.value(2).toInt();
    set.setup.nature = query.value(3).toString();
    set.setup.level = query.value(4).toString();
    for (int k = 0; k < 6; ++k) {
        set.setup.iv[std::size_t(k)] = query.value(5 + k).toString();
        set.setup.ev[std::size_t(k)] = query.value(11 + k).toString();
    }
    set.savedAt = QDateTime::fromString(query.value(17).toString(), Qt::ISODate);
    set.setup.item = query.value(18).toString();
    return set;
}

// A null QString would be bound as NULL; every text column holds text.
QVariant boundText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QVariantList rowValues(const QString& name, const SideSetup& setup, const QDateTime& savedAt) {
    QVariantList values{boundText(name), boundText(setup.creature), setup.abilityOption, boundText(setup.nature),
                        boundText(setup.level)};
    for (const QString& iv : setup.iv)
        values << boundText(iv);
    for (const QString& ev : setup.ev)
        values << boundText(ev);
    values << savedAt.toUTC().toString(Qt::ISODate) << boundText(setup.item);
    return values;
}

}  // namespace

const QString SetStore::kFileName = QStringLiteral("sets.db");

QString SetStore::defaultFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void SetStore::setDefaultFolder(const QString& folder) {
    folderOverride() = folder;
}

SetStore::SetStore(const QString& folder) : m_folder(folder) {
    static std::atomic<int> counter{0};
    m_connectionName = QStringLiteral("ts-sets-%1").arg(++counter);
    if (!folder.isEmpty())
        m_path = QDir(folder).absoluteFilePath(kFileName);
}

SetStore::~SetStore() {
    disconnect();
}

std::optional<SetStore::FileIdentity> SetStore::identityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{quint64(info.st_dev), quint64(info.st_ino)};
}

QString SetStore::fileError(const QString& finding) const {
    return QStringLiteral("无法使用配置文件“%1”：%2").arg(QDir::toNativeSeparators(m_path), finding);
}

QString SetStore::sqlError(const QSqlError& failure, bool marked) const {
    const QString code = failure.nativeErrorCode();
    const QString reason = reasonText(failure.text());
    if (m_checked || marked) {
        if (code == kCorrupt)
            return fileError(QStringLiteral("配置数据库已损坏。"));
        if (code == kGenericError)  // the program's own statements: the table is not as made
            return fileError(QStringLiteral("配置数据库已损坏（%1）。").arg(reason));
    } else if (code == kNotADatabase) {
        return fileError(QStringLiteral("这不是配置数据库（%1）。").arg(reason));
    }
    return fileError(reason + u'。');
}

void SetStore::disconnect() {
    m_checked = false;
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool SetStore::open(QString* error) {
    return prepare(false, error);
}

bool SetStore::prepare(bool create, QString* error) {
    // A file removed or replaced behind the connection's back would take
    // every later save with it, into a file no later start reads: start again
    // from the folder.
    if (m_checked && identityOf(m_path) == m_identity)
        return true;
    disconnect();
    if (const QString problem = folderProblem(m_folder); !problem.isEmpty()) {
        *error = QStringLiteral("无法使用配置文件夹“%1”：%2").arg(QDir::toNativeSeparators(m_folder), problem);
        return false;
    }
    const QFileInfo file(m_path);
    if (!file.exists()) {
        if (!create)
            return true;  // nothing saved yet
        if (!QDir().mkpath(m_folder)) {
            *error = QStringLiteral("无法使用配置文件夹“%1”：无法创建该文件夹。").arg(QDir::toNativeSeparators(m_folder));
            return false;
        }
    } else if (!file.isFile()) {
        *error = fileError(QStringLiteral("这不是一个文件。"));
        return false;
    } else if (!file.isReadable() || !file.isWritable()) {
        *error = fileError(QStringLiteral("没有读写该文件的权限。"));
        return false;
    }
    // The path must name the same file before and after opening, or the
    // connection may hold another one than the path names.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const std::optional<FileIdentity> before = identityOf(m_path);
        if (!connect(error) || !checkOrInitialise(error)) {
            disconnect();
            return false;
        }
        const std::optional<FileIdentity> after = identityOf(m_path);
        if (after && (!before || before == after)) {
            m_identity = *after;
            return true;
        }
        disconnect();
    }
    *error = fileError(QStringLiteral("该文件正被其他程序反复替换，请稍后再试。"));
    return false;
}

bool SetStore::connect(QString* error) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        *error = fileError(QStringLiteral("缺少 SQLite 数据库驱动（QSQLITE），请安装 libqt6sql6-sqlite。"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    // Another copy of the program may hold the write lock for a moment.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        *error = sqlError(db.lastError());
        return false;
    }
    return true;
}

// Only reads until the file has shown to be a sets database, or a new, empty
// one: nothing is ever written into a file of any other kind.
bool SetStore::checkOrInitialise(QString* error) {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlError failure;
    Header header;
    if (!readHeaderAtOnce(db, &header, &failure)) {
        *error = sqlError(failure, header.applicationId == kApplicationId);
        return false;
    }
    if (header.empty()) {
        // A file just made: give it the table and the marks, unless another
        // copy of the program did so in the meantime.
        const Result made = inTransaction(db, &failure, [&] {
            Header now;
            if (!readHeader(db, &now, &failure))
                return Result::Failed;
            if (!now.empty())
                return Result::Done;
            QSqlQuery query(db);
            const bool ok = run(query, kCreateTable) &&
                            run(query, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)) &&
                            run(query, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
            if (!ok)
                failure = query.lastError();
            return ok ? Result::Done : Result::Failed;
        });
        if (made != Result::Done || !readHeader(db, &header, &failure)) {
            *error = sqlError(failure);
            return false;
        }
    }
    if (header.applicationId != kApplicationId || header.version < 1) {
        *error = fileError(QStringLiteral("这不是配置数据库。"));
        return false;
    }
    if (header.version > kSchemaVersion) {
        *error = fileError(QStringLiteral("它由较新版本的程序创建（数据版本 %1）。").arg(header.version));
        return false;
    }
    QSqlQuery query(db);
    if (!run(query, QStringLiteral("SELECT %1 FROM sets LIMIT 0").arg(columnsOf(header.version)))) {
        *error = sqlError(query.lastError(), true);
        return false;
    }
    // A rollback journal: reading needs no side file (a write-ahead log does,
    // which a full disk refuses). A file an earlier version left with a
    // write-ahead log is turned back once no other program has it open.
    run(query, QStringLiteral("PRAGMA journal_mode = DELETE"));
    m_checked = true;
    return true;
}

bool SetStore::readVersion(int* version, QString* error) {
    QVariant value;
    QSqlError failure;
    if (!readValue(QSqlDatabase::database(m_connectionName, false), QStringLiteral("PRAGMA user_version"), &value,
                   &failure)) {
        *error = sqlError(failure);
        return false;
    }
    *version = value.toInt();
    if (*version > kSchemaVersion) {
        *error = fileError(QStringLiteral("它由较新版本的程序创建（数据版本 %1）。").arg(*version));
        return false;
    }
    return true;
}

bool SetStore::list(QList<SavedSet>* sets, QString* error) {
    sets->clear();
    if (!prepare(false, error))
        return false;
    if (!m_checked)
        return true;
    int version = 0;
    if (!readVersion(&version, error))
        return false;
    {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        query.setForwardOnly(true);
        if (!run(query, QStringLiteral("SELECT %1 FROM sets").arg(columnsOf(version)))) {
            *error = sqlError(query.lastError());
            return false;
        }
        while (query.next())
            sets->append(readSet(query));
        if (query.lastError().isValid()) {  // a row that cannot be read
            sets->clear();
            *error = sqlError(query.lastError());
            return false;
        }
    }
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(true);
    std::sort(sets->begin(), sets->end(), [&collator](const SavedSet& a, const SavedSet& b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return true;
}

SetStore::Result SetStore::save(const QString& text, const SideSetup& setup, bool replace, QString* error) {
    if (const QString problem = setNameProblem(text); !problem.isEmpty()) {
        *error = problem;
        return Result::Failed;
    }
    if (setup.creature.isEmpty() || (setup.abilityOption != 1 && setup.abilityOption != 2)) {
        *error = QStringLiteral("配置中没有精灵或特性选项无效。");
        return Result::Failed;
    }
    if (!prepare(true, error))
        return Result::Failed;
    const QString name = setName(text);
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlError failure;
    const Result result = inTransaction(db, &failure, [&] {
        QSqlQuery query(db);
        // A file of version 1 takes the step to 2 first (unless another copy
        // of the program took it in the meantime), in the same transaction.
        QVariant version;
        if (!readValue(db, QStringLiteral("PRAGMA user_version"), &version, &failure))
            return Result::Failed;
        if (version.toInt() < 2 && !(run(query, kAddItem) && run(query, QStringLiteral("PRAGMA user_version = 2")))) {
            failure = query.lastError();
            return Result::Failed;
        }
        if (!replace) {
            if (!run(query, QStringLiteral("SELECT 1 FROM sets WHERE name = ?"), {name})) {
                failure = query.lastError();
                return Result::Failed;
            }
            if (query.next())
                return Result::NameTaken;
        }
        const QString placeholders = QStringLiteral("?, ").repeated(kColumnCount - 1) + u'?';
        if (!run(query, QStringLiteral("INSERT OR REPLACE INTO sets (%1) VALUES (%2)").arg(kColumns, placeholders),
                 rowValues(name, setup, QDateTime::currentDateTimeUtc()))) {
            failure = query.lastError();
            return Result::Failed;
        }
        return Result::Done;
    });
    if (result == Result::Failed)
        *error = sqlError(failure);
    return result;
}

SetStore::Result SetStore::find(const QString& text, SavedSet* set, QString* error) {
    if (!prepare(false, error))
        return Result::Failed;
    if (!m_checked)
        return Result::Missing;
    int version = 0;
    if (!readVersion(&version, error))
        return Result::Failed;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!run(query, QStringLiteral("SELECT %1 FROM sets WHERE name = ?").arg(columnsOf(version)),
             {setName(text)})) {
        *error = sqlError(query.lastError());
        return Result::Failed;
    }
    if (!query.next()) {
        if (!query.lastError().isValid())
            return Result::Missing;
        *error = sqlError(query.lastError());  // the row cannot be read
        return Result::Failed;
    }
    *set = readSet(query);
    return Result::Done;
}

SetStore::Result SetStore::remove(const QString& text, QString* error) {
    if (!prepare(false, error))
        return Result::Failed;
    if (!m_checked)
        return Result::Missing;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlError failure;
    const Result result = inTransaction(db, &failure, [&] {
        QSqlQuery query(db);
        if (!run(query, QStringLiteral("DELETE FROM sets WHERE name = ?"), {setName(text)})) {
            failure = query.lastError();
            return Result::Failed;
        }
        return query.numRowsAffected() > 0 ? Result::Done : Result::Missing;
    });
    if (result == Result::Failed)
        *error = sqlError(failure);
    return result;
}

}  // namespace ts
