#include "data/database.h"

#include "common/reasons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>
#include <limits>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace ts {

namespace {

std::function<void(const QString&)>& statementObserver() {
    static std::function<void(const QString&)> observer;
    return observer;
}

void logStatement(const QString& text) {
    if (const auto& observer = statementObserver())
        observer(text);
}

QString& folderOverride() {
    static QString folder;
    return folder;
}

// The running program's folder, or an empty text with the reason when the
// system cannot name it: a path that is not valid text in the system's
// encoding is not reported at all, and an empty folder would silently mean
// the current one.
QString programFolder(QString* problem) {
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString folder = QCoreApplication::applicationDirPath();
    if (!folder.isEmpty())
        return folder;
    *problem = QStringLiteral("无法确定本程序所在的文件夹。");
#ifdef Q_OS_LINUX
    // Name it as well as it can be decoded, so the user can find the folder.
    QByteArray raw(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", raw.data(), size_t(raw.size()));
    if (length > 0)
        *problem = QStringLiteral("无法确定本程序所在的文件夹：“%1”的名称含有无法识别的字符。"
                                  "请把程序放在名称只含常规字符的文件夹中。")
                       .arg(QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(raw.left(length))).path()));
#endif
    return {};
}

QString doubledApostrophes(QString text) {
    return text.replace(u'\'', QStringLiteral("''"));
}

// Beside the program, then the installed program's data folder.
QStringList candidatePaths(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString name = GameDatabase::kFileName;
    return {folder.absoluteFilePath(name),
            QDir::cleanPath(folder.absoluteFilePath(QStringLiteral(TS_INSTALLED_DATA_FOLDER "/") + name))};
}

struct DatabaseLocation {
    QString path;         // the first candidate that exists, else the first one
    QStringList searched; // every candidate, in order
    QString problem;      // set when the program's folder is unknown
};

DatabaseLocation locateDatabase() {
    DatabaseLocation where;
    const QString folder = programFolder(&where.problem);
    if (folder.isEmpty()) {
        where.path = GameDatabase::kFileName;
        return where;
    }
    where.searched = candidatePaths(folder);
    where.path = where.searched.first();
    for (const QString& path : std::as_const(where.searched)) {
        if (QFileInfo::exists(path)) {
            where.path = path;
            break;
        }
    }
    return where;
}

}  // namespace

void setStatementObserver(std::function<void(const QString&)> observer) {
    statementObserver() = std::move(observer);
}

QString LikeCriterion::criterionText() const {
    const QString percent = contains ? QStringLiteral("%") : QString();
    return column + QStringLiteral(" like '") + percent + doubledApostrophes(text) + percent + u'\'';
}

bool LikeCriterion::matches(const QVariant& value) const {
    return !value.isNull() && matchesText(value.toString());
}

bool LikeCriterion::matchesText(QStringView value) const {
    return contains ? value.contains(text, Qt::CaseInsensitive) : value.compare(text, Qt::CaseInsensitive) == 0;
}

// --- RecordSet -------------------------------------------------------------

