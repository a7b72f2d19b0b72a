/*
 * Opens the user's native settings under the application name in force at construction.
 */
#include "forms/settings.h"

#include <QCoreApplication>

namespace ts {

ProgramSettings::ProgramSettings()
    : QSettings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::applicationName(),
                QCoreApplication::applicationName()) {}

}  // namespace ts
