// Draws the pictures of docs/ offscreen: the launcher and each calculator
// after a typical use, reached through the controls' names as a user would.
//
//   build/bin/screenshots docs
//
// The coverage calculation writes its report into a temporary folder.

#include "forms/application.h"
#include "forms/forms.h"
#include "app/frmmain.h"
#include "coverage/frmeffect.h"
#include "damage/frmdamage.h"
#include "damage/frmsets.h"
#include "damage/frmversus.h"
#include "individual/frmindividual.h"
#include "sets/setstore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Being [[noreturn]], it lets callers use a pointer right after their null check: a failed check
// ends the program with exit code 1.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(message));
    std::exit(1);
}

// Never returns null, so callers chain straight onto the result. The type must fit as well as the
// name: a control of another class counts as missing.
template <typename T>
T* control(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromUtf8(name));
    if (!found)
        fail(QStringLiteral("no control %1").arg(QString::fromUtf8(name)));
    return found;
}

// Selects the first entry that starts with the prefix. The trailing space in prefixes such as
// "No.445 " keeps a longer number or name with the same beginning from matching. The two kinds of
// list name their text accessor differently, hence the compile-time choice.
template <typename List>
void pick(QWidget* window, const char* name, const QString& prefix) {
    auto* list = control<List>(window, name);
    for (int i = 0; i < list->entryCount(); ++i) {
        const QString text = [&] {
            if constexpr (std::is_same_v<List, ts::ListBox>)
                return list->entryText(i);
            else
                return list->itemText(i);
        }();
        if (text.startsWith(prefix)) {
            list->setSelectedIndex(i);
            return;
        }
    }
    fail(QStringLiteral("no entry %1 in %2").arg(prefix, QString::fromUtf8(name)));
}

// Takes the name as a QString because some names are built with an index, such as "txtE(3)".
void setText(QWidget* window, const QString& name, const QString& text) {
    auto* box = window->findChild<ts::TextBox*>(name);
    if (!box)
        fail(QStringLiteral("no box %1").arg(name));
    box->setText(text);
}

void save(QWidget* window, const QString& folder, const QString& file) {
    window->show();
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(file);
    if (!window->grab().save(path))
        fail(QStringLiteral("cannot write %1").arg(path));
    std::printf("%s\n", qPrintable(path));
}

// The damage window loaded with an adamant 烈咬陆鲨 as the attacker.
void loadWithAttacker(ts::FrmDamage& window) {
    // Loading comes before any choice here, and a window that cannot load ends the program instead
    // of giving an empty picture.
    if (!window.load())
        fail(QStringLiteral("the damage calculator did not load"));
    pick<ts::ListBox>(&window, "listAtkMora", QStringLiteral("No.445 "));
    // Chosen by position, unlike the entries found by prefix: if the order of the list changes,
    // the index has to change with it.
    control<ts::DropDown>(&window, "cboAtkPersona")->setSelectedIndex(1);        // 固执
    control<ts::DropDown>(&window, "cboCommonEffortAtk")->setSelectedIndex(10);  // 物攻·速度
}

// In the game's computation: 讲究头带 against 盔甲鸟 holding 吃剩的东西 after 隐形岩.
void damage(const QString& folder) {
    ts::FrmDamage window;
    loadWithAttacker(window);
    pick<ts::ListBox>(&window, "listDefMora", QStringLiteral("No.227 "));
    control<ts::DropDown>(&window, "cboCommonEffortDef")->setSelectedIndex(3);  // HP·物防
    pick<ts::ListBox>(&window, "listAtkSkill", QStringLiteral("逆鳞 "));
    control<ts::CheckBox>(&window, "chkExact")->setValue(1);
    pick<ts::DropDown>(&window, "cboAtkItem", QStringLiteral("讲究头带 "));
    pick<ts::DropDown>(&window, "cboDefItem", QStringLiteral("吃剩的东西 "));
    control<ts::CheckBox>(&window, "chkStealthRock")->setValue(1);
    // The calculation is started last, after both sides, the move, the items and the options are
    // set, so the picture shows the result for all of them.
    control<QAbstractButton>(&window, "cmdCalc")->click();
    save(&window, folder, QStringLiteral("damage-window.png"));
}

