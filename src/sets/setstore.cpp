#include "sets/setstore.h"

#include "common/reasons.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>

namespace ts {

namespace {

// Marks the file as a sets database of this program ("TSCS").
constexpr int kApplicationId = 0x54534353;

const QString kColumns = QStringLiteral(
    "name, creature, ability, nature, level, iv0, iv1, iv2, iv3, iv4, iv5, "
    "ev0, ev1, ev2, ev3, ev4, ev5, saved_at");
constexpr int kColumnCount = 18;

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
    " saved_at TEXT NOT NULL)");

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

// SQLite's reason for a failure, in the words the program's messages use.
QString sqlReason(const QSqlError& error) {
    return reasonText(error.text());
}

bool run(QSqlQuery& query, const QString& statement, const QVariantList& values = {}) {
    if (!query.prepare(statement))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    return query.exec();
}

// The first value of a one-row statement.
bool readValue(QSqlDatabase db, const QString& statement, QVariant* value, QString* error) {
    QSqlQuery query(db);
    if (!run(query, statement) || !query.next()) {
        *error = sqlReason(query.lastError());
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

bool readHeader(QSqlDatabase db, Header* header, QString* error) {
    QVariant id, version, objects;
    if (!readValue(db, QStringLiteral("PRAGMA application_id"), &id, error) ||
        !readValue(db, QStringLiteral("PRAGMA user_version"), &version, error) ||
        !readValue(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), &objects, error))
        return false;
    *header = {id.toInt(), version.toInt(), objects.toInt()};
    return true;
}

// Runs the body inside one write transaction: committed when it returns Done,
// rolled back otherwise. BEGIN IMMEDIATE takes the write lock at once, so a
// second copy of the program waits instead of failing halfway.
template <typename Body>
SetStore::Result inTransaction(QSqlDatabase db, QString* error, Body body) {
    QSqlQuery control(db);
    if (!run(control, QStringLiteral("BEGIN IMMEDIATE"))) {
        *error = sqlReason(control.lastError());
        return SetStore::Result::Failed;
    }
    SetStore::Result result = body();
    if (result == SetStore::Result::Done && !run(control, QStringLiteral("COMMIT"))) {
        *error = sqlReason(control.lastError());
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
    values << savedAt.toUTC().toString(Qt::ISODate);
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

QString SetStore::fileError(const QString& reason) const {
    return QStringLiteral("无法使用配置文件“%1”：%2").arg(QDir::toNativeSeparators(m_path), reason);
}

void SetStore::disconnect() {
    m_connected = false;
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool SetStore::open(QString* error) {
    return prepare(false, error);
}

bool SetStore::prepare(bool create, QString* error) {
    // A file removed behind the connection's back would take every later
    // save with it: start again from the folder.
    if (m_connected && QFileInfo::exists(m_path))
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
    if (connect(error) && checkOrInitialise(error))
        return true;
    disconnect();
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
        *error = fileError(sqlReason(db.lastError()));
        return false;
    }
    m_connected = true;
    return true;
}

// Only reads until the file has shown to be a sets database, or a new, empty
// one: nothing is ever written into a file of any other kind.
bool SetStore::checkOrInitialise(QString* error) {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QString reason;
    Header header;
    if (!readHeader(db, &header, &reason)) {
        *error = fileError(QStringLiteral("这不是配置数据库（%1）。").arg(reason));
        return false;
    }
    if (header.empty()) {
        // A file just made: give it the table and the marks, unless another
        // copy of the program did so in the meantime.
        const Result made = inTransaction(db, &reason, [&] {
            Header now;
            if (!readHeader(db, &now, &reason))
                return Result::Failed;
            if (!now.empty())
                return Result::Done;
            QSqlQuery query(db);
            const bool ok = run(query, kCreateTable) &&
                            run(query, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)) &&
                            run(query, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
            if (!ok)
                reason = sqlReason(query.lastError());
            return ok ? Result::Done : Result::Failed;
        });
        if (made != Result::Done || !readHeader(db, &header, &reason)) {
            *error = fileError(reason);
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
    {
        QSqlQuery query(db);
        if (!run(query, QStringLiteral("SELECT %1 FROM sets LIMIT 0").arg(kColumns))) {
            *error = fileError(QStringLiteral("这不是配置数据库（%1）。").arg(sqlReason(query.lastError())));
            return false;
        }
        // Readers never wait for a writer, and a second copy sees every commit.
        run(query, QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    return true;
}

bool SetStore::list(QList<SavedSet>* sets, QString* error) {
    sets->clear();
    if (!prepare(false, error))
        return false;
    if (!m_connected)
        return true;
    {
        QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
        query.setForwardOnly(true);
        if (!run(query, QStringLiteral("SELECT %1 FROM sets").arg(kColumns))) {
            *error = fileError(sqlReason(query.lastError()));
            return false;
        }
        while (query.next())
            sets->append(readSet(query));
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
    QString reason;
    const Result result = inTransaction(db, &reason, [&] {
        QSqlQuery query(db);
        if (!replace) {
            if (!run(query, QStringLiteral("SELECT 1 FROM sets WHERE name = ?"), {name})) {
                reason = sqlReason(query.lastError());
                return Result::Failed;
            }
            if (query.next())
                return Result::NameTaken;
        }
        const QString placeholders = QStringLiteral("?, ").repeated(kColumnCount - 1) + u'?';
        if (!run(query, QStringLiteral("INSERT OR REPLACE INTO sets (%1) VALUES (%2)").arg(kColumns, placeholders),
                 rowValues(name, setup, QDateTime::currentDateTimeUtc()))) {
            reason = sqlReason(query.lastError());
            return Result::Failed;
        }
        return Result::Done;
    });
    if (result == Result::Failed)
        *error = fileError(reason);
    return result;
}

SetStore::Result SetStore::find(const QString& text, SavedSet* set, QString* error) {
    if (!prepare(false, error))
        return Result::Failed;
    if (!m_connected)
        return Result::Missing;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!run(query, QStringLiteral("SELECT %1 FROM sets WHERE name = ?").arg(kColumns), {setName(text)})) {
        *error = fileError(sqlReason(query.lastError()));
        return Result::Failed;
    }
    if (!query.next())
        return Result::Missing;
    *set = readSet(query);
    return Result::Done;
}

SetStore::Result SetStore::remove(const QString& text, QString* error) {
    if (!prepare(false, error))
        return Result::Failed;
    if (!m_connected)
        return Result::Missing;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QString reason;
    const Result result = inTransaction(db, &reason, [&] {
        QSqlQuery query(db);
        if (!run(query, QStringLiteral("DELETE FROM sets WHERE name = ?"), {setName(text)})) {
            reason = sqlReason(query.lastError());
            return Result::Failed;
        }
        return query.numRowsAffected() > 0 ? Result::Done : Result::Missing;
    });
    if (result == Result::Failed)
        *error = fileError(reason);
    return result;
}

}  // namespace ts
