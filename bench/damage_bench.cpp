// Per-call cost of the damage engine: one calculation with its report (type
// chart in memory, and read from the game database as the window does), the
// original formula beside the game's computation, that one also with held
// items and with what acts between uses; the rows of the versus table (every
// creature of the competitive list, once per ability) computed either way, and
// the game's way with an attacker's item; and the final-stat rule.
//
// Run:  cmake --build build -j2 --target damage_bench && build/bin/damage_bench
// (the database tsDATA.db is found beside the program).
#include "damage/combatant.h"
#include "damage/damage.h"
#include "damage/exact.h"
#include "damage/exactreport.h"
#include "damage/items.h"
#include "damage/report.h"
#include "damage/typechart.h"
#include "damage/versus.h"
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

void runExactCalculations(benchmark::State& state, const DamageInput& in, TypeChart& chart) {
    for (auto _ : state) {
        MoveState move = in.move;
        IgnoreBounds bounds;
        const ExactOutcome out = computeExactDamage(in, move, bounds, chart);
        QString report = formatExactReport(in, *out.result);
        benchmark::DoNotOptimize(report);
    }
}

void BM_ExactDamageAndReport_MemoryChart(benchmark::State& state) {
    MemoryTypeChart chart;
    chart.setCell(QStringLiteral("火焰"), QStringLiteral("草"), 2);
    runExactCalculations(state, sampleInput(), chart);
}
BENCHMARK(BM_ExactDamageAndReport_MemoryChart);

// A held item of the game database's table by its name; nothing held when
// the table cannot be read or has no such item.
ItemData heldItem(const QString& name) {
    GameDatabase db;
    std::vector<HeldItem> items;
    QString error;
    if (db.open(&error) && readHeldItems(db, &items, &error))
        for (const HeldItem& item : items)
            if (item.name == name)
                return item;
    std::fprintf(stderr, "no held item %s: %s\n", qPrintable(name), qPrintable(error));
    return {};
}

// The same with 木炭 on the attacker and 巧可果 on the defender (the berry
// halves the first hit, so the first use differs from the later ones).
void BM_ExactDamageAndReport_Items(benchmark::State& state) {
    DamageInput in = sampleInput();
    in.exact.atkItem = heldItem(QStringLiteral("木炭"));
    in.exact.defItem = heldItem(QStringLiteral("巧可果"));
    MemoryTypeChart chart;
    chart.setCell(QStringLiteral("火焰"), QStringLiteral("草"), 2);
    runExactCalculations(state, in, chart);
}
BENCHMARK(BM_ExactDamageAndReport_Items);

// The same with 隐形岩, 撒菱, the defender poisoned holding 吃剩的东西.
void BM_ExactDamageAndReport_BetweenUses(benchmark::State& state) {
    DamageInput in = sampleInput();
    in.exact.chkStealthRock = true;
    in.exact.cboSpikes = 1;
    in.optDefStatus1 = false;
    in.exact.optDefStatus2 = true;
    in.exact.defItem = heldItem(QStringLiteral("吃剩的东西"));
    MemoryTypeChart chart;
    chart.setCell(QStringLiteral("火焰"), QStringLiteral("草"), 2);
    chart.setCell(QStringLiteral("岩石"), QStringLiteral("草"), 1);
    runExactCalculations(state, in, chart);
}
BENCHMARK(BM_ExactDamageAndReport_BetweenUses);

// A knock-out that needs the distribution over five uses: a fire move
// against 厚脂肪 in sun, 85 to 102 against 433 HP.
DamageInput fiveUsesInput() {
    DamageInput in = sampleInput();
    in.move.moveName = QStringLiteral("大字爆炎");
    in.move.moveCategory = QStringLiteral("特殊");
    in.move.movePower = 120;
    in.atk.level = 72;
    in.atkFinalBox[3] = 275;
    in.def.type1 = QStringLiteral("普通");
    in.def.type2 = QStringLiteral("无");
    in.def.ability = QStringLiteral("厚脂肪");
    in.def.final[0] = 433;
    in.defFinalBox[0] = 433;
    in.defFinalBox[4] = 225;
    in.hpRate = 1;
    return in;
}

void BM_ExactDamageAndReport_FiveUses(benchmark::State& state) {
    MemoryTypeChart chart;
    chart.setCell(QStringLiteral("火焰"), QStringLiteral("普通"), 1);
    runExactCalculations(state, fiveUsesInput(), chart);
}
BENCHMARK(BM_ExactDamageAndReport_FiveUses);

// The same walked with 吃剩的东西 after every use (six uses then), and with
// 气势披带, which walks every use one by one.
void runFiveUsesHolding(benchmark::State& state, const QString& item) {
    DamageInput in = fiveUsesInput();
    in.exact.defItem = heldItem(item);
    MemoryTypeChart chart;
    chart.setCell(QStringLiteral("火焰"), QStringLiteral("普通"), 1);
    runExactCalculations(state, in, chart);
}

void BM_ExactDamageAndReport_FiveUsesLeftovers(benchmark::State& state) {
    runFiveUsesHolding(state, QStringLiteral("吃剩的东西"));
}
BENCHMARK(BM_ExactDamageAndReport_FiveUsesLeftovers);

