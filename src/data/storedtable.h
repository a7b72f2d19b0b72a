#pragma once
// A whole table of the game database read once into memory. The database is
// read-only while the program runs (it is installed, or built by the build),
// so a window reads what it looks up at every click once, when it loads, and
// keeps it for its life: a look-up then costs no query.

#include "data/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace ts {

class StoredTable {
public:
    // Runs "SELECT * FROM table " in the slot and keeps every row, then closes
    // the slot. False with the read-failure message (the file, the table and
    // the reason) when the table cannot be read to its end.
    bool read(GameDatabase& db, Slot slot, const QString& table, QString* error);

    qsizetype rowCount() const { return m_rowCount; }

    // The first row, from the start, that meets the criterion, as the find of
    // a result set gives it; -1 when none does (or the column is unknown).
    qsizetype find(const LikeCriterion& criterion) const;

    // A column's index (matched without regard to case), or -1.
    qsizetype columnIndex(const QString& column) const;

    // Values of a row, as a result set gives them: Null for an unknown column
    // or row.
    QVariant field(qsizetype row, const QString& column) const;
    bool isNull(qsizetype row, const QString& column) const { return field(row, column).isNull(); }
    QString text(qsizetype row, const QString& column) const { return field(row, column).toString(); }
    // The value as a number: 0 for Null.
    double number(qsizetype row, const QString& column) const { return field(row, column).toDouble(); }

    // The column's values of every row as texts, in stored order.
    QStringList texts(const QString& column) const;

private:
    // A cell in eight bytes: an integer, a real, a span of m_text, the type of
    // a Null, or the place of a value of another kind in m_others. A table of
    // many texts then costs its characters and little more.
    enum class Kind : quint8 { Null, Integer, Real, Text, Other };
    struct Span {
        quint32 offset;
        quint32 length;
    };
    union Cell {
        qint64 integer;
        double real;
        Span text;
        int nullType;
        quint32 other;
    };

    void append(const QVariant& value);
    qsizetype cellIndex(qsizetype row, qsizetype column) const { return row * m_columns.size() + column; }
    QVariant value(qsizetype cell) const;
    QStringView textOf(const Cell& cell) const { return QStringView(m_text).mid(cell.text.offset, cell.text.length); }

    QStringList m_columns;
    qsizetype m_rowCount = 0;
    std::vector<Cell> m_cells;  // row by row
    std::vector<Kind> m_kinds;  // of each cell
    QString m_text;             // every text cell, end to end
    std::vector<QVariant> m_others;
};

}  // namespace ts
