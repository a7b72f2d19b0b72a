#pragma once
// A small file system of its own (a tmpfs), for what a full disk does to
// writing and reading. Only root may mount one; elsewhere mounted() is false
// and the test skips with why().

#include <QByteArray>
#include <QString>

namespace ts::test {

class SmallDisk {
public:
    // Mounts a tmpfs of the size (e.g. "64k") on the folder, made if missing.
    SmallDisk(const QString& folder, const char* size);
    ~SmallDisk();  // unmounts it, also when a test stops early
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_folder; }

    // Fills the file system with the file "filler", then frees bytes of it
    // again (whole pages): false when the filler could not be written.
    bool fill(qint64 leaveFree = 0);

private:
    QString m_folder;
    QByteArray m_mountPath;
    bool m_mounted = false;
    QString m_why;
};

}  // namespace ts::test
