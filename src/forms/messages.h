#pragma once
// The program's message boxes all go through here, so that tests can see them
// instead of a modal dialog waiting for a click.

#include <QString>

#include <functional>

class QWidget;

namespace ts {

// Shows a message box with an OK button and waits for it.
void showMessage(QWidget* parent, const QString& text);

// While set, showMessage hands the text to the hook and shows nothing.
void setMessageHook(std::function<void(const QString&)> hook);

// Asks a question in a message box with the buttons Yes and No and waits for
// the answer: true for Yes. Closing the box answers No.
bool askQuestion(QWidget* parent, const QString& text);

// While set, askQuestion hands the text to the hook, shows nothing and
// returns the hook's answer.
void setQuestionHook(std::function<bool(const QString&)> hook);

}  // namespace ts
