#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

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
    where.searched = GameDatabase::candidatePaths(folder);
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
    if (value.isNull())
        return false;
    const QString v = value.toString();
    return contains ? v.contains(text, Qt::CaseInsensitive)
                    : v.compare(text, Qt::CaseInsensitive) == 0;
}

// --- RecordSet -------------------------------------------------------------

bool RecordSet::open(const QSqlDatabase& db, const QString& statement, const QVariantList& bindings) {
    close();
    logStatement(statement);
    m_query = std::make_unique<QSqlQuery>(db);
    m_query->setForwardOnly(true);
    bool ok = m_query->prepare(statement);
    if (ok) {
        for (qsizetype i = 0; i < bindings.size(); ++i)
            m_query->bindValue(int(i), bindings[i]);
        ok = m_query->exec();
    }
    if (!ok) {
        m_error = m_query->lastError().text();
        m_query.reset();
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
    for (qsizetype row = 0; fetchUpTo(row); ++row) {
        if (col >= 0 && criterion.matches(m_rows[row][col])) {
            m_current = row;
            return;
        }
    }
    m_current = m_rows.size();
}

qsizetype RecordSet::columnIndex(const QString& column) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RecordSet::field(const QString& column) const {
    if (eof() || m_current < 0)
        return {};
    const qsizetype i = columnIndex(column);
    return i < 0 ? QVariant() : m_rows[m_current][i];
}

double RecordSet::number(const QString& column) const {
    return field(column).toDouble();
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
    auto fail = [&](const QString& reason) {
        if (errorMessage)
            *errorMessage = QStringLiteral("无法打开游戏数据库文件“%1”：%2").arg(QDir::toNativeSeparators(m_path), reason);
        if (QSqlDatabase::contains(m_connectionName)) {
            QSqlDatabase::database(m_connectionName, false).close();
            QSqlDatabase::removeDatabase(m_connectionName);
        }
        return false;
    };
    if (!m_folderProblem.isEmpty())
        return fail(m_folderProblem);
    const QFileInfo info(m_path);
    if (!info.exists()) {
        QString reason = QStringLiteral("文件不存在");
        for (const QString& other : m_searched.sliced(1))
            reason += QStringLiteral("；“%1”也不存在").arg(QDir::toNativeSeparators(other));
        return fail(reason + u'。');
    }
    if (!info.isFile())
        return fail(QStringLiteral("这不是一个文件。"));
    if (!info.isReadable())
        return fail(QStringLiteral("没有读取该文件的权限。"));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(QStringLiteral("缺少 SQLite 数据库驱动（QSQLITE），请安装 libqt6sql6-sqlite。"));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=30000"));
    if (!db.open())
        return fail(db.lastError().text());
    // Opening does not read the file; a quick look at its schema does.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next()) {
        const QString reason = QStringLiteral("不是有效的数据库文件（%1）。").arg(probe.lastError().text());
        probe = QSqlQuery();
        db = QSqlDatabase();
        return fail(reason);
    }
    return true;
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
        rs.m_error = QStringLiteral("database not open");
    }
    return rs;
}

QStringList GameDatabase::candidatePaths(const QString& programFolder) {
    const QDir folder(programFolder);
    return {folder.absoluteFilePath(kFileName),
            QDir::cleanPath(folder.absoluteFilePath(QStringLiteral(TS_INSTALLED_DATA_FOLDER "/") + kFileName))};
}

QString GameDatabase::databaseFolder() {
    const DatabaseLocation where = locateDatabase();
    return where.problem.isEmpty() ? QFileInfo(where.path).absolutePath() : QString();
}

void GameDatabase::setDatabaseFolder(const QString& folder) {
    folderOverride() = folder;
}

}  // namespace ts
