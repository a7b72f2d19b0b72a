#pragma once
// A window's connection to the game database and its two result-set slots.
//
// Every query runs in the same pattern: close what the slot holds, open the
// statement, then either read 链接字符串 of every row (list fill) or move to
// the first row, find forward and read fields (lookup). Rows come in stored
// order; nothing is ever sorted or written.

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
    double number(const QString& column) const;

    // List fill: 链接字符串 of every row, in order (empty for no rows).
    QStringList displayStrings();

    // Set when opening the statement failed; the slot is then closed.
    QString lastError() const { return m_error; }

private:
    friend class GameDatabase;
    bool open(const QSqlDatabase& db, const QString& statement, const QVariantList& bindings);
    bool fetchUpTo(qsizetype row);
    qsizetype columnIndex(const QString& column) const;

    std::unique_ptr<QSqlQuery> m_query;
    QVector<QVector<QVariant>> m_rows;
    QStringList m_columns;
    bool m_open = false;
    bool m_exhausted = false;
    qsizetype m_current = -1;  // -1 before the first row; m_rows.size() at the end
    QString m_error;
};

enum class Slot { Main, Filter };

class GameDatabase {
public:
    static const QString kFileName;  // "tsDATA.db"

    GameDatabase();
    ~GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    // Opens the database file in the database folder, read-only. On failure the
    // message names the file's full path and the reason.
    bool open(QString* errorMessage);
    bool isOpen() const;
    QString filePath() const { return m_path; }

    // Closes what the slot holds and opens the statement in it. Bindings are
    // the values of the statement's "?" placeholders: text typed by the user
    // reaches the database only this way.
    RecordSet& query(Slot slot, const QString& statement, const QVariantList& bindings = {});
    RecordSet& slot(Slot slot) { return slot == Slot::Main ? m_main : m_filter; }

    // Where tsDATA.db is looked for, in this order: beside the program (a build
    // or a portable copy), then in the installed program's data folder
    // (../share/tessaro-calc from the program's folder). Never anywhere else.
    static QStringList candidatePaths(const QString& programFolder);

    // The folder of the first candidate that exists (else the program's own).
    static QString databaseFolder();
    // The program folder to assume instead of the real one (tests); empty:
    // the real one.
    static void setDatabaseFolder(const QString& folder);

private:
    QString m_connectionName;
    QString m_path;
    QStringList m_searched;   // every place looked for the file, in order
    QString m_folderProblem;  // why the program's folder is unknown, if it is
    RecordSet m_main;
    RecordSet m_filter;
};

}  // namespace ts
