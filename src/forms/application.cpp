#include "forms/application.h"

#include "common/appinfo.h"
#include "common/reasons.h"
#include "forms/fonts.h"

#include <QApplication>

// The icon resource comes from a static library: naming it keeps it linked.
// (Outside any namespace, as the macro declares a global function.)
static void initProgramIconResource() {
    Q_INIT_RESOURCE(programicon);
}

namespace ts {

QIcon programIcon() {
    initProgramIconResource();
    QIcon icon;
    for (int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(appinfo::kAppId), QSize(size, size));
    return icon;
}

void setUpApplication() {
    QApplication::setApplicationName(appinfo::kProgramName);
    QApplication::setApplicationVersion(appinfo::versionText());
    QGuiApplication::setDesktopFileName(appinfo::kAppId);
    QApplication::setWindowIcon(programIcon());
    applyProgramFont();
    loadQtTranslations();  // Qt's own texts (buttons, reasons) in Chinese
}

}  // namespace ts
