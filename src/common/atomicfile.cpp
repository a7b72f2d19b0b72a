#include "common/atomicfile.h"

#include "common/reasons.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {

namespace {

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// The permissions of the file it replaces, or those of a new file.
mode_t modeFor(const QByteArray& target) {
    struct stat info {};
    if (::stat(target.constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Data still in the system's buffers can fail to reach the disk only now; a
// file system that cannot sync says so with EINVAL or ENOTSUP, which is no
// failure of the write.
bool synced(int fd) {
    return ::fdatasync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

}  // namespace

// The system's calls, on the path's own bytes: a relative path stays relative,
// so a working folder whose name does not decode is still reached. (Qt's
// QSaveFile makes the path absolute through the decoded folder name, and it
// renames its temporary file even when flushing its buffer failed.)
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason) {
    const QByteArray target = QFile::encodeName(path);
    int error = 0;  // the first failure's error number
    auto check = [&error](bool done) {
        if (!done && error == 0)
            error = errno;
        return done;
    };
    // An existing file that may not be written is not replaced either.
    if (::access(target.constData(), F_OK) == 0)
        check(::access(target.constData(), W_OK) == 0);
    QByteArray temporary = target + ".XXXXXX";
    const int fd = error == 0 ? ::mkstemp(temporary.data()) : -1;
    if (error == 0 && check(fd >= 0)) {
        check(writeAll(fd, bytes)) && check(synced(fd)) && check(::fchmod(fd, modeFor(target)) == 0);
        check(::close(fd) == 0);
        if (error == 0)
            check(::rename(temporary.constData(), target.constData()) == 0);
        if (error != 0)
            ::unlink(temporary.constData());
    }
    if (error == 0)
        return true;
    if (reason)
        *reason = reasonText(QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

}  // namespace ts
