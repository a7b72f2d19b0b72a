// Cost of the damage calculator's handlers on the real window (offscreen):
// a creature pick, a move pick, a keystroke in a stat box and in a level box,
// an effort preset, a calculation (its handler alone with the report as it
// stands and with a new report each time, and with the real press, release
// and repaint), a swap and the load of a saved set; and of the versus
// window's full refresh (every row computed, sorted, filtered, and the whole
// window painted), a change of its level until what changed is painted, its
// computing part alone, a pick in the damage window until the versus table
// shows it, and a calculation that changes nothing the table reads while it is
// open. Each must stay far below a frame (16 ms). The calculation, the versus
// refresh and a level change shown are measured again in the game's
// computation (chkExact), with items and what acts between uses besides; its
// 计算 should cost at most twice the original's. The CPU column is the time the program itself spends;
// the Time column adds what the system makes it wait.
//
// Run:  cmake --build build -j2 --target damage_window_bench && build/bin/damage_window_bench
// Medians: add --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// The peak resident memory is printed at the end: compare a run of the damage
// window's cases alone (--benchmark_filter='Calculate|Pick') with one that
// opens the versus window (--benchmark_filter='Calculate|Pick|Versus').

#include "forms/fonts.h"
#include "damage/frmdamage.h"
#include "damage/frmversus.h"
#include "damage/typechart.h"
#include "damage/versus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace ts;

