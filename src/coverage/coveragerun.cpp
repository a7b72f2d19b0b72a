/*
 * Runs the coverage calculation from the database to the report file. runCoverage takes the chart
 * rows of the ticked types from an already loaded table, reads the creature rows, has the report
 * built and writes it to disk. The steps depend on each other, so the first failure ends the run,
 * with its explanation in the remark of the returned CoverageRun.
 */
#include "coverage/coveragerun.h"

#include "common/atomicfile.h"
#include "data/database.h"
#include "data/statements.h"
#include "data/storedtable.h"

#include <QDir>

namespace ts {

namespace {

const QString kChartTable = QStringLiteral("statProperty");

// Call it while rs still holds the failure, because the message quotes its last error.
QString unreadableTable(const QString& table, const RecordSet& rs) {
    return QStringLiteral("数据缺失：无法读取 %1（%2），未输出报告。").arg(table, rs.lastError());
}

}  // namespace

bool readChartTable(GameDatabase& db, StoredTable* chart, QString* error) {
    return chart->read(db, Slot::Filter, kChartTable, error);
}

// Stops at the first ticked type without a row. The chart is then only partly filled, so the
// caller must not use it after a false result.
bool readTickedChart(const StoredTable& chartTable, const TickedTypes& ticked, TickedChart* chart, QString* missing) {
    for (int a = 0; a < kAttackTypeCount; ++a) {
        auto& row = (*chart)[std::size_t(a)];
        // Clears what an earlier use may have left, so an unticked type ends up without a value.
        row.reset();
        if (!ticked[std::size_t(a)])
            continue;
        const QString& caption = attackTypeName(a);
        const qsizetype r = chartTable.find(LikeCriterion::equalTo(QStringLiteral("攻击属性"), caption));
        if (r < 0) {
            *missing = QStringLiteral("数据缺失：%1 中没有攻击属性“%2”，未输出报告。").arg(kChartTable, caption);
            return false;
        }
        ChartRow values{};
        for (int d = 0; d < kTypeCount; ++d)
            values[std::size_t(d)] = chartTable.number(r, kTypeNames[std::size_t(d)]);
        row = values;
    }
    return true;
}

bool readCreatureRows(GameDatabase& db, std::vector<CreatureRow>* rows, QString* missing) {
    const QString table = QStringLiteral("statRaceBattle");
    RecordSet& rs = db.query(Slot::Main, sql::selectAll(table));
    if (!rs.isOpen()) {
        *missing = unreadableTable(table, rs);
        return false;
    }
    // From here on a failure leaves the rows read so far in the list; only a true result means
    // that all 295 are there.
    rows->clear();
    rows->reserve(kCoverageCreatureCount);
    rs.moveFirst();
    for (int i = 0; i < kCoverageCreatureCount; ++i) {
        // Tested before the end of the data, so that a read error isn't reported as a table with
        // too few rows.
        if (rs.failed()) {
            *missing = unreadableTable(table, rs);
            return false;
        }
        // i equals the number of rows already stored: if the table ends after 200, the test
        // succeeds at i = 200 and the message says 200 of 295.
        if (rs.eof()) {
            *missing = QStringLiteral("数据缺失：%1 只有 %2 行，需要 %3 行，未输出报告。")
                           .arg(table)
                           .arg(i)
                           .arg(kCoverageCreatureCount);
            return false;
        }
        CreatureRow row;
        row.creatureType1 = rs.text(QStringLiteral("属性1"));
        row.creatureType2 = rs.text(QStringLiteral("属性2"));
        row.abilityName[0] = rs.text(QStringLiteral("特性1"));
        row.abilityName[1] = rs.isNull(QStringLiteral("特性2")) ? QString() : rs.text(QStringLiteral("特性2"));
        row.linkText = rs.text(QStringLiteral("链接字符串"));
        rows->push_back(std::move(row));
        rs.moveNext();
    }
    // The loop tests for failure only before reading a row, so the last moveNext needs this check.
    // The end of the data is no error here, as a table may have exactly 295 rows.
    if (rs.failed()) {
        *missing = unreadableTable(table, rs);
        return false;
    }
    return true;
}

// A relative path is joined to the current folder: "out.txt" in /data is shown as /data/out.txt.
// An empty result means that the folder can't be determined, and runCoverage then stops before
// writing.
QString shownReportPath(const QString& reportPath) {
    if (!QDir::isRelativePath(reportPath))
        return QDir::toNativeSeparators(reportPath);
    const QString folder = QDir::currentPath();
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(QDir(folder).filePath(reportPath));
}

CoverageRun runCoverage(GameDatabase& db, const StoredTable& chartTable, const TickedTypes& ticked,
                        const QString& reportPath) {
    CoverageRun run;
    TickedChart chart;
    if (!readTickedChart(chartTable, ticked, &chart, &run.remark))
        return run;
    // Stored before the creatures are read, so the caller gets the effect table even when a later
    // step fails.
    run.effectTable = makeEffectTable(chart);

    std::vector<CreatureRow> creatures;
    if (!readCreatureRows(db, &creatures, &run.remark))
        return run;

    const EffectReport report = makeCoverageReport(*run.effectTable, creatures);
    const QString failed = QStringLiteral("报告文件无法写入：");
    const QString shownPath = shownReportPath(reportPath);
    if (shownPath.isEmpty()) {
        run.remark = failed + kReportFileName + QStringLiteral("（当前工作目录已不存在或无法确定）。");
        return run;
    }
    QString reason;
    // The file is written to the path as given; shownPath serves only the messages and the result.
    if (!writeFileAtomically(reportPath, report.text().toUtf8(), &reason)) {
        run.remark = failed + shownPath + QStringLiteral("（") + reason + QStringLiteral("）。");
        return run;
    }
    run.reportWritten = true;
    run.reportPath = shownPath;
    run.remark = kReportDoneRemark + u'\n' + shownPath;
    return run;
}

}  // namespace ts
