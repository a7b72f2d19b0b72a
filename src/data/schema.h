#pragma once
// The tables of the game database, and the columns each calculator reads of
// them. A calculator's window checks its columns when it loads, so that no
// read of a missing column can pass for a value.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace ts {

struct TableColumns {
    QString table;
    QStringList columns;
};

// The ten tables every game database holds.
const QStringList& gameTables();

// The held items (read by the damage calculator only, so a database is not
// refused for lacking it), with every column of the table.
extern const QString kHeldItemTable;  // "statItem"
const TableColumns& heldItemColumns();

// Columns of the preset and nature tables by stat index (natures: stats 1..5).
extern const std::array<QString, 6> kEffortColumns;       // statCommonEffort
extern const std::array<QString, 6> kHiddenPowerColumns;  // statHiddenPower
extern const std::array<QString, 5> kNatureColumns;       // statPersonality

// What each calculator reads.
const QList<TableColumns>& damageCalculatorColumns();
const QList<TableColumns>& ivCalculatorColumns();
const QList<TableColumns>& coverageCalculatorColumns();

}  // namespace ts
