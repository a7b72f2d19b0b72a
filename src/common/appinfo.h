#pragma once
// The program's identity, as the launcher and the About box show it.

#include <QString>

namespace ts::appinfo {

inline const QString kTitle = QStringLiteral("Tessaro版集成计算器");
inline constexpr int kMajor = 1;
inline constexpr int kMinor = 0;
inline constexpr int kRevision = 0;

}  // namespace ts::appinfo
