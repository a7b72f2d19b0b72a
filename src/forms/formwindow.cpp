/*
 * Carries what the program's windows share: sizing, loading, showing, menus, keys and closing.
 * load() runs the subclass's onLoad and must succeed before the window is shown; only then are
 * later database failures collected and reported. The sizing mode chosen at construction decides
 * the window flags, how a client size is applied and whether the first showing refits the window.
 */
#include "forms/formwindow.h"

#include "forms/forms.h"
#include "forms/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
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
    // The layout then holds the window at its size hint, so the fixed client widget and the menu
    // bar dictate the outer size.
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
        // Installed only after a successful load: a failure inside onLoad comes back through error
        // and is shown below.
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
    // A second, different message finds the timer already started and just joins the list.
    if (m_pendingFailures.size() > 1)
        return;
    // Fires once control is back in the event loop; with this as context it is dropped if the
    // window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        const QString text = m_pendingFailures.join(u'\n');
        // Emptied before the dialog opens, since failures reported while it is up must start a
        // batch of their own.
        m_pendingFailures.clear();
        showMessage(this, text);
    });
}

void FormWindow::showWindow() {
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Menus added since construction may have changed the size hint, and centring needs the
        // final size.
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

void FormWindow::setDefaultButton(QPushButton* button) {
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button)
        button->setDefault(true);  // drawn as the default
}

// Reached by the keys that the focused control passes on.
void FormWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        QWidget* focused = focusWidget();
        if (auto* button = qobject_cast<QPushButton*>(focused); button && button->isEnabled()) {
            button->click();
            return;
        }
        if (m_defaultButton) {
            // Enter moves no focus, so the typed value is committed here before the button's
            // handler reads it.
            if (auto* box = qobject_cast<TextBox*>(focused))
                box->commitEntry();
            // Tested again because committing may run handlers that disable or delete the button;
            // the QPointer is null after a deletion.
            if (m_defaultButton && m_defaultButton->isEnabled())
                m_defaultButton->click();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && m_escapeCommand) {
        m_escapeCommand->trigger();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // Sent while the window still exists: WA_DeleteOnClose deletes it later, from the event loop,
    // but a slot holding it can let go at once.
    emit unloaded();
    QMainWindow::closeEvent(event);
}

}  // namespace ts
