#pragma once
// The coverage calculation as the button "计算打击面并输出结果" runs it: read the
// chart rows of the ticked types and the competitive creature list, compute,
// and replace the report file.

#include "coverage/coverage.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ts {

class GameDatabase;
class StoredTable;

inline const QString kReportFileName = QStringLiteral("EffectOutput.txt");
// The first line of the remark after a report was written; the second names
// the report's full path.
inline const QString kReportDoneRemark = QStringLiteral("检查结果已输出。");

using TickedTypes = std::array<bool, kAttackTypeCount>;

// The type chart (statProperty) as the window reads it when it loads, in the
// filter slot. False with the message naming the file, the table and the
// reason when it cannot be read.
bool readChartTable(GameDatabase& db, StoredTable* chart, QString* error);

// Per ticked type, from the first row of the chart, the row whose 攻击属性 is
// exactly its caption. False with a remark naming what is missing when a
// ticked type has no row.
bool readTickedChart(const StoredTable& chartTable, const TickedTypes& ticked, TickedChart* chart, QString* missing);

// "SELECT * FROM statRaceBattle " in the main slot: the first 295 rows, in
// stored order. False with a remark when the table has fewer rows.
bool readCreatureRows(GameDatabase& db, std::vector<CreatureRow>* rows, QString* missing);

// The path of a report file as a remark shows it: a relative path is shown
// under the working folder, decoded as well as its name allows; empty when
// the working folder cannot be determined (for instance it has been removed).
QString shownReportPath(const QString& reportPath);

struct CoverageRun {
    // Set once every ticked type's chart row was read: the hidden box and the
    // legend show it even when no report could be written.
    std::optional<EffectTable> effectTable;
    QString remark;  // the text for lblOutPut
    bool reportWritten = false;
    QString reportPath;  // once written: the report's full path, as the remark shows it
};

// The whole calculation. The report goes to reportPath as UTF-8 without a
// byte-order mark, replacing the old file only once it is complete; missing
// data or an unwritable file leave any earlier report as it was. A relative
// reportPath (the window passes kReportFileName) is written by that relative
// name in the working folder, whatever the folder's name.
// The chart is the one read when the window loaded; the creature list is read
// from the database.
CoverageRun runCoverage(GameDatabase& db, const StoredTable& chartTable, const TickedTypes& ticked,
                        const QString& reportPath);

}  // namespace ts
