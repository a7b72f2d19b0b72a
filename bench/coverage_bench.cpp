// One coverage calculation with all 18 attacking types ticked.

#include "coverage/coveragerun.h"
#include "common/atomicfile.h"
#include "data/database.h"
#include "data/storedtable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ts;

namespace {

// Times one coverage calculation at three depths, so that subtracting one case from another shows
// where the time goes. The first case runs runCoverage whole, while the other two share a helper
// that reads chart and creatures beforehand and differ only in whether the report is written. Each
// case opens its own database before its timed loop, and a failed step ends it through
// SkipWithError.
TickedTypes allTicked() {
    TickedTypes ticked{};
    ticked.fill(true);
    return ticked;
}

// The whole click: the creature query, the computation and the report file
// (the chart is read with the window).
void BM_CoverageCalculationAllTypes(benchmark::State& state) {
    GameDatabase db;
    StoredTable chart;
    QString error;
    if (!db.open(&error) || !readChartTable(db, &chart, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Must outlive the loop: its destructor removes the folder and the report in it.
    QTemporaryDir dir;
    const QString path = dir.filePath(kReportFileName);
    for (auto _ : state) {
        const CoverageRun run = runCoverage(db, chart, allTicked(), path);
        if (!run.reportWritten) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(run.remark.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_CoverageCalculationAllTypes)->Unit(benchmark::kMillisecond);

// The rows already read: the computation and the report text, with and
// without writing the file.
void computeAndMaybeWrite(benchmark::State& state, bool write) {
    GameDatabase db;
    QString error;
    StoredTable table;
    TickedChart chart;
    std::vector<CreatureRow> creatures;
    // The order matters: each read needs the open database, and readTickedChart needs the table
    // filled just before it.
    if (!db.open(&error) || !readChartTable(db, &table, &error) || !readTickedChart(table, allTicked(), &chart, &error) ||
        !readCreatureRows(db, &creatures, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(kReportFileName);
    for (auto _ : state) {
        const EffectReport report = makeCoverageReport(makeEffectTable(chart), creatures);
        // With write false the UTF-8 conversion is skipped too, so the difference between the two
        // cases includes it.
        if (write && !writeFileAtomically(path, report.text().toUtf8(), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(report.text().data());
    }
}

void BM_CoverageComputeAndWriteAllTypes(benchmark::State& state) {
    computeAndMaybeWrite(state, true);
}
BENCHMARK(BM_CoverageComputeAndWriteAllTypes)->Unit(benchmark::kMillisecond);

void BM_CoverageComputeOnlyAllTypes(benchmark::State& state) {
    computeAndMaybeWrite(state, false);
}
// Reported in microseconds, the writing case in milliseconds: 1.5 ms there compares with 1500
// here.
BENCHMARK(BM_CoverageComputeOnlyAllTypes)->Unit(benchmark::kMicrosecond);

}  // namespace
