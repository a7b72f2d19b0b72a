#include "common/appinfo.h"
#include "forms/fonts.h"
#include "app/frmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessaro-calc"));
    ts::applyProgramFont();

    ts::FrmMain launcher;
    launcher.load();
    launcher.showWindow();
    return app.exec();
}
