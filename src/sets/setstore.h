#pragma once
// The user's own database of saved sets: the SQLite file sets.db in the
// user's data folder (never beside the program, never the game database).
//
// - The file is made by the first save; until then there is nothing to read.
// - It is marked as a sets database (application_id) and carries its schema
//   version (user_version); a file that is not one is refused and never
//   changed.
// - Every save, replacement and deletion is one transaction; the journal is
//   a write-ahead log, so several running copies of the program can use the
//   file at once and each sees what the others committed.
// - Texts reach SQL only as bound values.

#include "sets/savedset.h"

#include <QList>
#include <QString>

namespace ts {

class SetStore {
public:
    static const QString kFileName;  // "sets.db"
    static constexpr int kSchemaVersion = 1;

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
    // Connects when the file exists (or, with create, makes it first) and
    // checks it. True with no connection when there is no file yet.
    bool prepare(bool create, QString* error);
    bool connect(QString* error);
    bool checkOrInitialise(QString* error);
    void disconnect();
    QString fileError(const QString& reason) const;

    QString m_folder;
    QString m_path;
    QString m_connectionName;
    bool m_connected = false;
};

}  // namespace ts