void BM_ExactDamageAndReport_FiveUsesFocusSash(benchmark::State& state) {
    runFiveUsesHolding(state, QStringLiteral("气势披带"));
}
BENCHMARK(BM_ExactDamageAndReport_FiveUsesFocusSash);

// The versus table's defenders: every creature of the competitive list once
// per ability, level 100, individual values 31, no effort, full HP; the
// attacker, move and item (nothing by default) of sampleInput.
std::vector<DamageInput> versusInputs(GameDatabase& db, const DamageInput& attackerSide = sampleInput()) {
    std::vector<VersusCreature> creatures;
    QString error;
    if (!readVersusCreatures(db, &creatures, &error))
        return {};
    std::vector<DamageInput> inputs;
    for (const VersusCreature& c : creatures) {
        for (const QString& ability : c.abilities) {
            if (ability.isEmpty())
                continue;
            DamageInput in = attackerSide;
            in.hpRate = 1;
            Combatant& def = in.def;
            def = Combatant{};
            def.name = c.name;
            def.ability = ability;
            def.type1 = c.type1;
            def.type2 = c.type2;
            def.base = c.base;
            def.iv.fill(31);
            def.level = 100;
            for (int k = 0; k < 6; ++k)
                def.final[std::size_t(k)] = recordFinalStat(def, k, c.entry);
            in.defEntry = c.entry;
            for (std::size_t k = 0; k < 6; ++k)
                in.defFinalBox[k] = def.final[k];
            inputs.push_back(in);
        }
    }
    return inputs;
}

// One refresh of the rows' results and texts, the type chart read once per
// attacking type as the table reads it. `refresh(attackerSide)` starts a
// refresh and gives the row function, as the table reads the attacker's side
// once per refresh.
template <typename Refresh>
void runVersusRows(benchmark::State& state, Refresh refresh, const DamageInput& attackerSide = sampleInput()) {
    GameDatabase db;
    QString error;
    if (!db.open(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const std::vector<DamageInput> inputs = versusInputs(db, attackerSide);
    DatabaseTypeChart chart(db);
    for (auto _ : state) {
        MemoizedTypeChart memo(chart);
        const auto row = refresh(attackerSide);
        for (const DamageInput& in : inputs) {
            MoveState move = in.move;
            IgnoreBounds bounds;
            QString texts = row(in, move, bounds, memo);
            benchmark::DoNotOptimize(texts);
        }
    }
    state.counters["rows"] = double(inputs.size());
}

void BM_VersusRows_Original(benchmark::State& state) {
    runVersusRows(state, [](const DamageInput&) {
        return [](const DamageInput& in, MoveState& move, IgnoreBounds& bounds, TypeChart& chart) {
            const DamageResult r = *computeDamage(in, move, bounds, chart).result;
            return damageRangeText(r) + maxHpShareText(r) + knockOutText(r) + hitChanceText(r);
        };
    });
}
BENCHMARK(BM_VersusRows_Original)->Unit(benchmark::kMillisecond);

// The game's computation as the table runs it: the attacker's side read once.
auto exactRowTexts(const DamageInput& attackerSide) {
    return [attacker = prepareExactAttacker(attackerSide)](const DamageInput& in, MoveState&, IgnoreBounds& bounds,
                                                           TypeChart& chart) {
        const ExactResult x = *computeExactDamage(attacker, in, bounds, chart).result;
        const DamageResult& r = x.summary;
        return damageRangeText(r) + maxHpShareText(r) + exactOneUseText(x) + hitChanceText(r) + exactKnockOutText(x);
    };
}

void BM_VersusRows_Exact(benchmark::State& state) {
    runVersusRows(state, exactRowTexts);
}
BENCHMARK(BM_VersusRows_Exact)->Unit(benchmark::kMillisecond);

// The attacker holding 生命宝珠.
void BM_VersusRows_ExactAttackerItem(benchmark::State& state) {
    DamageInput attackerSide = sampleInput();
    attackerSide.exact.atkItem = heldItem(QStringLiteral("生命宝珠"));
    runVersusRows(state, exactRowTexts, attackerSide);
}
BENCHMARK(BM_VersusRows_ExactAttackerItem)->Unit(benchmark::kMillisecond);

// 生命宝珠, and every defender meeting 隐形岩 and a sandstorm.
void BM_VersusRows_ExactItemAndBetweenUses(benchmark::State& state) {
    DamageInput attackerSide = sampleInput();
    attackerSide.exact.atkItem = heldItem(QStringLiteral("生命宝珠"));
    attackerSide.exact.chkStealthRock = true;
    attackerSide.weather = Weather::Sandstorm;
    runVersusRows(state, exactRowTexts, attackerSide);
}
BENCHMARK(BM_VersusRows_ExactItemAndBetweenUses)->Unit(benchmark::kMillisecond);

void BM_FinalStat(benchmark::State& state) {
    std::int32_t ev = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finalStat(100, 31, ev, 100, 1.1));
        ev = (ev + 4) & 255;
    }
}
BENCHMARK(BM_FinalStat);

}  // namespace