namespace {

// SQLite prepares a statement against the tables as the connection last read
// them. When another connection has changed a table since (a column dropped
// or added), the statement's first step prepares it again with the new
// columns, while the driver has already sized its rows by the old ones and
// reads or writes past their end. So every statement is prepared inside a
// read transaction whose first read brings the connection up to date with the
// file and keeps the file so until the statement's first row is read.
class CurrentTables {
public:
    explicit CurrentTables(QSqlDatabase db) : m_db(db) {
        m_begun = m_db.transaction();
        if (!m_begun) {
            m_failure = m_db.lastError();
            return;
        }
        QSqlQuery read(m_db);
        if (!read.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            m_failure = read.lastError();
    }
    ~CurrentTables() {
        // Rows not yet read still come from the same state of the file.
        if (m_begun)
            m_db.commit();
    }
    CurrentTables(const CurrentTables&) = delete;
    CurrentTables& operator=(const CurrentTables&) = delete;

    // Why the connection could not be brought up to date (invalid: it was).
    QSqlError failure() const { return m_failure; }

private:
    QSqlDatabase m_db;
    bool m_begun = false;
    QSqlError m_failure;
};

}  // namespace

bool RecordSet::open(const QSqlDatabase& db, const QString& statement, const QVariantList& bindings) {
    close();
    logStatement(statement);
    const CurrentTables current(db);
    if (current.failure().isValid()) {
        fail(reasonText(current.failure().text()));
        return false;
    }
    m_query = std::make_unique<QSqlQuery>(db);
    m_query->setForwardOnly(true);
    bool ok = m_query->prepare(statement);
    if (ok) {
        for (qsizetype i = 0; i < bindings.size(); ++i)
            m_query->bindValue(int(i), bindings[i]);
        ok = m_query->exec();
    }
    if (!ok) {
        const QString reason = m_query->lastError().text();
        m_query.reset();
        fail(reasonText(reason));
        return false;
    }
    const QSqlRecord record = m_query->record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
    m_open = true;
    moveFirst();
    return true;
}

void RecordSet::close() {
    m_query.reset();
    m_rows.clear();
    m_columns.clear();
    m_open = false;
    m_exhausted = false;
    m_current = -1;
    m_error.clear();
}

bool RecordSet::fetchUpTo(qsizetype row) {
    while (m_rows.size() <= row && !m_exhausted) {
        if (!m_query || !m_query->next()) {
            // A file damaged or changed under the open connection ends the rows early.
            if (m_query && m_query->lastError().isValid())
                fail(reasonText(m_query->lastError().text()));
            m_exhausted = true;
            m_query.reset();
            break;
        }
        QVector<QVariant> values;
        values.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            values.append(m_query->value(i));
        m_rows.append(std::move(values));
    }
    return row < m_rows.size();
}

void RecordSet::moveFirst() {
    if (!m_open)
        return;
    fetchUpTo(0);
    m_current = 0;  // with no row, the first position is the end
}

void RecordSet::moveNext() {
    if (!m_open || eof())
        return;
    ++m_current;
    fetchUpTo(m_current);
}

bool RecordSet::eof() const {
    return !m_open || m_current >= m_rows.size();
}

bool RecordSet::bof() const {
    return !m_open || m_current < 0 || m_rows.isEmpty();
}

void RecordSet::find(const LikeCriterion& criterion) {
    logStatement(criterion.criterionText());
    if (!m_open)
        return;
    const qsizetype col = columnIndex(criterion.column);
    if (col < 0) {
        m_current = m_rows.size();
        return;
    }
    for (qsizetype row = 0; fetchUpTo(row); ++row) {
        if (criterion.matches(m_rows[row][col])) {
            m_current = row;
            return;
        }
    }
    m_current = m_rows.size();
}

// An unknown column of an open result set is a failure: the file does not
// hold what the program reads.
qsizetype RecordSet::columnIndex(const QString& column) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    if (m_open)
        fail(QStringLiteral("缺少列 ") + column);
    return -1;
}

QVariant RecordSet::field(const QString& column) const {
    const qsizetype i = columnIndex(column);
    if (i < 0 || eof() || m_current < 0)
        return {};
    return m_rows[m_current][i];
}

