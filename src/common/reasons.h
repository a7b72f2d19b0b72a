#pragma once
// Why a file or database operation failed, in the words the messages use.

#include <QString>

namespace ts {

// The reason of a failure as the program's messages show it: the common ones
// (no space, no permission, read-only file system, a folder where a file was
// expected, not found, in use by another program, a disk that fails to read or
// write, a damaged file, a missing table or column) in words of the program's own; any other reason as the
// system gave it. The system's text may be in English or in Qt's translation,
// and may carry more after the reason ("database is locked Unable to fetch
// row").
QString reasonText(const QString& systemReason);

// Installs Qt's own simplified-Chinese texts (message-box buttons, the texts
// Qt gives as reasons), once. False when they are not installed.
bool loadQtTranslations();

}  // namespace ts
