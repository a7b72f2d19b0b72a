#pragma once
// Files the program hands to the desktop go through here, so that tests can
// see them instead of a program being started.

#include <QString>

#include <functional>

namespace ts {

// Opens the file with the desktop's default program for its kind. False when
// the desktop could not (no program for the kind, no desktop at all).
bool openWithDesktop(const QString& path);

// While set, openWithDesktop hands the path to the hook, starts nothing and
// returns the hook's answer.
void setDesktopOpenHook(std::function<bool(const QString& path)> hook);

}  // namespace ts
