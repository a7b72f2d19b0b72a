/*
 * Copies a query's rows into compact arrays and answers look-ups from them. Reading goes over the
 * rows twice, first to measure and then to store, which works because the record set keeps fetched
 * rows. Each cell has an entry in m_cells and, at the same index, its kind in m_kinds, which tells
 * which member of the union may be read. Texts lie end to end in m_text, and values of rarer types
 * go to m_others.
 */
#include "data/storedtable.h"

#include "data/statements.h"

namespace ts {

// Starts from an empty object, so a second read replaces the first, and a failed one leaves no
// rows. A table without rows is still a success.
bool StoredTable::read(GameDatabase& db, Slot slot, const QString& table, QString* error) {
    *this = StoredTable();
    RecordSet& rs = db.query(slot, sql::selectAll(table));
    if (rs.isOpen()) {
        m_columns = rs.columnNames();
        // Sized first, so that nothing grows (and leaves its old copy behind).
        qsizetype cells = 0;
        qsizetype characters = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (qsizetype c = 0; c < m_columns.size(); ++c, ++cells)
                if (const QVariant value = rs.value(c); value.typeId() == QMetaType::QString)
                    characters += value.toString().size();
        m_cells.reserve(std::size_t(cells));
        m_kinds.reserve(std::size_t(cells));
        m_text.reserve(characters);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            for (qsizetype c = 0; c < m_columns.size(); ++c)
                append(rs.value(c));
            ++m_rowCount;
        }
    }
    // Checked after the loops because a row that cannot be read also ends them, and a partial
    // table would otherwise pass for a whole one. Copied before close(), so the message does not
    // depend on what closing does to the slot.
    const QString failure = rs.lastError();
    rs.close();  // the rows are here now; the slot need not keep a second copy
    if (failure.isEmpty())
        return true;
    *this = StoredTable();
    if (error)
        *error = db.readFailureMessage(failure, table);
    return false;
}

void StoredTable::append(const QVariant& value) {
    Cell cell{};
    Kind kind = Kind::Other;
    // Tested first, since a Null can still carry a type such as QString and would be taken for an
    // empty text. The type is kept so that value() can rebuild the same Null.
    if (value.isNull()) {
        kind = Kind::Null;
        cell.nullType = value.metaType().id();
    } else if (value.typeId() == QMetaType::LongLong) {
        kind = Kind::Integer;
        cell.integer = value.toLongLong();
    } else if (value.typeId() == QMetaType::Double) {
        kind = Kind::Real;
        cell.real = value.toDouble();
    } else if (value.typeId() == QMetaType::QString) {
        kind = Kind::Text;
        const QString text = value.toString();
        // The offset is taken before the text is added: with 5 characters stored, a text of 3 gets
        // {5, 3} and m_text grows to 8. Offsets and lengths must fit in 32 bits.
        cell.text = {quint32(m_text.size()), quint32(text.size())};
        m_text += text;
    } else {
        cell.other = quint32(m_others.size());
        m_others.push_back(value);
    }
    m_cells.push_back(cell);
    m_kinds.push_back(kind);
}

// The value as the result set gave it.
QVariant StoredTable::value(qsizetype index) const {
    const Cell& cell = m_cells[std::size_t(index)];
    switch (m_kinds[std::size_t(index)]) {
    case Kind::Null: return QVariant(QMetaType(cell.nullType));
    case Kind::Integer: return QVariant(cell.integer);
    case Kind::Real: return QVariant(cell.real);
    case Kind::Text: return QVariant(textOf(cell).toString());
    case Kind::Other: break;
    }
    return m_others[cell.other];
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
    for (qsizetype row = 0; row < m_rowCount; ++row) {
        // Cells lie row by row: with 3 columns, row 2 and column 1 give index 7.
        const qsizetype index = cellIndex(row, column);
        // Text cells are compared in place through a view, without building a QString for each
        // row; other kinds are rebuilt as a QVariant first.
        const bool met = m_kinds[std::size_t(index)] == Kind::Text
                             ? criterion.matchesText(textOf(m_cells[std::size_t(index)]))
                             : criterion.matches(value(index));
        if (met)
            return row;
    }
    return -1;
}

QVariant StoredTable::field(qsizetype row, const QString& column) const {
    const qsizetype c = columnIndex(column);
    if (c < 0 || row < 0 || row >= m_rowCount)
        return {};
    return value(cellIndex(row, c));
}

QStringList StoredTable::texts(const QString& column) const {
    QStringList out;
    const qsizetype c = columnIndex(column);
    // An unknown column gives an empty list, whereas a Null cell in a known column gives an empty
    // text and keeps its place.
    if (c < 0)
        return out;
    out.reserve(m_rowCount);
    for (qsizetype row = 0; row < m_rowCount; ++row)
        out << value(cellIndex(row, c)).toString();
    return out;
}

}  // namespace ts
