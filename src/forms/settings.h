#pragma once
// The user's settings of the program (choices a window remembers across runs).

#include <QSettings>

namespace ts {

// The platform's store of a user's settings; on Linux an INI file in the
// user's configuration folder. The program sets no organisation name (one
// would move the folder of its saved sets), so the program's name stands for
// both: ~/.config/<program>/<program>.conf.
class ProgramSettings : public QSettings {
public:
    ProgramSettings();
};

}  // namespace ts
