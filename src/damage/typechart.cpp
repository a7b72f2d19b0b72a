#include "damage/typechart.h"

#include "common/gametables.h"
#include "data/database.h"
#include "data/statements.h"


#include <cmath>
#include <limits>

namespace ts {

std::optional<ChartRow> DatabaseTypeChart::row(const QString& attackingType) {
    m_error.clear();
    RecordSet& rs = m_db.query(Slot::Main, sql::selectAll(QStringLiteral("statProperty")));
    const auto unreadable = [&] {
        m_error = m_db.readFailureMessage(rs.lastError(), QStringLiteral("statProperty"));
        return std::nullopt;
    };
    if (!rs.isOpen())
        return unreadable();
    // Every row's 攻击属性 contains the empty text; an empty type has no row.
    if (attackingType.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    rs.find(LikeCriterion::containing(QStringLiteral("攻击属性"), attackingType));
    if (rs.failed())
        return unreadable();
    if (rs.eof())
        return std::nullopt;
    ChartRow cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QVariant value = rs.field(kTypeNames[i]);
        bool ok = false;
        const double number = value.isNull() ? 0.0 : value.toDouble(&ok);
        cells[i] = ok && std::isfinite(number) ? number : std::numeric_limits<double>::quiet_NaN();
    }
    if (rs.failed())
        return unreadable();
    return cells;
}

MemoryTypeChart& MemoryTypeChart::setCell(const QString& attackingType, const QString& defendingType, double rate) {
    auto it = m_rows.find(attackingType);
    if (it == m_rows.end()) {
        ChartRow ones;
        ones.fill(1.0);
        it = m_rows.insert(attackingType, ones);
    }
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
    auto it = m_answers.constFind(attackingType);
    if (it == m_answers.constEnd()) {
        Answer answer;
        answer.row = m_source.row(attackingType);
        answer.error = answer.row ? QString() : m_source.lastError();
        it = m_answers.insert(attackingType, answer);
    }
    m_error = it->error;
    return it->row;
}

}  // namespace ts
