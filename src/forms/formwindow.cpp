#include "forms/formwindow.h"

#include "forms/forms.h"
#include "forms/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

namespace ts {

FormWindow::FormWindow(const QString& objectName, const QString& caption, int clientWidthTwips,
                       int clientHeightTwips)
    : QMainWindow(nullptr,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                      Qt::MSWindowsFixedSizeDialogHint),
      m_client(new QWidget(this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_client);
    menuBar()->setNativeMenuBar(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setClientSizeTwips(clientWidthTwips, clientHeightTwips);
}

void FormWindow::setClientSizeTwips(int width, int height) {
    m_client->setFixedSize(twipsToPixels(width), twipsToPixels(height));
    adjustSize();
}

bool FormWindow::load() {
    QString error;
    if (onLoad(&error))
        return true;
    showMessage(nullptr, error);
    return false;
}

void FormWindow::showWindow() {
    if (!m_shownOnce) {
        m_shownOnce = true;
        adjustSize();
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

QAction* FormWindow::addMenuCommand(const QString& objectName, const QString& caption) {
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

QMenu* FormWindow::addMenu(const QString& objectName, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(objectName);
    menu->menuAction()->setObjectName(objectName);
    return menu;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    emit unloaded();
    QMainWindow::closeEvent(event);
}

}  // namespace ts