double RecordSet::number(const QString& column) const {
    const qsizetype i = columnIndex(column);
    if (m_open && i < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (i < 0 || eof() || m_current < 0)
        return 0;
    return m_rows[m_current][i].toDouble();
}

void RecordSet::fail(const QString& reason) const {
    if (!m_error.isEmpty())
        return;
    m_error = reason;
    m_owner.reportFailure(reason);
}

QStringList RecordSet::displayStrings() {
    QStringList out;
    if (!m_open)
        return out;
    for (moveFirst(); !eof(); moveNext())
        out << text(QStringLiteral("链接字符串"));
    return out;
}

// --- GameDatabase ----------------------------------------------------------

const QString GameDatabase::kFileName = QStringLiteral("tsDATA.db");

namespace {
constexpr int kBusyTimeoutMs = 1000;
}  // namespace

GameDatabase::GameDatabase() {
    static std::atomic<int> counter{0};
    m_connectionName = QStringLiteral("ts-connection-%1").arg(++counter);
    const DatabaseLocation where = locateDatabase();
    m_path = where.path;
    m_searched = where.searched;
    m_folderProblem = where.problem;
}

GameDatabase::~GameDatabase() {
    m_main.close();
    m_filter.close();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool GameDatabase::open(QString* errorMessage) {
    const auto fail = [&](const QString& message) {
        if (errorMessage)
            *errorMessage = message;
        if (QSqlDatabase::contains(m_connectionName)) {
            QSqlDatabase::database(m_connectionName, false).close();
            QSqlDatabase::removeDatabase(m_connectionName);
        }
        return false;
    };
    // The program's own finding after a colon, the system's reason in brackets.
    const auto cannotOpen = [&](const QString& finding) {
        return fail(QStringLiteral("无法打开游戏数据库文件“%1”：%2").arg(shownPath(), finding));
    };
    const auto cannotOpenBecause = [&](const QString& systemReason) {
        return fail(QStringLiteral("无法打开游戏数据库文件“%1”（%2）。").arg(shownPath(), reasonText(systemReason)));
    };
    const auto invalid = [&](const QString& what) {
        return fail(QStringLiteral("不是有效的游戏数据库文件“%1”：%2").arg(shownPath(), what));
    };
    if (!m_folderProblem.isEmpty())
        return cannotOpen(m_folderProblem);
    const QFileInfo info(m_path);
    if (!info.exists()) {
        QString reason = QStringLiteral("文件不存在");
        for (const QString& other : m_searched.sliced(1))
            reason += QStringLiteral("；“%1”也不存在").arg(QDir::toNativeSeparators(other));
        return cannotOpen(reason + u'。');
    }
    if (!info.isFile())
        return cannotOpen(QStringLiteral("这不是一个文件。"));
    if (!info.isReadable())
        return cannotOpen(QStringLiteral("没有读取该文件的权限。"));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return cannotOpen(QStringLiteral("缺少 SQLite 数据库驱动（QSQLITE），请安装 libqt6sql6-sqlite。"));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    // A file locked by another program is waited for about a second only:
    // every window stands still meanwhile.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open())
        return cannotOpenBecause(db.lastError().text());

    // Opening does not read the file; listing its tables does.
    QStringList tables;
    QSqlError error;
    {
        QSqlQuery list(db);
        // The windows keep what they read in memory: a small page cache is
        // enough while they read it (the file is read-only and a few hundred
        // kB; SQLite's default cache would hold up to 2 MB per window).
        list.exec(QStringLiteral("PRAGMA cache_size = -64"));
        if (list.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            while (list.next())
                tables << list.value(0).toString();
        error = list.lastError();
    }
    db = QSqlDatabase();
    if (error.isValid()) {
        constexpr const char* kNotADatabase = "26";  // SQLITE_NOTADB
        if (error.nativeErrorCode() == QLatin1String(kNotADatabase))
            return invalid(QStringLiteral("文件内容不是 SQLite 格式，不是有效的数据库文件。"));
        return cannotOpenBecause(error.text());
    }
    QStringList missing;
    for (const QString& table : gameTables())
        if (!tables.contains(table, Qt::CaseInsensitive))
            missing << table;
    if (!missing.isEmpty())
        return invalid(QStringLiteral("缺少表 %1。").arg(missing.join(QStringLiteral("、"))));
    return true;
}

bool GameDatabase::hasColumns(const QList<TableColumns>& needed, QString* errorMessage) {
    QStringList problems;
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    for (const TableColumns& want : needed) {
        QSqlQuery probe(db);
        // The table names are the program's own, never the user's.
        if (!probe.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(want.table))) {
            if (errorMessage)
                *errorMessage = readFailureMessage(reasonText(probe.lastError().text()), want.table);
            return false;
        }
        const QSqlRecord record = probe.record();
        QStringList missing;
        for (const QString& column : want.columns)
            if (!record.contains(column))  // field names match without regard to case
                missing << column;
        if (!missing.isEmpty())
            problems << QStringLiteral("表 %1 缺少列 %2").arg(want.table, missing.join(QStringLiteral("、")));
    }
    if (problems.isEmpty())
        return true;
    if (errorMessage)
        *errorMessage =
            QStringLiteral("不是有效的游戏数据库文件“%1”：%2。").arg(shownPath(), problems.join(QStringLiteral("；")));
    return false;
}

QString GameDatabase::shownPath() const {
    return QDir::toNativeSeparators(m_path);
}

QString GameDatabase::readFailureMessage(const QString& reason, const QString& table) const {
    const QString where = table.isEmpty() ? QString() : QStringLiteral("中的表 ") + table;
    return QStringLiteral("无法读取游戏数据库文件“%1”%2（%3）。").arg(shownPath(), where, reason);
}

void GameDatabase::reportFailure(const QString& reason) const {
    if (m_failureHandler)
        m_failureHandler(readFailureMessage(reason));
}

bool GameDatabase::isOpen() const {
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

RecordSet& GameDatabase::query(Slot which, const QString& statement, const QVariantList& bindings) {
    RecordSet& rs = slot(which);
    rs.close();
    if (isOpen()) {
        rs.open(QSqlDatabase::database(m_connectionName, false), statement, bindings);
    } else {
        logStatement(statement);
        rs.m_error = QStringLiteral("数据库未打开");
    }
    return rs;
}

void GameDatabase::setDatabaseFolder(const QString& folder) {
    folderOverride() = folder;
}

}  // namespace ts
