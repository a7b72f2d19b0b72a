#include "forms/formwindow.h"

#include "forms/forms.h"
#include "forms/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace ts {

namespace {

Qt::WindowFlags flagsFor(WindowSizing sizing) {
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (sizing == WindowSizing::Fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    else
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

FormWindow::FormWindow(const QString& objectName, const QString& caption, int clientWidthTwips,
                       int clientHeightTwips, WindowSizing sizing)
    : QMainWindow(nullptr, flagsFor(sizing)), m_sizing(sizing), m_client(new QWidget(this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_client);
    menuBar()->setNativeMenuBar(false);
    if (sizing == WindowSizing::Fixed)
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    setClientSizeTwips(clientWidthTwips, clientHeightTwips);
}

void FormWindow::setClientSizeTwips(int width, int height) {
    setClientSize(QSize(twipsToPixels(width), twipsToPixels(height)));
}

void FormWindow::setClientSize(const QSize& pixels) {
    if (m_sizing == WindowSizing::Fixed) {
        m_client->setFixedSize(pixels);
        adjustSize();
        return;
    }
    // The menu bar takes its own height above the client area.
    resize(pixels.width(), pixels.height() + menuBar()->sizeHint().height());
}

bool FormWindow::load() {
    QString error;
    if (onLoad(&error)) {
        m_database.setFailureHandler([this](const QString& message) { reportDatabaseFailure(message); });
        return true;
    }
    showMessage(nullptr, error);
    return false;
}

// A handler may meet several failed reads; the user sees each message once,
// after the handler, not a dialog in the middle of it.
void FormWindow::reportDatabaseFailure(const QString& message) {
    if (m_pendingFailures.contains(message))
        return;
    m_pendingFailures << message;
    if (m_pendingFailures.size() > 1)
        return;
    QTimer::singleShot(0, this, [this] {
        const QString text = m_pendingFailures.join(u'\n');
        m_pendingFailures.clear();
        showMessage(this, text);
    });
}

void FormWindow::showWindow() {
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_sizing == WindowSizing::Fixed)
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
