#pragma once
// Writing a file completely or not at all.

#include <QByteArray>
#include <QString>

namespace ts {

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target, so a reader sees either the old file or the whole new one.
// A relative path is taken in the working folder by that relative name. On
// failure (a full disk included) the target is untouched, the temporary file
// removed, and the reason, in the program's words where it is a common one,
// returned in *reason.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason);

}  // namespace ts
