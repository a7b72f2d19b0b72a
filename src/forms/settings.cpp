#include "forms/settings.h"

#include <QCoreApplication>

namespace ts {

ProgramSettings::ProgramSettings()
    : QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName(),
                QCoreApplication::applicationName()) {}

}  // namespace ts
