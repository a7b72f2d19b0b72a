#pragma once
// The program's file dialogs go through here, so that tests can answer them
// instead of a modal dialog waiting for the user.

#include <QString>

#include <functional>

class QWidget;

namespace ts {

// Asks for the name of a file to write, starting at the suggested path; the
// dialog asks before an existing file is replaced. Empty when the user cancels.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                        const QString& filter);

// While set, askSaveFileName gives the hook's answer (it receives the
// suggested path) and shows nothing.
void setSaveFileNameHook(std::function<QString(const QString& suggestedPath)> hook);

}  // namespace ts
