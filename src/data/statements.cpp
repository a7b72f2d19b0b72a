/*
 * Builds SQL texts by joining fixed clauses to the names and values given. Table and column names
 * go in exactly as passed, so they must be the program's own names. Search texts for creatures and
 * moves travel separately as bindings.
 */
#include "data/statements.h"

namespace ts::sql {

QString selectAll(const QString& table) {
    return QStringLiteral("SELECT * FROM ") + table + u' ';
}

QString selectDisplayStrings(const QString& table) {
    return QStringLiteral("SELECT 链接字符串 FROM ") + table + u' ';
}

QString whereContains(const QString& column, const QString& text) {
    return QStringLiteral("where ") + LikeCriterion::containing(column, text).criterionText();
}

QString whereEquals(const QString& column, qint64 number) {
    return QStringLiteral("WHERE ") + column + QStringLiteral(" = ") + QString::number(number);
}

QString whereNameIs(const QString& name) {
    // Works on a copy of the name; a'b ends up in the statement as 'a''b', so the apostrophe does
    // not end the literal.
    return QStringLiteral("where 中文姓名  like '") + QString(name).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// instr() is a plain containment test: no character of the text is a wildcard.
BoundStatement creatureSearch(const QString& baseStatement, const QString& text,
                              const QString& escapedText, qint64 number) {
    // The bindings must keep the order of the "?" marks: plain text, escaped text, number. A Null
    // name makes its own test Null rather than true, and the row can still match by another.
    return {baseStatement + QStringLiteral("WHERE instr(lower(中文姓名), lower(?)) > 0"
                                           " OR instr(lower(日文姓名), lower(?)) > 0"
                                           " OR MXID = ?"),
            {text, escapedText, number}};
}

BoundStatement moveSearch(const QString& baseStatement, const QString& escapedText) {
    // Each "?" takes its own value, so the same text is bound three times.
    return {baseStatement + QStringLiteral("WHERE instr(lower(中文招名), lower(?)) > 0"
                                           " OR instr(lower(日文招名), lower(?)) > 0"
                                           " OR instr(lower(英文招名), lower(?)) > 0"),
            {escapedText, escapedText, escapedText}};
}

}  // namespace ts::sql
