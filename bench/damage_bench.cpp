// Per-call cost of the damage engine: one calculation with its report (type
// chart in memory, and read from the game database as the window does), and
// the final-stat rule.
//
// Run:  cmake --build build -j2 --target damage_bench && build/bin/damage_bench
// (the database tsDATA.db is found beside the program).
#include "damage/combatant.h"
#include "damage/damage.h"
#include "damage/report.h"
#include "damage/typechart.h"
#include "data/database.h"


#include <benchmark/benchmark.h>

#include <cstdio>

using namespace ts;

namespace {

// A fire punch of a level-100 attacker against a grass defender.
DamageInput sampleInput() {
    DamageInput in;
    in.move.moveName = QStringLiteral("火焰拳");
    in.move.moveType = QStringLiteral("火焰");
    in.move.moveCategory = QStringLiteral("物理");
    in.move.movePower = 75;
    in.move.moveAccuracy = 100;
    in.move.moveMinHits = in.move.moveMaxHits = 1;
    in.atk.name = QStringLiteral("烈焰马");
    in.atk.ability = QStringLiteral("引火");
    in.atk.type1 = QStringLiteral("火焰");
    in.atk.type2 = QStringLiteral("无");
    in.atk.level = 100;
    in.atk.final[0] = 271;
    in.def.name = QStringLiteral("妙蛙花");
    in.def.ability = QStringLiteral("茂盛");
    in.def.type1 = QStringLiteral("草");
    in.def.type2 = QStringLiteral("毒");
    in.def.level = 100;
    in.def.final[0] = 364;
    in.atkFinalBox = {271, 328, 176, 196, 196, 339};
    in.defFinalBox = {364, 202, 203, 236, 236, 196};
    in.atkIVBox = {31, 31, 31, 31, 31, 31};
    in.weather = Weather::Sunny;
    in.hpRate = 0.75;
    return in;
}

void runCalculations(benchmark::State& state, TypeChart& chart) {
    const DamageInput in = sampleInput();
    for (auto _ : state) {
        MoveState move = in.move;
        IgnoreBounds bounds;
        const DamageOutcome out = computeDamage(in, move, bounds, chart);
        QString report = formatDamageReport(in, move, *out.result);
        benchmark::DoNotOptimize(report);
    }
}

void BM_ComputeDamageAndReport_MemoryChart(benchmark::State& state) {
    MemoryTypeChart chart;
    chart.setCell(QStringLiteral("火焰"), QStringLiteral("草"), 2);
    runCalculations(state, chart);
}
BENCHMARK(BM_ComputeDamageAndReport_MemoryChart);

void BM_ComputeDamageAndReport_DatabaseChart(benchmark::State& state) {
    GameDatabase db;
    QString error;
    if (!db.open(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    DatabaseTypeChart chart(db);
    runCalculations(state, chart);
}
BENCHMARK(BM_ComputeDamageAndReport_DatabaseChart);

void BM_FinalStat(benchmark::State& state) {
    std::int32_t ev = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finalStat(100, 31, ev, 100, 1.1));
        ev = (ev + 4) & 255;
    }
}
BENCHMARK(BM_FinalStat);

}  // namespace
