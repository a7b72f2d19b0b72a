/*
 * Looks for the system-information tool in two places in the registry and starts it, or shows one
 * message when that fails. GetKeyValue opens a key, reads a value as text and closes the key
 * again; StartSysInfo picks the place and reaches the system only through the callbacks it is
 * given.
 */
#include "app/sysinfo.h"

namespace ts {

namespace {
const QString kKeySysInfo = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kValueSysInfo = QStringLiteral("PATH");
const QString kKeySysInfoLocation = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kValueSysInfoLocation = QStringLiteral("MSINFO");
}  // namespace

bool GetKeyValue(Registry& registry, std::uint32_t KeyRoot, const QString& KeyName,
                 const QString& SubKeyRef, QString& KeyVal) {
    Registry::Handle key = 0;
    if (registry.openKey(KeyRoot, KeyName.toLocal8Bit(), Registry::kKeyAccess, &key) != 0) {
        KeyVal.clear();
        return false;
    }
    unsigned char buffer[1024] = {};
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    if (registry.queryValue(key, SubKeyRef.toLocal8Bit(), &type, buffer, &size) != 0) {
        KeyVal.clear();
        registry.closeKey(key);
        return false;
    }
    // Drop the terminating zero of a text value: byte n (counting from 1).
    std::uint32_t kept = size > sizeof buffer ? std::uint32_t(sizeof buffer) : size;
    // The check for zero keeps an empty value from reading before the buffer.
    if (kept > 0 && buffer[kept - 1] == 0)
        --kept;
    if (type == Registry::kTypeText) {
        KeyVal = QString::fromLocal8Bit(reinterpret_cast<const char*>(buffer), qsizetype(kept));
    } else if (type == Registry::kTypeNumber) {
        std::uint32_t number = 0;
        // Lowest byte first. For 10000 the bytes are 10 27 00 00 in hexadecimal; the last zero was
        // dropped above, and the missing byte counts as zero.
        for (std::uint32_t i = 0; i < kept && i < 4; ++i)
            number |= std::uint32_t(buffer[i]) << (8 * i);
        KeyVal = QString::number(number);
    }
    registry.closeKey(key);
    return true;
}

void StartSysInfo(Registry& registry, const SysInfoEnvironment& environment) {
    QString path;
    // This value is the whole command. The second place is tried only if it can't be read, not if
    // the command fails to start.
    if (GetKeyValue(registry, Registry::kHKeyLocalMachine, kKeySysInfo, kValueSysInfo, path)) {
        if (environment.startProgram(path))
            return;
    } else if (GetKeyValue(registry, Registry::kHKeyLocalMachine, kKeySysInfoLocation,
                           kValueSysInfoLocation, path)) {
        // Here the value is only a folder, so the program's name is added and the file looked for
        // first.
        const QString program = path + QStringLiteral("\\MSINFO32.EXE");
        if (environment.fileExists(program) && environment.startProgram(program))
            return;
    }
    environment.showMessage(kSysInfoUnavailable);
}

}  // namespace ts
