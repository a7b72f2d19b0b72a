#pragma once
// A whole table of the game database read once into memory. The database is
// read-only while the program runs (it is installed, or built by the build),
// so a window reads what it looks up at every click once, when it loads, and
// keeps it for its life: a look-up then costs no query.

#include "data/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace ts {

class StoredTable {
public:
    // Runs "SELECT * FROM table " in the slot and keeps every row, then closes
    // the slot. False with the read-failure message (the file, the table and
    // the reason) when the table cannot be read to its end.
    bool read(GameDatabase& db, Slot slot, const QString& table, QString* error);

    qsizetype rowCount() const { return m_rows.size(); }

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
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
};

}  // namespace ts
