// Makes the picture of the damage calculator in docs/: the window after one
// calculation (烈咬陆鲨 using 逆鳞 on 暴飞龙), drawn offscreen.
//
//   build/bin/damage_screenshot docs/damage-window.png
//
// It picks through the controls by their names, as a user would, then saves
// QWidget::grab() of the whole window.

#include "app/fonts.h"
#include "damage/frmdamage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPixmap>

#include <cstdio>

namespace {

template <typename T>
T* control(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "damage_screenshot: no control %s\n", name);
        std::exit(1);
    }
    return found;
}

void pick(QWidget* window, const char* list, const QString& prefix) {
    auto* box = control<ts::ListBox>(window, list);
    for (int i = 0; i < box->count(); ++i)
        if (box->item(i)->text().startsWith(prefix)) {
            box->setSelectedIndex(i);
            return;
        }
    std::fprintf(stderr, "damage_screenshot: no entry %s in %s\n", qPrintable(prefix), list);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ts::applyProgramFont();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("damage-window.png");

    ts::FrmDamage window;
    if (!window.load())
        return 1;
    window.showWindow();

    pick(&window, "listAtkMora", QStringLiteral("No.445 "));
    control<ts::DropDown>(&window, "cboAtkPersona")->setSelectedIndex(1);  // 固执
    control<ts::DropDown>(&window, "cboCommonEffortAtk")->setSelectedIndex(10);  // 物攻·速度
    pick(&window, "listDefMora", QStringLiteral("No.373 "));
    pick(&window, "listAtkSkill", QStringLiteral("逆鳞 "));
    control<QAbstractButton>(&window, "cmdCalc")->click();
    QApplication::processEvents();

    if (!window.grab().save(out)) {
        std::fprintf(stderr, "damage_screenshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
