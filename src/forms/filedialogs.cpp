/*
 * Gets a save name from one process-wide replaceable function if it is set, else from Qt's modal
 * save dialog.
 */
#include "forms/filedialogs.h"

#include <QFileDialog>

namespace ts {

namespace {
std::function<QString(const QString&)>& saveFileNameHook() {
    static std::function<QString(const QString&)> hook;
    return hook;
}
}  // namespace

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                        const QString& filter) {
    // An empty std::function tests false, so setting an empty hook brings the dialog back.
    if (const auto& hook = saveFileNameHook())
        return hook(suggestedPath);
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

void setSaveFileNameHook(std::function<QString(const QString&)> hook) {
    saveFileNameHook() = std::move(hook);
}

}  // namespace ts