namespace {

FrmDamage* g_window = nullptr;

template <typename T>
T* control(const char* name) {
    return g_window->findChild<T*>(QString::fromLatin1(name));
}

// A case that silently measured another set-up would be worse than none.
int entryIndex(ListBox* list, const QString& prefix) {
    for (int i = 0; i < list->entryCount(); ++i)
        if (list->entryText(i).startsWith(prefix))
            return i;
    qFatal("%s holds no entry starting with \"%s\"", qPrintable(list->objectName()), qPrintable(prefix));
}

// The entry of a drop-down that starts with the text chosen.
void chooseStarting(const char* listName, const QString& prefix) {
    DropDown* list = control<DropDown>(listName);
    for (int i = 0; i < list->entryCount(); ++i)
        if (list->itemText(i).startsWith(prefix)) {
            list->setSelectedIndex(i);
            return;
        }
    qFatal("%s holds no entry starting with \"%s\"", listName, qPrintable(prefix));
}

// Both creatures and a move picked, as after a user's first choices, with the
// original formula. The lists are filled anew first: a swap leaves each
// creature list with one entry.
void prepare() {
    control<CheckBox>("chkExact")->setValue(0);
    g_window->refreshMora(1);
    g_window->refreshMora(2);
    g_window->refreshSkill();
    ListBox* atk = control<ListBox>("listAtkMora");
    atk->setSelectedIndex(entryIndex(atk, QStringLiteral("No.445 ")));
    ListBox* def = control<ListBox>("listDefMora");
    def->setSelectedIndex(entryIndex(def, QStringLiteral("No.373 ")));
    ListBox* moves = control<ListBox>("listAtkSkill");
    moves->setSelectedIndex(entryIndex(moves, QStringLiteral("逆鳞  ")));
    control<DropDown>("cboSpikes")->setSelectedIndex(0);
    control<CheckBox>("chkStealthRock")->setValue(0);
    // What the refills and picks leave for later (the lists' layout, a
    // repaint, the versus table following) happens before the timing.
    QApplication::processEvents();
}

// Opening the damage calculator: a window made, loaded from the database,
// shown and painted, then closed.
void BM_OpenWindow(benchmark::State& state) {
    for (auto _ : state) {
        FrmDamage window;
        if (!window.load()) {
            state.SkipWithError("the window did not load");
            break;
        }
        window.showWindow();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

// A pick changes the selection, so each iteration alternates two entries.
void pickAlternating(benchmark::State& state, const char* listName, int a, int b) {
    ListBox* list = control<ListBox>(listName);
    bool flip = false;
    for (auto _ : state) {
        list->setSelectedIndex(flip ? a : b);
        flip = !flip;
    }
}

void BM_PickAttacker(benchmark::State& state) {
    prepare();
    ListBox* list = control<ListBox>("listAtkMora");
    // Near the start and near the end of the table: the look-up scans to the row.
    pickAlternating(state, "listAtkMora", 5, list->entryCount() - 5);
}
BENCHMARK(BM_PickAttacker)->Unit(benchmark::kMicrosecond);

void BM_PickMove(benchmark::State& state) {
    prepare();
    ListBox* list = control<ListBox>("listAtkSkill");
    pickAlternating(state, "listAtkSkill", 5, list->entryCount() - 5);
}
BENCHMARK(BM_PickMove)->Unit(benchmark::kMicrosecond);

// One keystroke replacing the selected text of a box, as the user types over it.
void keystrokes(benchmark::State& state, const char* boxName) {
    prepare();
    TextBox* box = control<TextBox>(boxName);
    box->setFocus();
    bool flip = false;
    for (auto _ : state) {
        box->selectAll();
        QTest::keyClick(box, flip ? Qt::Key_5 : Qt::Key_7);
        flip = !flip;
    }
}

void BM_KeystrokeIndividualValue(benchmark::State& state) {
    keystrokes(state, "ATTI3");
}
BENCHMARK(BM_KeystrokeIndividualValue)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeLevel(benchmark::State& state) {
    keystrokes(state, "txtAtkLv");
}
BENCHMARK(BM_KeystrokeLevel)->Unit(benchmark::kMicrosecond);

void BM_EffortPreset(benchmark::State& state) {
    prepare();
    DropDown* preset = control<DropDown>("cboCommonEffortAtk");
    bool flip = false;
    for (auto _ : state) {
        preset->setSelectedIndex(flip ? 1 : 10);
        flip = !flip;
    }
}
BENCHMARK(BM_EffortPreset)->Unit(benchmark::kMicrosecond);

void BM_Calculate(benchmark::State& state) {
    prepare();
    QAbstractButton* calc = control<QAbstractButton>("cmdCalc");
    for (auto _ : state)
        calc->click();
}
BENCHMARK(BM_Calculate)->Unit(benchmark::kMicrosecond);

// 计算 with a move whose power steps up with each use: every click shows a
// new report.
void BM_CalculateNewReport(benchmark::State& state) {
    prepare();
    ListBox* moves = control<ListBox>("listAtkSkill");
    moves->setSelectedIndex(entryIndex(moves, QStringLiteral("冰球  ")));
    QAbstractButton* calc = control<QAbstractButton>("cmdCalc");
    for (auto _ : state)
        calc->click();
}
BENCHMARK(BM_CalculateNewReport)->Unit(benchmark::kMicrosecond);

// The mouse pressed and released on 计算, and the window repainted.
void BM_CalculateClickAndPaint(benchmark::State& state) {
    prepare();
    QAbstractButton* calc = control<QAbstractButton>("cmdCalc");
    for (auto _ : state) {
        QTest::mouseClick(calc, Qt::LeftButton);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CalculateClickAndPaint)->Unit(benchmark::kMicrosecond);

// The same picks in the game's computation (the picks leave both sides
// holding nothing).
void prepareExact() {
    prepare();
    control<CheckBox>("chkExact")->setValue(1);
    QApplication::processEvents();
}

// The attacker's 讲究头带 against the defender's 吃剩的东西 after 隐形岩 and two
// layers of 撒菱: the knock-out line walks the HP between uses.
void prepareExactWithItems() {
    prepareExact();
    chooseStarting("cboAtkItem", QStringLiteral("讲究头带 "));
    chooseStarting("cboDefItem", QStringLiteral("吃剩的东西 "));
    control<CheckBox>("chkStealthRock")->setValue(1);
    control<DropDown>("cboSpikes")->setSelectedIndex(2);
    QApplication::processEvents();
}

// A keystroke in the held-item search and the next turn of the event loop:
// the matches filtered and their popup shown.
void BM_TypeInItemSearch(benchmark::State& state) {
    prepareExact();
    DropDown* items = control<DropDown>("cboAtkItem");
    items->setFocus();
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        if (flip)
            QTest::keyClick(items->lineEdit(), Qt::Key_Backspace);
        else
            QTest::keyClick(items->lineEdit(), Qt::Key_G);
        QApplication::processEvents();
        flip = !flip;
    }
    QTest::keyClick(items->lineEdit(), Qt::Key_Escape);
    QApplication::processEvents();
}
BENCHMARK(BM_TypeInItemSearch)->Unit(benchmark::kMicrosecond);

void BM_CalculateExact(benchmark::State& state) {
    prepareExact();
    QAbstractButton* calc = control<QAbstractButton>("cmdCalc");
    for (auto _ : state)
        calc->click();
}
BENCHMARK(BM_CalculateExact)->Unit(benchmark::kMicrosecond);

void BM_CalculateExactWithItems(benchmark::State& state) {
    prepareExactWithItems();
    QAbstractButton* calc = control<QAbstractButton>("cmdCalc");
    for (auto _ : state)
        calc->click();
}
BENCHMARK(BM_CalculateExactWithItems)->Unit(benchmark::kMicrosecond);

void BM_CalculateExactClickAndPaint(benchmark::State& state) {
    prepareExactWithItems();
    QAbstractButton* calc = control<QAbstractButton>("cmdCalc");
    for (auto _ : state) {
        QTest::mouseClick(calc, Qt::LeftButton);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CalculateExactClickAndPaint)->Unit(benchmark::kMicrosecond);

void BM_Swap(benchmark::State& state) {
    prepare();
    QAbstractButton* swap = control<QAbstractButton>("cmdSwitch");
    for (auto _ : state)
        swap->click();
}
BENCHMARK(BM_Swap)->Unit(benchmark::kMicrosecond);

// A saved set put into the defender: scope refill, pick, ability, nature,
// level and twelve boxes, each with its handlers. Two sets alternate, so that
// every step changes something.
void BM_LoadSetIntoDefender(benchmark::State& state) {
    prepare();
    const SideSetup a = g_window->sideSetup(FrmDamage::kAtk);
    SideSetup b = a;
    b.creature = control<ListBox>("listDefMora")->entryText(400);
    b.nature.clear();
    b.level = QStringLiteral("50");
    b.iv.fill(QStringLiteral("0"));
    b.ev.fill(QStringLiteral("252"));
    bool flip = false;
    for (auto _ : state) {
        g_window->loadSideSetup(FrmDamage::kDef, flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_LoadSetIntoDefender)->Unit(benchmark::kMicrosecond);

// A memory figure of the process (kB) from /proc/self/status.
double statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// The versus window opened from the menu and shown.
FrmVersus* versusWindow() {
    if (!g_window->versusWindow()) {
        g_window->showVersus();
        QApplication::processEvents();
    }
    return g_window->versusWindow();
}

// The defenders' level alternates, so every refresh computes every row anew.
void alternateVersusLevel(FrmVersus* versus, bool flip) {
    versus->findChild<TextBox*>(QStringLiteral("txtVersusLv"))->setText(flip ? QStringLiteral("99") : QStringLiteral("100"));
}

// A full refresh, and the whole window painted.
void versusRefresh(benchmark::State& state) {
    FrmVersus* versus = versusWindow();
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        alternateVersusLevel(versus, flip);
        versus->refresh();
        versus->repaint();
        flip = !flip;
    }
    alternateVersusLevel(versus, false);
    QApplication::processEvents();
    state.counters["rows"] = double(versus->shownRows().size());
}

void BM_VersusRefresh(benchmark::State& state) {
    prepare();
    versusRefresh(state);
}
BENCHMARK(BM_VersusRefresh)->Unit(benchmark::kMicrosecond);

// The versus benchmarks' game computation: the attacker holding 讲究头带 (the
// defenders hold nothing) in a sandstorm, which acts between uses; the
// weather goes back to normal afterwards.
template <typename Run>
void inExactSandstorm(benchmark::State& state, Run run) {
    prepareExactWithItems();
    control<OptionButton>("optWSandy")->setSelected(true);
    run(state);
    control<OptionButton>("optWNormal")->setSelected(true);
}

// In the game's computation.
void BM_VersusRefreshExact(benchmark::State& state) {
    inExactSandstorm(state, versusRefresh);
}
BENCHMARK(BM_VersusRefreshExact)->Unit(benchmark::kMicrosecond);

// A change of the defenders' level and the next turn of the event loop: the
// table refreshed and what changed painted.
void versusLevelChangeShown(benchmark::State& state) {
    FrmVersus* versus = versusWindow();
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        alternateVersusLevel(versus, flip);
        QApplication::processEvents();
        flip = !flip;
    }
    alternateVersusLevel(versus, false);
    QApplication::processEvents();
}

void BM_VersusLevelChangeShown(benchmark::State& state) {
    prepare();
    versusLevelChangeShown(state);
}
BENCHMARK(BM_VersusLevelChangeShown)->Unit(benchmark::kMicrosecond);

// The same in the game's computation.
void BM_VersusLevelChangeShownExact(benchmark::State& state) {
    inExactSandstorm(state, versusLevelChangeShown);
}
BENCHMARK(BM_VersusLevelChangeShownExact)->Unit(benchmark::kMicrosecond);

// The computing part of a refresh: what the damage window's checks and
// calculation read, and every row computed with the chart in memory.
void versusCompute(benchmark::State& state) {
    FrmVersus* versus = versusWindow();
    std::vector<VersusCreature> creatures;
    StoredTypeChart chart;
    QString error;
    readVersusCreatures(versus->database(), &creatures, &error);
    chart.read(versus->database(), &error);
    VersusSettings settings;
    settings.exact = g_window->exactMode();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeVersusTable(g_window->gatherCheckInputs(), g_window->gatherDamageInput(),
                                                    settings, creatures, chart));
    }
}

void BM_VersusCompute(benchmark::State& state) {
    prepare();
    versusCompute(state);
}
BENCHMARK(BM_VersusCompute)->Unit(benchmark::kMicrosecond);

void BM_VersusComputeExact(benchmark::State& state) {
    inExactSandstorm(state, versusCompute);
}
BENCHMARK(BM_VersusComputeExact)->Unit(benchmark::kMicrosecond);

// A pick in the damage window and the next turn of the event loop, in which
// the versus table follows.
void BM_VersusFollowsAPick(benchmark::State& state) {
    prepare();
    versusWindow();
    ListBox* list = control<ListBox>("listAtkMora");
    bool flip = false;
    for (auto _ : state) {
        list->setSelectedIndex(flip ? 5 : list->entryCount() - 5);
        QApplication::processEvents();
        flip = !flip;
    }
}
BENCHMARK(BM_VersusFollowsAPick)->Unit(benchmark::kMicrosecond);

// 计算 with the versus window open, and the next turn of the event loop: the
// move has one power, so nothing the table reads changes.
void BM_VersusOpenCalculate(benchmark::State& state) {
    prepare();
    versusWindow();
    QApplication::processEvents();
    QAbstractButton* calc = control<QAbstractButton>("cmdCalc");
    for (auto _ : state) {
        calc->click();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_VersusOpenCalculate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyProgramFont();
    // The user's remembered settings are neither read nor written.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    auto window = std::make_unique<FrmDamage>();
    if (!window->load())
        return 1;
    window->showWindow();
    QApplication::setActiveWindow(window.get());
    g_window = window.get();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "peak resident memory: %.0f kB\n", statusKb("VmHWM:"));
    g_window = nullptr;
    return 0;
}
