/*
 * Shows messages and yes/no questions as modal boxes, unless a hook has been set to take the text
 * instead. The two hooks are independent, process-wide state, looked up afresh on each call.
 */
#include "forms/messages.h"

#include "common/appinfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ts {

namespace {
// Returned by reference so that the setter can replace it; the function-local static is built on
// first use, whatever the order of static initialisation.
std::function<void(const QString&)>& messageHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

std::function<bool(const QString&)>& questionHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}
}  // namespace

void showMessage(QWidget* parent, const QString& text) {
    // An empty function tests false, so setting an empty hook brings the dialogs back.
    if (const auto& hook = messageHook()) {
        hook(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, appinfo::kTitle, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

void setMessageHook(std::function<void(const QString&)> hook) {
    messageHook() = std::move(hook);
}

bool askQuestion(QWidget* parent, const QString& text) {
    if (const auto& hook = questionHook())
        return hook(text);
    QMessageBox box(QMessageBox::Question, appinfo::kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    return box.exec() == QMessageBox::Yes;
}

void setQuestionHook(std::function<bool(const QString&)> hook) {
    questionHook() = std::move(hook);
}

}  // namespace ts
