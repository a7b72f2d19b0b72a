// The program with every window open: the launcher, the damage calculator
// with its versus and sets windows, the IV calculator, the coverage
// calculator and the About box, loaded through their own commands. Each
// iteration is a player's round through them (a pick and a calculation in
// the damage window, the versus table following it); the counter peak_kB is
// the process's peak resident memory, which must stay under 50 MB.
//
// Run:  cmake --build build -j2 --target every_window_bench && build/bin/every_window_bench

#include "app/frmmain.h"
#include "damage/frmdamage.h"
#include "damage/frmversus.h"
#include "forms/application.h"
#include "forms/forms.h"
#include "sets/setstore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ts;

namespace {

double statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble();
    return 0;
}

int entryIndex(ListBox* list, const QString& prefix) {
    for (int i = 0; i < list->entryCount(); ++i)
        if (list->entryText(i).startsWith(prefix))
            return i;
    qFatal("%s holds no entry starting with \"%s\"", qPrintable(list->objectName()), qPrintable(prefix));
}

void BM_EveryWindowOpen(benchmark::State& state) {
    FrmMain launcher;
    if (!launcher.load()) {
        state.SkipWithError("the launcher did not load");
        return;
    }
    launcher.showWindow();
    launcher.showIndividual();
    launcher.showEffect();
    launcher.showAbout();
    launcher.showDamage();
    FrmDamage* damage = launcher.damageWindow();
    if (!damage || !launcher.individualWindow() || !launcher.effectWindow()) {
        state.SkipWithError("a calculator did not load");
        return;
    }
    damage->showSets();
    damage->showVersus();
    QApplication::processEvents();

    auto* atk = damage->findChild<ListBox*>(QStringLiteral("listAtkMora"));
    auto* def = damage->findChild<ListBox*>(QStringLiteral("listDefMora"));
    auto* moves = damage->findChild<ListBox*>(QStringLiteral("listAtkSkill"));
    auto* calc = damage->findChild<QAbstractButton*>(QStringLiteral("cmdCalc"));
    def->setSelectedIndex(entryIndex(def, QStringLiteral("No.373 ")));
    moves->setSelectedIndex(entryIndex(moves, QStringLiteral("逆鳞  ")));
    const int a = entryIndex(atk, QStringLiteral("No.445 "));
    const int b = entryIndex(atk, QStringLiteral("No.248 "));
    bool flip = false;
    for (auto _ : state) {
        atk->setSelectedIndex(flip ? a : b);
        calc->click();
        QApplication::processEvents();
        flip = !flip;
    }
    state.counters["rows"] = double(damage->versusWindow()->shownRows().size());
    state.counters["peak_kB"] = statusKb("VmHWM:");
}
BENCHMARK(BM_EveryWindowOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpApplication();
    // The sets window keeps its file in a folder of the run, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir userData;
    SetStore::setDefaultFolder(userData.filePath(QStringLiteral("sets")));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
