/*
 * Makes writable copies of the built SQLite game database, changes or corrupts them, and points
 * the program at them. GameDatabaseCopy ties these together: copyGameDatabase makes the file and
 * passes it to changeDatabase, then a ScopedDatabaseFolder redirects GameDatabase until
 * destruction. The helpers open connections under fixed names, so two runs of the same helper must
 * not overlap. LockHolder works separately, keeping a lock from a second thread.
 */
#include "support/gamedb.h"

#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace ts::test {

QString builtGameDatabase() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(GameDatabase::kFileName);
}

QString copyGameDatabase(const QString& folder, const QStringList& statements) {
    const QString copy = QDir(folder).filePath(GameDatabase::kFileName);
    // QFile::copy refuses to overwrite, so a copy left by an earlier call has to go first.
    QFile::remove(copy);
    EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    EXPECT_TRUE(QFile::copy(builtGameDatabase(), copy)) << copy.toStdString();
    // QFile::copy carries the source's permissions over; a read-only built database would
    // otherwise give a copy that the statements cannot change.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    changeDatabase(copy, statements);
    return copy;
}

void changeDatabase(const QString& path, const QStringList& statements) {
    if (statements.isEmpty())
        return;
    const QString name = QStringLiteral("test-change");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open()) << path.toStdString();
        QSqlQuery query(db);
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": "
                                               << query.lastError().text().toStdString();
        // The query is emptied and the block closed before removeDatabase, because Qt warns and
        // leaves queries broken when a connection is removed while objects still use it.
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void damageTableRows(const QString& path, const QString& table) {
    const QString name = QStringLiteral("test-damage");
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open()) << path.toStdString();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"));
        query.addBindValue(table);
        if (query.exec() && query.next())
            page = query.value(0).toLongLong();
        if (query.exec(QStringLiteral("PRAGMA page_size")) && query.next())
            pageSize = query.value(0).toLongLong();
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Page stays 0 when the table is not found, and page 1 holds the schema, which must survive so
    // that columns can still be named.
    ASSERT_GT(page, 1) << table.toStdString();
    ASSERT_GT(pageSize, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    // SQLite counts pages from 1: root page 5 with a page size of 4096 starts at byte 16384.
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(int(pageSize), '\xff')), pageSize);
}

ScopedDatabaseFolder::ScopedDatabaseFolder(const QString& folder) {
    GameDatabase::setDatabaseFolder(folder);
}

ScopedDatabaseFolder::~ScopedDatabaseFolder() {
    GameDatabase::setDatabaseFolder(QString());
}

// Members are built in declared order: directory, copy, then redirection. Destruction runs
// backwards, so the program stops looking in the folder before it is deleted.
GameDatabaseCopy::GameDatabaseCopy(const QStringList& statements)
    : m_path(copyGameDatabase(m_dir.path(), statements)), m_folder(m_dir.path()) {
    EXPECT_TRUE(m_dir.isValid());
}

LockHolder::LockHolder(const QString& path, std::chrono::milliseconds longest) {
    std::unique_lock lock(m_mutex);
    bool started = false;
    // Capturing the local started by reference works because the constructor does not return until
    // the thread has set it, and the thread does not touch it afterwards.
    m_thread = std::thread([this, path, longest, &started] {
        const QString name = QStringLiteral("test-lock-holder");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QSqlQuery query(db);
            // A failed lock still sets started below, so the constructor returns and locked()
            // reports false instead of hanging.
            const bool locked = db.open() && query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            {
                std::unique_lock guard(m_mutex);
                m_locked = locked;
                started = true;
                m_wake.notify_all();
                m_wake.wait_for(guard, longest, [this] { return m_released; });
            }
            query.exec(QStringLiteral("ROLLBACK"));
            query = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    m_wake.wait(lock, [&started] { return started; });
}

// May be called repeatedly, as the destructor does after an explicit call: once joined, the thread
// is no longer joinable.
void LockHolder::release() {
    {
        std::lock_guard guard(m_mutex);
        m_released = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace ts::test
