#include "forms/messages.h"

#include "common/appinfo.h"

#include <QApplication>
#include <QMessageBox>

namespace ts {

namespace {
std::function<void(const QString&)>& messageHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}
}  // namespace

void showMessage(QWidget* parent, const QString& text) {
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

}  // namespace ts
