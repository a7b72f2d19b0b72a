#pragma once
// A window of the program: a menu bar, a client area, and the lifecycle the
// launcher drives (load on first show, hide, unload by the close box). Most
// windows have a fixed size with their controls placed in twips; a resizable
// one arranges its controls with layouts and starts at the size it is given.

#include "data/database.h"

#include <QMainWindow>
#include <QPointer>

#include <utility>

class QAction;
class QMenu;
class QPushButton;

namespace ts {

enum class WindowSizing { Fixed, Resizable };

class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    FormWindow(const QString& objectName, const QString& caption, int clientWidthTwips,
               int clientHeightTwips, WindowSizing sizing = WindowSizing::Fixed);

    // The client area below the menu bar: the parent of every control.
    QWidget* client() const { return m_client; }
    // The size of the client area: fixed, or the current one of a resizable window.
    void setClientSizeTwips(int width, int height);
    void setClientSize(const QSize& pixels);
    bool isResizable() const { return m_sizing == WindowSizing::Resizable; }

    // Runs the load handler once. On failure (for instance the game database
    // cannot be opened) the reason is shown in a message box and false returned;
    // the window is then of no use and is discarded. After a load, a read of
    // the database that fails is shown in a message box once the handler that
    // made it has ended.
    bool load();

    // Makes the window visible and active, centred on the screen the first time.
    void showWindow();

    // The window's own connection to the game database (opened by the load of
    // the calculators).
    GameDatabase& database() { return m_database; }

    // Enter in a control that does not take it itself presses the button, as
    // a dialog's default button: the focused box's focus-lost handling runs
    // first, so a typed value is committed as a Tab would commit it. Enter on
    // a focused push button presses that button instead.
    void setDefaultButton(QPushButton* button);
    // Escape runs the command (a secondary window's "关闭").
    void setEscapeCommand(QAction* command) { m_escapeCommand = command; }

signals:
    // The close box was used: the window is about to be destroyed.
    void unloaded();

protected:
    // The window's load handler. Returns false with a message on failure.
    virtual bool onLoad(QString* errorMessage) = 0;
    // Opens database() for the load handlers of the calculators and makes sure
    // it holds the columns the calculator reads.
    bool openDatabase(const QList<TableColumns>& columns, QString* errorMessage) {
        return m_database.open(errorMessage) && m_database.hasColumns(columns, errorMessage);
    }

    QAction* addMenuCommand(const QString& objectName, const QString& caption);
    QMenu* addMenu(const QString& objectName, const QString& caption);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reportDatabaseFailure(const QString& message);

    GameDatabase m_database;
    WindowSizing m_sizing;
    QStringList m_pendingFailures;  // shown together when the handler has ended
    QWidget* m_client;
    bool m_shownOnce = false;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QAction> m_escapeCommand;
};

// Shows the one window of its kind that the slot holds, loading a new one
// first when the slot is empty. A window whose load fails is discarded (its
// message has been shown) and null returned. The slot lets go of the window
// when its close box unloads it.
template <typename Window, typename... Args>
Window* showSingleWindow(QObject* owner, QPointer<Window>& slot, Args&&... args) {
    if (!slot) {
        auto* window = new Window(std::forward<Args>(args)...);
        if (!window->load()) {
            delete window;
            return nullptr;
        }
        QObject::connect(window, &FormWindow::unloaded, owner, [&slot, window] {
            if (slot == window)
                slot = nullptr;
        });
        slot = window;
    }
    slot->showWindow();
    return slot;
}

}  // namespace ts
