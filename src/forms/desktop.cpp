/*
 * Opens a local file through QDesktopServices, unless a hook is set to take the path instead.
 */
#include "forms/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace ts {

namespace {
std::function<bool(const QString&)>& desktopOpenHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}
}  // namespace

bool openWithDesktop(const QString& path) {
    if (const auto& hook = desktopOpenHook())
        return hook(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDesktopOpenHook(std::function<bool(const QString&)> hook) {
    // Replaces the earlier hook; an empty function brings back the real desktop call.
    desktopOpenHook() = std::move(hook);
}

}  // namespace ts
