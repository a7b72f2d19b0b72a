#include "app/commandline.h"
#include "app/frmmain.h"
#include "forms/application.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // The command line is read before the window system is started, so that
    // --help and --version work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ts::CommandLine command = ts::parseCommandLine(arguments);
    if (command.action != ts::CommandLine::Action::Run) {
        std::fputs(command.text.toLocal8Bit().constData(),
                   command.action == ts::CommandLine::Action::Print ? stdout : stderr);
        return command.exitCode;
    }

    QApplication app(argc, argv);
    ts::setUpApplication();

    ts::FrmMain launcher;
    launcher.load();
    launcher.showWindow();
    return app.exec();
}
