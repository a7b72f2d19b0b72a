#pragma once
// The program's command line: --help and --version, read before any window
// system is started (so both work without a display). The window system's own
// options (-platform, -style, ...) are left to it; anything else is refused.

#include <QString>
#include <QStringList>

namespace ts {

struct CommandLine {
    enum class Action { Run, Print, Refuse };
    Action action = Action::Run;
    // Print: the text for standard output; Refuse: the message for standard error.
    QString text;
    int exitCode = 0;
};

// arguments[0] is the program as it was started.
CommandLine parseCommandLine(const QStringList& arguments);

}  // namespace ts
