#pragma once
// The program's identity, as the launcher, the About box, the command line and
// the desktop see it.

#include <QString>

namespace ts::appinfo {

inline const QString kTitle = QStringLiteral("Tessaro版集成计算器");
// The version, command name and application id are the project's, set by the
// build.
inline constexpr int kMajor = TS_VERSION_MAJOR;
inline constexpr int kMinor = TS_VERSION_MINOR;
inline constexpr int kRevision = TS_VERSION_PATCH;

// The command's name, also the application name (it names the folder of the
// program's own data).
inline const QString kProgramName = QStringLiteral(TS_PROGRAM_NAME);
// The application id: the names of the desktop entry, icon and metainfo.
inline const QString kAppId = QStringLiteral(TS_APP_ID);

// "1.0.0"
inline QString versionText() {
    return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
}

}  // namespace ts::appinfo
