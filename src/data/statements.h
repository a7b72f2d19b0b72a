#pragma once
// Statement texts of the calculators' queries. A base statement (a SELECT of a
// whole table) ends in one blank, so a clause follows the table name after
// exactly one blank.

#include "data/database.h"

#include <QString>
#include <QVariantList>

namespace ts::sql {

// "SELECT * FROM table "
QString selectAll(const QString& table);
// "SELECT 链接字符串 FROM table "
QString selectDisplayStrings(const QString& table);

// "where column like '%text%'" (apostrophes doubled)
QString whereContains(const QString& column, const QString& text);
// "WHERE column = number"
QString whereEquals(const QString& column, qint64 number);
// "where 中文姓名  like 'name'": exact match on a stored name (two blanks before
// "like", apostrophes doubled).
QString whereNameIs(const QString& name);

// A statement with placeholders and the values that fill them. Text typed by
// the user is always one of the values, never part of the statement.
struct BoundStatement {
    QString statement;
    QVariantList bindings;
};

// Rows of the base statement's table whose 中文姓名 contains the search text,
// or whose 日文姓名 contains the escaped text, or whose MXID is the number.
// % and _ in the texts match themselves.
BoundStatement creatureSearch(const QString& baseStatement, const QString& text,
                              const QString& escapedText, qint64 number);
// Rows whose 中文招名, 日文招名 or 英文招名 contains the escaped text (Latin letters
// without regard to case).
BoundStatement moveSearch(const QString& baseStatement, const QString& escapedText);

}  // namespace ts::sql
