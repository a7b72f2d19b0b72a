/*
 * Prepares the application name, font and translations before the launcher is built, so its
 * widgets start out with them, then runs the event loop.
 */
#include "common/appinfo.h"
#include "common/reasons.h"
#include "forms/fonts.h"
#include "app/frmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessaro-calc"));
    ts::applyProgramFont();
    ts::loadQtTranslations();  // Qt's own texts (buttons, reasons) in Chinese

    ts::FrmMain launcher;
    launcher.load();
    launcher.showWindow();
    return app.exec();
}
