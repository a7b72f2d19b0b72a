#pragma once
// A window of the program: fixed size, its client area laid out in twips, a
// menu bar, and the lifecycle the launcher drives (load on first show, hide,
// unload by the close box).

#include "data/database.h"

#include <QMainWindow>

class QAction;
class QMenu;

namespace ts {

class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    FormWindow(const QString& objectName, const QString& caption, int clientWidthTwips,
               int clientHeightTwips);

    // The client area below the menu bar: the parent of every control.
    QWidget* client() const { return m_client; }
    void setClientSizeTwips(int width, int height);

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

private:
    void reportDatabaseFailure(const QString& message);

    GameDatabase m_database;
    QStringList m_pendingFailures;  // shown together when the handler has ended
    QWidget* m_client;
    bool m_shownOnce = false;
};

}  // namespace ts
