#pragma once
// A window's connection to the game database and its two result-set slots.
//
// Every query runs in the same pattern: close what the slot holds, open the
// statement, then either read 链接字符串 of every row (list fill) or move to
// the first row, find forward and read fields (lookup). Rows come in stored
// order; nothing is ever sorted or written.

#include "data/schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace ts {

// A containment ("like '%text%'") or exact ("like 'text'") test of one column,
// as the find operation and the statement clauses use it. The text is the
// plain text to look for; its statement form doubles every apostrophe.
struct LikeCriterion {
    QString column;
    QString text;
    bool contains = true;

    static LikeCriterion containing(const QString& column, const QString& text) { return {column, text, true}; }
    static LikeCriterion equalTo(const QString& column, const QString& text) { return {column, text, false}; }

    // e.g. "链接字符串 like '%No.001%'"
    QString criterionText() const;
    // Whether a field value meets the criterion (case-insensitive, like the
    // database's LIKE; % and _ in the text are plain characters).
    bool matches(const QVariant& value) const;
    // The same for a value that is a text.
    bool matchesText(QStringView value) const;
};

// Every statement and find criterion sent, in order, goes to this observer when
// one is set (tests use it to check the exact texts).
void setStatementObserver(std::function<void(const QString&)> observer);

class GameDatabase;

// One result-set slot. Rows are fetched as the cursor moves and kept, so a find
// that starts again at the first row costs no new query.
class RecordSet {
public:
    bool isOpen() const { return m_open; }
    void close();

    void moveFirst();
    void moveNext();
    bool eof() const;
    bool bof() const;

    // Makes the first row (from the start) that meets the criterion current;
    // if none does, the end is reached.
    void find(const LikeCriterion& criterion);

    // The value of a column of the current row (Null at the end or for an
    // unknown column). Column names are matched without regard to case.
    QVariant field(const QString& column) const;
    bool isNull(const QString& column) const { return field(column).isNull(); }
    QString text(const QString& column) const { return field(column).toString(); }
    // The value as a number: 0 for Null, NaN for an unknown column.
    double number(const QString& column) const;
    // The columns of the statement's result, and a value of the current row
    // by its column's place among them (Null at the end).
    const QStringList& columnNames() const { return m_columns; }
    QVariant value(qsizetype column) const {
        return eof() || m_current < 0 || column < 0 || column >= m_columns.size() ? QVariant()
                                                                                 : m_rows[m_current][column];
    }

    // List fill: 链接字符串 of every row, in order (empty for no rows).
    QStringList displayStrings();

    // Why the result set failed: the statement could not be run (the slot is
    // then closed), a row could not be read (the rows end there), or a column
    // asked for does not exist. Empty while nothing failed. The first failure
    // of each query also goes to the database's failure handler.
    QString lastError() const { return m_error; }
    bool failed() const { return !m_error.isEmpty(); }

private:
    friend class GameDatabase;
    explicit RecordSet(GameDatabase& owner) : m_owner(owner) {}
    bool open(const QSqlDatabase& db, const QString& statement, const QVariantList& bindings);
    bool fetchUpTo(qsizetype row);
    qsizetype columnIndex(const QString& column) const;
    void fail(const QString& reason) const;

    GameDatabase& m_owner;
    std::unique_ptr<QSqlQuery> m_query;
    QVector<QVector<QVariant>> m_rows;
    QStringList m_columns;
    bool m_open = false;
    bool m_exhausted = false;
    qsizetype m_current = -1;  // -1 before the first row; m_rows.size() at the end
    mutable QString m_error;
};

enum class Slot { Main, Filter };

class GameDatabase {
public:
    static const QString kFileName;  // "tsDATA.db"

    GameDatabase();
    ~GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    // Opens the database file in the database folder, read-only, and makes
    // sure it is a game database: a SQLite file holding the ten tables. On
    // failure the message names the file's full path and the reason (what is
    // missing; a file in use by another program is waited for about a second).
    bool open(QString* errorMessage);
    bool isOpen() const;
    QString filePath() const { return m_path; }

    // Whether every table has the columns (matched without regard to case).
    // Otherwise the message names the file, each table and its missing columns.
    bool hasColumns(const QList<TableColumns>& needed, QString* errorMessage);

    // Receives the message (naming the file and the reason) of every read that
    // fails after the database was opened: a statement that cannot run, a row
    // that cannot be read, a missing column.
    // "无法读取游戏数据库文件“path”（reason）。", with "中的表 T" after the
    // file when a table is named: the one wording of a read that failed.
    QString readFailureMessage(const QString& reason, const QString& table = {}) const;

    void setFailureHandler(std::function<void(const QString&)> handler) { m_failureHandler = std::move(handler); }

    // Closes what the slot holds and opens the statement in it. Bindings are
    // the values of the statement's "?" placeholders: text typed by the user
    // reaches the database only this way.
    RecordSet& query(Slot slot, const QString& statement, const QVariantList& bindings = {});
    RecordSet& slot(Slot slot) { return slot == Slot::Main ? m_main : m_filter; }

    // tsDATA.db is looked for beside the program (a build or a portable copy),
    // then in the installed program's data folder (../share/tessaro-calc from
    // the program's folder), never anywhere else.
    // The program folder to assume instead of the real one (tests); empty:
    // the real one.
    static void setDatabaseFolder(const QString& folder);

private:
    friend class RecordSet;
    void reportFailure(const QString& reason) const;
    QString shownPath() const;

    QString m_connectionName;
    QString m_path;
    QStringList m_searched;   // every place looked for the file, in order
    QString m_folderProblem;  // why the program's folder is unknown, if it is
    RecordSet m_main{*this};
    RecordSet m_filter{*this};
    std::function<void(const QString&)> m_failureHandler;
};

}  // namespace ts
