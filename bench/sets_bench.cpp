// Cost of the saved-sets database: a save (one write transaction with a
// rollback journal), the list of all sets sorted in Chinese collation, one
// look-up by name, and the check of a set against the game data.
//
// Run:  cmake --build build -j2 --target sets_bench && build/bin/sets_bench

#include "data/database.h"
#include "damage/setcheck.h"
#include "sets/setstore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ts;

namespace {

SideSetup sampleSetup() {
    SideSetup setup;
    setup.creature = QStringLiteral("No.016 波波  ポッポ  普+飞");
    setup.abilityOption = 2;
    setup.nature = QStringLiteral("固执 いじっぱり ADAMANT +物攻-特攻");
    setup.level = QStringLiteral("50");
    setup.iv.fill(QStringLiteral("31"));
    setup.ev = {QStringLiteral("4"), QStringLiteral("252"), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("252")};
    return setup;
}

// A store in a fresh folder holding `count` sets named 配置1.. 配置count.
struct FilledStore {
    explicit FilledStore(int count) : store(dir.path()) {
        QString error;
        for (int i = 1; i <= count; ++i)
            store.save(QStringLiteral("配置%1").arg(i), sampleSetup(), true, &error);
    }
    QTemporaryDir dir;
    SetStore store;
};

void BM_SaveReplacing(benchmark::State& state) {
    FilledStore filled(int(state.range(0)));
    const SideSetup setup = sampleSetup();
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(filled.store.save(QStringLiteral("配置1"), setup, true, &error));
}
BENCHMARK(BM_SaveReplacing)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ListSorted(benchmark::State& state) {
    FilledStore filled(int(state.range(0)));
    QList<SavedSet> sets;
    QString error;
    for (auto _ : state)
        filled.store.list(&sets, &error);
    state.counters["sets"] = double(sets.size());
}
BENCHMARK(BM_ListSorted)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    FilledStore filled(1000);
    SavedSet set;
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(filled.store.find(QStringLiteral("配置500"), &set, &error));
}
BENCHMARK(BM_FindByName)->Unit(benchmark::kMicrosecond);

void BM_CheckAgainstGameData(benchmark::State& state) {
    GameDatabase db;
    QString error;
    if (!db.open(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const SideSetup setup = sampleSetup();
    for (auto _ : state)
        benchmark::DoNotOptimize(setupProblem(db, setup));
}
BENCHMARK(BM_CheckAgainstGameData)->Unit(benchmark::kMicrosecond);

}  // namespace
