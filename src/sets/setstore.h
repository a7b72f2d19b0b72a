#pragma once
// The user's own database of saved sets: the SQLite file sets.db in the
// user's data folder (never beside the program, never the game database).
//
// - The file is made by the first save; until then there is nothing to read.
// - It is marked as a sets database (application_id) and carries its schema
//   version (user_version); a file that is not one is refused and never
//   changed. Version 2 added each set's held item: a file of version 1 is
//   read as it is (every set holding "无") and takes the step to version 2
//   with the first save into it.
// - Every save, replacement and deletion is one transaction with a rollback
//   journal: several running copies of the program can use the file at once
//   (a writer waits for the other), each sees what the others committed, and
//   reading needs no side file, so the sets stay readable on a full disk.
// - Before every read and write the store makes sure the file at the path is
//   still the one it has open; a file replaced by a rename (a backup tool, a
//   sync client) is opened and checked again, so a save lands in the file the
//   next start reads.
// - Texts reach SQL only as bound values.

#include "sets/savedset.h"

#include <QList>
#include <QString>

#include <optional>

class QSqlError;

namespace ts {

class SetStore {
public:
    static const QString kFileName;  // "sets.db"
    static constexpr int kSchemaVersion = 2;

    // The user's data folder of the program (e.g. ~/.local/share/tessaro-calc).
    static QString defaultFolder();
    // Tests point it elsewhere; empty: the user's data folder again.
    static void setDefaultFolder(const QString& folder);

    explicit SetStore(const QString& folder = defaultFolder());
    ~SetStore();
    SetStore(const SetStore&) = delete;
    SetStore& operator=(const SetStore&) = delete;

    QString folder() const { return m_folder; }
    QString filePath() const { return m_path; }

    // Whether sets can be kept here: the folder can be written to and sets.db,
    // if it exists, is a sets database. Otherwise the message names the folder
    // or the file and the reason. Creates nothing.
    bool open(QString* error);

    // Every set, sorted by name in Chinese collation (numbers by value).
    bool list(QList<SavedSet>* sets, QString* error);

    enum class Result { Done, NameTaken, Missing, Failed };

    // Keeps the setup under the name (trimmed) with the time of now. Without
    // replace, an existing name is left alone and NameTaken returned.
    Result save(const QString& name, const SideSetup& setup, bool replace, QString* error);
    // Done with the set, or Missing.
    Result find(const QString& name, SavedSet* set, QString* error);
    // Done, or Missing when no set has the name.
    Result remove(const QString& name, QString* error);

private:
    // The file a path names: its device and inode.
    struct FileIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static std::optional<FileIdentity> identityOf(const QString& path);

    // Connects when the file exists (or, with create, makes it first) and
    // checks it; keeps the connection while the path names the file it has
    // open. True with no connection when there is no file yet.
    bool prepare(bool create, QString* error);
    bool connect(QString* error);
    bool checkOrInitialise(QString* error);
    // The file's schema version now (another copy of the program may have
    // stepped it up); false with the message when it cannot be read or is
    // newer than this program's.
    bool readVersion(int* version, QString* error);
    void disconnect();
    // "无法使用配置文件“path”：" and the program's finding (a sentence).
    QString fileError(const QString& finding) const;
    // A failure of the database engine, in the program's words: on a sets
    // database (checked, or carrying the mark: marked) damage is named as
    // such; otherwise the reason as the engine gave it.
    QString sqlError(const QSqlError& failure, bool marked = false) const;

    QString m_folder;
    QString m_path;
    QString m_connectionName;
    bool m_checked = false;   // connected to a file shown to be a sets database
    FileIdentity m_identity;  // of that file
};

}  // namespace ts