// Two saved sets, the attacker's of the damage window among them, in a
// temporary data folder.
void sets(const QString& folder) {
    QTemporaryDir userData;
    // Set before the window exists, so that the sets saved below go to the temporary folder and
    // not to the user's own.
    ts::SetStore::setDefaultFolder(userData.path());
    {
        ts::FrmDamage window;
        if (!window.load())
            fail(QStringLiteral("the damage calculator did not load"));
        pick<ts::ListBox>(&window, "listAtkMora", QStringLiteral("No.445 "));
        control<ts::DropDown>(&window, "cboAtkPersona")->setSelectedIndex(22);       // 开朗
        control<ts::DropDown>(&window, "cboCommonEffortAtk")->setSelectedIndex(10);  // 物攻·速度
        setText(&window, QStringLiteral("txtAtkLv"), QStringLiteral("50"));
        pick<ts::ListBox>(&window, "listDefMora", QStringLiteral("No.373 "));
        control<ts::DropDown>(&window, "cboDefPersona")->setSelectedIndex(3);        // 勇敢
        control<QAction>(&window, "menuSets")->trigger();
        // The menu command has to be triggered first; a null pointer here means that no sets
        // window came of it.
        ts::FrmSets* sets = window.setsWindow();
        if (!sets)
            fail(QStringLiteral("the sets window did not load"));
        setText(sets, QStringLiteral("txtSetName"), QStringLiteral("对战用烈咬陆鲨"));
        control<QAbstractButton>(sets, "cmdSaveAtk")->click();
        setText(sets, QStringLiteral("txtSetName"), QStringLiteral("暴飞龙 Lv.100"));
        control<QAbstractButton>(sets, "cmdSaveDef")->click();
        // The prefix finds the set saved from the attacker's side above, which is then loaded as
        // the defender, so the picture shows a set moved from one side to the other.
        pick<ts::ListBox>(sets, "listSets", QStringLiteral("对战用"));
        control<QAbstractButton>(sets, "cmdLoadDef")->click();
        save(sets, folder, QStringLiteral("sets-window.png"));
    }
    // Reached only after the inner block has destroyed the windows, and before userData deletes
    // its folder on return.
    ts::SetStore::setDefaultFolder(QString());
}

// The versus window beside the damage window: 烈咬陆鲨's 地震 with 讲究头带
// against the competitive list in the game's computation, defenders with full
// HP and defence effort.
void versus(const QString& folder) {
    ts::FrmDamage window;
    loadWithAttacker(window);
    pick<ts::ListBox>(&window, "listAtkSkill", QStringLiteral("地震 "));
    control<ts::CheckBox>(&window, "chkExact")->setValue(1);
    pick<ts::DropDown>(&window, "cboAtkItem", QStringLiteral("讲究头带 "));
    // Opened after the attacker's move, item and computation have been chosen in the damage
    // window.
    control<QAction>(&window, "menuVersus")->trigger();
    ts::FrmVersus* versus = window.versusWindow();
    if (!versus)
        fail(QStringLiteral("the versus window did not open"));
    pick<ts::DropDown>(versus, "cboVersusEffort", QStringLiteral("HP·物防"));
    versus->refresh();
    save(versus, folder, QStringLiteral("versus-window.png"));
}

void individual(const QString& folder) {
    ts::FrmIndividual window;
    if (!window.load())
        fail(QStringLiteral("the IV calculator did not load"));
    // This list is matched with a space after "No.", unlike the lists of the damage window; the
    // prefix has to follow the text of each list.
    pick<ts::DropDown>(&window, "listNational", QStringLiteral("No. 445 "));
    control<ts::DropDown>(&window, "listPerson")->setSelectedIndex(1);  // 固执
    setText(&window, QStringLiteral("txtLv"), QStringLiteral("50"));
    // Both arrays run in the order of the box indexes, so effort[k] and stats[k] belong to the
    // same stat. They must fit the species, nature and level, or no IV explains them. For k = 1,
    // with base 130, IV 31 and effort 252: (260 + 31 + 63) * 50 / 100 + 5 = 182, and the nature's
    // 1.1 gives 200 after rounding down.
    const char* effort[] = {"0", "252", "0", "0", "4", "252"};
    const char* stats[] = {"183", "200", "115", "90", "106", "154"};
    for (int k = 0; k < 6; ++k) {
        setText(&window, QStringLiteral("txtE(%1)").arg(k), QString::fromLatin1(effort[k]));
        setText(&window, QStringLiteral("txtF(%1)").arg(k), QString::fromLatin1(stats[k]));
    }
    control<QAbstractButton>(&window, "cmdCalc")->click();
    save(&window, folder, QStringLiteral("iv-window.png"));
}

void coverage(const QString& folder) {
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    // The report goes to the current folder, so that is moved into the temporary one before the
    // window is built.
    QDir::setCurrent(work.path());
    ts::FrmEffect window;
    if (!window.load())
        fail(QStringLiteral("the coverage calculator did not load"));
    // The number in each control's name is the type's index, so 3 ticks "chkEffect(3)".
    for (int a : {3, 13, 15})  // 地面, 冰, 龙
        control<ts::CheckBox>(&window, qPrintable(QStringLiteral("chkEffect(%1)").arg(a)))->setValue(1);
    control<QAbstractButton>(&window, "cmdCalc")->click();
    control<QAction>(&window, "menuShowHidden")->trigger();
    save(&window, folder, QStringLiteral("coverage-window.png"));
    // Restored before work is destroyed on return, so the process is not left in a deleted folder.
    QDir::setCurrent(previous);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ts::setUpApplication();
    // The windows start as on a first run, whatever the user's settings say.
    QTemporaryDir settings;
    // Must precede the first window, since the path only affects QSettings objects created
    // afterwards.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // Made absolute here because coverage() changes the current folder before it saves: a relative
    // "docs" would then point into the temporary folder, which is deleted.
    const QString folder = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs")).absolutePath();
    QDir().mkpath(folder);

    {
        ts::FrmMain launcher;
        launcher.load();
        save(&launcher, folder, QStringLiteral("launcher.png"));
    }
    damage(folder);
    sets(folder);
    versus(folder);
    individual(folder);
    coverage(folder);
    // Reached only when every picture has been written, because any failure exits earlier with
    // code 1.
    return 0;
}
