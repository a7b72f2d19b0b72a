#include "coverage/reportfile.h"

#include <QSaveFile>

namespace ts {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && reason)
        *reason = file.errorString();
    return ok;  // an uncommitted QSaveFile removes its temporary file
}

}  // namespace ts
