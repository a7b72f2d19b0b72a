#pragma once
// Game databases for tests: a writable copy of the built one, changed by SQL
// statements, for what the real data does not show (a missing column, a
// Null, a file damaged under an open window).

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ts::test {

// The game database the build made, beside the test programs.
QString builtGameDatabase();

// Copies the built game database into the folder as tsDATA.db, writable, and
// runs the statements on the copy. Returns the copy's path; records a test
// failure when something goes wrong.
QString copyGameDatabase(const QString& folder, const QStringList& statements = {});

// Runs the statements on a database file through a connection of its own.
void changeDatabase(const QString& path, const QStringList& statements);

// Overwrites the first page of the table's rows in the file, so that its
// columns can still be named but no row can be read ("damaged").
void damageTableRows(const QString& path, const QString& table);

// Points the program's folder (where the game database is looked for) at a
// folder while it lives; the real one again afterwards, also when a test
// stops early on a failed assertion.
class ScopedDatabaseFolder {
public:
    explicit ScopedDatabaseFolder(const QString& folder);
    ~ScopedDatabaseFolder();
    ScopedDatabaseFolder(const ScopedDatabaseFolder&) = delete;
    ScopedDatabaseFolder& operator=(const ScopedDatabaseFolder&) = delete;
};

// A copy of the game database, changed by the statements, in a folder of its
// own: the database the program opens while this lives.
class GameDatabaseCopy {
public:
    explicit GameDatabaseCopy(const QStringList& statements = {});
    GameDatabaseCopy(const GameDatabaseCopy&) = delete;
    GameDatabaseCopy& operator=(const GameDatabaseCopy&) = delete;
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    ScopedDatabaseFolder m_folder;
};

// Another connection, in a thread of its own, holding an exclusive lock on a
// database file, as another program would: from construction until release()
// or the destructor, but never longer than `longest` (so that a reader that
// waits far too long gets through and shows it).
class LockHolder {
public:
    LockHolder(const QString& path, std::chrono::milliseconds longest);
    ~LockHolder() { release(); }
    bool locked() const { return m_locked; }
    void release();

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    bool m_locked = false;
    std::thread m_thread;
};

}  // namespace ts::test
