#pragma once
// Finding and starting the system-information tool, as the About box does it:
// through two registry values. The registry is an interface so that the
// algorithm can run against a fake one; on this platform there is none, and
// the button ends in its "not available" message.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace ts {

// The part of the Windows registry API the About box uses, with its return
// codes (0 for success).
class Registry {
public:
    using Handle = std::uintptr_t;
    static constexpr std::uint32_t kHKeyLocalMachine = 0x80000002u;
    static constexpr std::uint32_t kKeyAccess = 0x2003Fu;  // query, set, create subkey, enumerate, notify, create link, read control
    static constexpr std::uint32_t kTypeText = 1;          // REG_SZ
    static constexpr std::uint32_t kTypeNumber = 4;        // REG_DWORD

    virtual ~Registry() = default;
    virtual long openKey(std::uint32_t root, const QByteArray& keyName, std::uint32_t access, Handle* key) = 0;
    // Fills at most *size bytes of buffer; on success *size is the byte count
    // of the value. A value larger than the buffer fails.
    virtual long queryValue(Handle key, const QByteArray& valueName, std::uint32_t* type,
                            unsigned char* buffer, std::uint32_t* size) = 0;
    virtual long closeKey(Handle key) = 0;
};

// No registry at all: every key is missing.
class NoRegistry : public Registry {
public:
    long openKey(std::uint32_t, const QByteArray&, std::uint32_t, Handle*) override { return 2; }
    long queryValue(Handle, const QByteArray&, std::uint32_t*, unsigned char*, std::uint32_t*) override { return 6; }
    long closeKey(Handle) override { return 0; }
};

// Reads value SubKeyRef of key KeyName under KeyRoot into KeyVal. True when
// the value was read; false (and KeyVal empty) when the key cannot be opened
// or the value cannot be read.
bool GetKeyValue(Registry& registry, std::uint32_t KeyRoot, const QString& KeyName,
                 const QString& SubKeyRef, QString& KeyVal);

// What StartSysInfo needs of the system besides the registry.
struct SysInfoEnvironment {
    std::function<bool(const QString& path)> fileExists;
    std::function<bool(const QString& commandLine)> startProgram;  // false if it cannot be started
    std::function<void(const QString& text)> showMessage;
};

inline const QString kSysInfoUnavailable = QStringLiteral("此时系统信息不可用");

void StartSysInfo(Registry& registry, const SysInfoEnvironment& environment);

}  // namespace ts
