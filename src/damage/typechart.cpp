/*
 * Finds the chart row of an attacking type: in the game's table on each call, in a copy of that
 * table, among rows set by the program, or among another chart's remembered answers. The first two
 * share one criterion and one cell conversion, so they choose a row by the same rule. The copy has
 * to be read before it is asked, since without rows it finds no type. A type without a row gives
 * nullopt; the database and remembering charts also keep an error text for a read that failed.
 */
#include "damage/typechart.h"

#include "common/gametables.h"
#include "data/database.h"
#include "data/statements.h"
#include "data/storedtable.h"


#include <algorithm>
#include <cmath>
#include <limits>

namespace ts {

namespace {

const QString kChartTable = QStringLiteral("statProperty");

// The row of a type is the first whose 攻击属性 contains it.
LikeCriterion chartRowCriterion(const QString& attackingType) {
    return LikeCriterion::containing(QStringLiteral("攻击属性"), attackingType);
}

double chartCell(const QVariant& value) {
    bool ok = false;
    const double number = value.isNull() ? 0.0 : value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

std::optional<ChartRow> DatabaseTypeChart::row(const QString& attackingType) {
    m_error.clear();
    RecordSet& rs = m_db.query(Slot::Main, sql::selectAll(kChartTable));
    const auto unreadable = [&] {
        m_error = m_db.readFailureMessage(rs.lastError(), kChartTable);
        return std::nullopt;
    };
    if (!rs.isOpen())
        return unreadable();
    // Every row's 攻击属性 contains the empty text; an empty type has no row.
    if (attackingType.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    rs.find(chartRowCriterion(attackingType));
    // Tested before eof: both ways out return nullopt, and the text that unreadable sets is what
    // tells a failed search from a type the table lacks.
    if (rs.failed())
        return unreadable();
    if (rs.eof())
        return std::nullopt;
    ChartRow cells{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = chartCell(rs.field(kTypeNames[i]));
    // One test after the loop covers the cell reads, so a row cut short by a failure is not
    // returned.
    if (rs.failed())
        return unreadable();
    return cells;
}

bool StoredTypeChart::read(GameDatabase& db, QString* error) {
    // m_found holds indexes into m_rows, so the two are emptied together; an index kept from an
    // earlier read could point past the new rows.
    m_rows.clear();
    m_found.clear();
    StoredTable table;
    if (!table.read(db, Slot::Main, kChartTable, error))
        return false;
    for (const QString& column : kTypeNames) {
        if (table.columnIndex(column) < 0) {
            if (error)
                *error = db.readFailureMessage(QStringLiteral("缺少列 ") + column, kChartTable);
            return false;
        }
    }
    m_rows.resize(std::size_t(table.rowCount()));
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        Row& row = m_rows[std::size_t(r)];
        row.attackingType = table.text(r, QStringLiteral("攻击属性"));
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            row.cells[i] = chartCell(table.field(r, kTypeNames[i]));
    }
    return true;
}

std::optional<ChartRow> StoredTypeChart::row(const QString& attackingType) {
    auto it = std::find_if(m_found.cbegin(), m_found.cend(),
                           [&](const auto& found) { return found.first == attackingType; });
    if (it == m_found.cend()) {
        qsizetype found = -1;
        const LikeCriterion criterion = chartRowCriterion(attackingType);
        // Every row's 攻击属性 contains the empty text; an empty type has no row.
        for (std::size_t r = 0; !attackingType.isEmpty() && r < m_rows.size() && found < 0; ++r)
            if (criterion.matches(m_rows[r].attackingType))
                found = qsizetype(r);
        // A miss is kept too, as -1, so a type the table lacks is searched for once.
        m_found.emplace_back(attackingType, found);
        it = m_found.cend() - 1;
    }
    if (it->second < 0)
        return std::nullopt;
    return m_rows[std::size_t(it->second)].cells;
}

MemoryTypeChart& MemoryTypeChart::setCell(const QString& attackingType, const QString& defendingType, double rate) {
    auto it = m_rows.find(attackingType);
    if (it == m_rows.end()) {
        ChartRow ones;
        ones.fill(1.0);
        it = m_rows.insert(attackingType, ones);
    }
    // A defending type without an index changes no cell, but the row of ones made above stays.
    const int index = typeIndex(defendingType);
    if (index >= 0)
        (*it)[std::size_t(index)] = rate;
    return *this;
}

MemoryTypeChart& MemoryTypeChart::setRow(const QString& attackingType, const ChartRow& cells) {
    m_rows.insert(attackingType, cells);
    return *this;
}

std::optional<ChartRow> MemoryTypeChart::row(const QString& attackingType) {
    const auto it = m_rows.constFind(attackingType);
    if (it == m_rows.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<ChartRow> MemoizedTypeChart::row(const QString& attackingType) {
    auto it = std::find_if(m_answers.cbegin(), m_answers.cend(),
                           [&](const Answer& answer) { return answer.attackingType == attackingType; });
    if (it == m_answers.cend()) {
        Answer answer;
        answer.attackingType = attackingType;
        answer.row = m_source.row(attackingType);
        // A refusal is remembered with its reason, so a failed read is not tried again for that
        // type.
        answer.error = answer.row ? QString() : m_source.lastError();
        m_answers.push_back(std::move(answer));
        it = m_answers.cend() - 1;
    }
    // Set for remembered answers as well: lastError then belongs to the type just asked for, and
    // is empty when it has a row.
    m_error = it->error;
    return it->row;
}

}  // namespace ts
