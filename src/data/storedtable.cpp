#include "data/storedtable.h"

#include "data/statements.h"

namespace ts {

bool StoredTable::read(GameDatabase& db, Slot slot, const QString& table, QString* error) {
    m_columns.clear();
    m_rows.clear();
    RecordSet& rs = db.query(slot, sql::selectAll(table));
    if (rs.isOpen()) {
        m_columns = rs.columnNames();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QVector<QVariant> values;
            values.reserve(m_columns.size());
            for (qsizetype c = 0; c < m_columns.size(); ++c)
                values.append(rs.value(c));
            m_rows.append(std::move(values));
        }
    }
    const QString failure = rs.lastError();
    rs.close();  // the rows are here now; the slot need not keep a second copy
    if (failure.isEmpty())
        return true;
    m_columns.clear();
    m_rows.clear();
    if (error)
        *error = db.readFailureMessage(failure, table);
    return false;
}

qsizetype StoredTable::columnIndex(const QString& column) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype StoredTable::find(const LikeCriterion& criterion) const {
    const qsizetype column = columnIndex(criterion.column);
    if (column < 0)
        return -1;
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        if (criterion.matches(m_rows[row][column]))
            return row;
    return -1;
}

QVariant StoredTable::field(qsizetype row, const QString& column) const {
    const qsizetype c = columnIndex(column);
    if (c < 0 || row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row][c];
}

QStringList StoredTable::texts(const QString& column) const {
    QStringList out;
    const qsizetype c = columnIndex(column);
    if (c < 0)
        return out;
    out.reserve(m_rows.size());
    for (const QVector<QVariant>& row : m_rows)
        out << row[c].toString();
    return out;
}

}  // namespace ts
