#include "common/atomicfile.h"

#include <QSaveFile>

namespace ts {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    // A full disk may only show when the buffered bytes reach the file: the
    // flush is checked before the commit renames anything.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
                    file.error() == QFileDevice::NoError && file.commit();
    if (!ok && reason)
        *reason = file.errorString();
    return ok;  // an uncommitted QSaveFile removes its temporary file
}

}  // namespace ts
