/*
 * Mounts a tmpfs of limited size and fills it until writes fail, so that tests meet a really full
 * disk. The constructor records success or the reason for failure, and the destructor unmounts
 * only what was mounted.
 */
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ts::test {

SmallDisk::SmallDisk(const QString& folder, const char* size) : m_folder(folder) {
    QDir().mkpath(folder);
    m_mountPath = QFile::encodeName(folder);
    const QByteArray options = QByteArray("size=") + size;
    m_mounted = ::mount("tmpfs", m_mountPath.constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_why = QStringLiteral("cannot mount a small tmpfs here (root and permission to mount are needed): ") +
                QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk() {
    if (m_mounted)
        ::umount2(m_mountPath.constData(), MNT_DETACH);
}

bool SmallDisk::fill(qint64 leaveFree) {
    const QByteArray filler = QFile::encodeName(QDir(m_folder).filePath(QStringLiteral("filler")));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    const QByteArray page(4096, 'f');
    // Runs until a write fails or comes up short, which is how the full disk shows itself.
    while (::write(fd, page.constData(), std::size_t(page.size())) == page.size()) {
    }
    bool ok = true;
    if (leaveFree > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        // A filler of 65536 bytes with leaveFree 4096 is cut to 61440; one smaller than leaveFree
        // makes fill() return false.
        ok = size >= leaveFree && ::ftruncate(fd, size - off_t(leaveFree)) == 0;
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace ts::test
