#pragma once
// The type chart read from the game database (table statProperty), and a
// chart held in memory.

#include "damage/damage.h"

#include <QHash>

#include <vector>

namespace ts {

class GameDatabase;

// Runs "SELECT * FROM statProperty " in the main slot and finds the first row
// whose 攻击属性 contains the type, on every call (nothing is cached). A cell
// that is Null reads as 0; one that holds no number as NaN.
class DatabaseTypeChart : public TypeChart {
public:
    explicit DatabaseTypeChart(GameDatabase& db) : m_db(db) {}
    std::optional<ChartRow> row(const QString& attackingType) override;
    QString lastError() const override { return m_error; }

private:
    GameDatabase& m_db;
    QString m_error;
};

// The chart of the game database read whole once, when a window loads, and
// kept for the window's life (the database does not change while the program
// runs). It gives what DatabaseTypeChart gives, without a query.
class StoredTypeChart : public TypeChart {
public:
    // Reads every row of statProperty in the main slot. False with the message
    // naming the file, the table and the reason when it cannot be read.
    bool read(GameDatabase& db, QString* error);
    std::optional<ChartRow> row(const QString& attackingType) override;

private:
    struct Row {
        QString attackingType;
        ChartRow cells{};
    };
    std::vector<Row> m_rows;
    // Attacking type -> its row, or -1; a short list, as for MemoizedTypeChart.
    std::vector<std::pair<QString, qsizetype>> m_found;
};

// A chart whose rows are set by the program; a row is found by the exact
// attacking type. New rows start with 1 in every cell.
class MemoryTypeChart : public TypeChart {
public:
    MemoryTypeChart& setCell(const QString& attackingType, const QString& defendingType, double rate);
    MemoryTypeChart& setRow(const QString& attackingType, const ChartRow& cells);
    std::optional<ChartRow> row(const QString& attackingType) override;

private:
    QHash<QString, ChartRow> m_rows;
};

// Remembers what another chart gave for each attacking type (a row, or none
// with its reason): a run of many calculations reads the store once per type.
class MemoizedTypeChart : public TypeChart {
public:
    explicit MemoizedTypeChart(TypeChart& source) : m_source(source) {}
    std::optional<ChartRow> row(const QString& attackingType) override;
    QString lastError() const override { return m_error; }

private:
    struct Answer {
        QString attackingType;
        std::optional<ChartRow> row;
        QString error;
    };
    TypeChart& m_source;
    // A run asks for one or two types, rarely more than the game has: a short
    // list searched in order costs less than hashing the type on every call.
    std::vector<Answer> m_answers;
    QString m_error;
};

}  // namespace ts
