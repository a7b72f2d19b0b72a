#include "forms/application.h"
#include "sets/setstore.h"
#include "support/uitest.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform cannot raise windows or pass on a resizable
// window's size limits, and says so each time.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support raise()")) ||
        message.contains(QLatin1String("does not support propagateSizeHints()")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
}  // namespace

int main(int argc, char** argv) {
    previousHandler = qInstallMessageHandler(quietHandler);
    // Widget tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ts::setUpApplication();
    // No test reads or writes the user's own data folder or settings, no
    // question waits for a click, and no file is opened with a program of the
    // desktop.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir userData;
    ts::SetStore::setDefaultFolder(userData.filePath(QStringLiteral("sets")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userData.filePath(QStringLiteral("config")));
    ts::test::refuseQuestions();
    ts::test::refuseDesktopOpening();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
