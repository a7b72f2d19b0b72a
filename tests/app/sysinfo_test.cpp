/*
 * Checks how GetKeyValue turns registry bytes into text and how StartSysInfo finds its program,
 * with no real registry read and nothing started. FakeRegistry serves keys from memory and keeps
 * the balance of opened and closed handles, while Recorder supplies the callbacks of a
 * SysInfoEnvironment and notes what they are given. A StartSysInfo test sets up both, makes the
 * call and then compares the recorded paths and messages. The callbacks point back into the
 * recorder, so it has to outlive the call.
 */
#include "app/sysinfo.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <cstring>

using namespace ts;

namespace {

// A registry of keys and values in memory, counting open and close calls.
class FakeRegistry : public Registry {
public:
    struct Value {
        std::uint32_t type;
        QByteArray bytes;
    };
    QMap<QByteArray, QMap<QByteArray, Value>> keys;
    // Opens minus closes, so 0 means that the two balance.
    int open = 0;

    long openKey(std::uint32_t root, const QByteArray& keyName, std::uint32_t access, Handle* key) override {
        // A wrong root or access value fails just as a missing key does, so the tests also hold
        // GetKeyValue to the arguments it must pass.
        if (root != kHKeyLocalMachine || access != kKeyAccess || !keys.contains(keyName))
            return 2;
        // A handle is the key's position in names counted from 1, so the first is 1 and none is
        // null; queryValue subtracts the 1 again. Names are never removed, so earlier handles keep
        // their meaning.
        names.append(keyName);
        *key = Handle(names.size());
        ++open;
        return 0;
    }
    long queryValue(Handle key, const QByteArray& valueName, std::uint32_t* type, unsigned char* buffer,
                    std::uint32_t* size) override {
        const auto& values = keys[names[qsizetype(key) - 1]];
        if (!values.contains(valueName))
            return 2;
        const Value& v = values[valueName];
        // On entry size is the room in the buffer, on success the bytes written. Checking before
        // the copy keeps a long value from running past the buffer.
        if (std::uint32_t(v.bytes.size()) > *size)
            return 234;  // more data
        std::memcpy(buffer, v.bytes.constData(), std::size_t(v.bytes.size()));
        *size = std::uint32_t(v.bytes.size());
        *type = v.type;
        return 0;
    }
    long closeKey(Handle) override {
        --open;
        return 0;
    }

private:
    QList<QByteArray> names;
};

const QByteArray kMsInfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QByteArray kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";

TEST(GetKeyValue, ReadsTextValuesAndDropsTheTerminatingZero) {
    FakeRegistry reg;
    // The explicit length 16 keeps the zero after the 15 characters; without it QByteArray would
    // stop at that zero.
    reg.keys[kMsInfo]["PATH"] = {Registry::kTypeText, QByteArray("C:\\msinfo32.exe\0", 16)};
    reg.keys[kMsInfo]["RAW"] = {Registry::kTypeText, QByteArray("abc")};
    // The lowest byte comes first: 0x2a + 0x01 * 256 = 42 + 256 = 298.
    reg.keys[kMsInfo]["NUM"] = {Registry::kTypeNumber, QByteArray("\x2a\x01\x00\x00", 4)};
    reg.keys[kMsInfo]["BIN"] = {3, QByteArray("xyz")};
    reg.keys[kMsInfo]["BIG"] = {Registry::kTypeText, QByteArray(1025, 'a')};
    reg.keys[kMsInfo]["EMPTY"] = {Registry::kTypeText, QByteArray()};
    QString value = QStringLiteral("before");

    EXPECT_TRUE(GetKeyValue(reg, Registry::kHKeyLocalMachine, QString::fromLatin1(kMsInfo), QStringLiteral("PATH"), value));
    EXPECT_EQ(value, QStringLiteral("C:\\msinfo32.exe"));
    EXPECT_TRUE(GetKeyValue(reg, Registry::kHKeyLocalMachine, QString::fromLatin1(kMsInfo), QStringLiteral("RAW"), value));
    EXPECT_EQ(value, QStringLiteral("abc")) << "the last byte is kept when it is not zero";
    EXPECT_TRUE(GetKeyValue(reg, Registry::kHKeyLocalMachine, QString::fromLatin1(kMsInfo), QStringLiteral("NUM"), value));
    EXPECT_EQ(value, QStringLiteral("298"));
    // Succeeds without writing, so the 298 expected next is left over from the NUM call; the order
    // of these calls matters.
    EXPECT_TRUE(GetKeyValue(reg, Registry::kHKeyLocalMachine, QString::fromLatin1(kMsInfo), QStringLiteral("BIN"), value));
    EXPECT_EQ(value, QStringLiteral("298")) << "other types leave the value as it was";
    EXPECT_TRUE(GetKeyValue(reg, Registry::kHKeyLocalMachine, QString::fromLatin1(kMsInfo), QStringLiteral("EMPTY"), value));
    EXPECT_EQ(value, QString());

    // Filled before each failing call, as only a non-empty text can show that failure clears it.
    value = QStringLiteral("x");
    EXPECT_FALSE(GetKeyValue(reg, Registry::kHKeyLocalMachine, QString::fromLatin1(kMsInfo), QStringLiteral("BIG"), value));
    EXPECT_EQ(value, QString()) << "a value longer than the buffer fails";
    value = QStringLiteral("x");
    EXPECT_FALSE(GetKeyValue(reg, Registry::kHKeyLocalMachine, QString::fromLatin1(kMsInfo), QStringLiteral("NONE"), value));
    EXPECT_EQ(value, QString());
    value = QStringLiteral("x");
    EXPECT_FALSE(GetKeyValue(reg, Registry::kHKeyLocalMachine, QStringLiteral("SOFTWARE\\Nothing"), QStringLiteral("PATH"), value));
    EXPECT_EQ(value, QString());
    // Checked after the failing calls too, so a key must also be closed when its value is missing
    // or too long.
    EXPECT_EQ(reg.open, 0) << "every opened key is closed";
}

struct Recorder {
    QStringList started, messages, checked;
    bool canStart = true;
    // The paths that count as existing; empty unless a test adds some.
    QSet<QString> files;
    SysInfoEnvironment environment() {
        // The order is that of the environment's members: does the file exist, start the program,
        // show the message.
        return {[this](const QString& p) { checked << p; return files.contains(p); },
                [this](const QString& c) { started << c; return canStart; },
                [this](const QString& t) { messages << t; }};
    }
};

TEST(StartSysInfo, StartsTheProgramNamedByPath) {
    FakeRegistry reg;
    // 21 characters and the literal's own terminating zero make 22.
    reg.keys[kMsInfo]["PATH"] = {Registry::kTypeText, QByteArray("C:\\Tools\\msinfo32.exe", 22)};
    Recorder r;
    StartSysInfo(reg, r.environment());
    EXPECT_EQ(r.started, QStringList{QStringLiteral("C:\\Tools\\msinfo32.exe")});
    EXPECT_TRUE(r.messages.isEmpty());
}

TEST(StartSysInfo, UsesTheFolderValueWhenItsFileExists) {
    FakeRegistry reg;
    reg.keys[kLocation]["MSINFO"] = {Registry::kTypeText, QByteArray("C:\\MSINFO\0", 10)};
    Recorder r;
    // The value names only a folder, C:\MSINFO; the file name is added to it, and this is the path
    // that has to exist.
    r.files << QStringLiteral("C:\\MSINFO\\MSINFO32.EXE");
    StartSysInfo(reg, r.environment());
    EXPECT_EQ(r.started, QStringList{QStringLiteral("C:\\MSINFO\\MSINFO32.EXE")});
    EXPECT_TRUE(r.messages.isEmpty());
}

TEST(StartSysInfo, OnlyTheFolderValueAndNoFileShowsTheMessage) {
    FakeRegistry reg;
    reg.keys[kLocation]["MSINFO"] = {Registry::kTypeText, QByteArray("C:\\MSINFO\0", 10)};
    Recorder r;
    StartSysInfo(reg, r.environment());
    // Shows that the file was really looked for, and only once, before the message came.
    EXPECT_EQ(r.checked, QStringList{QStringLiteral("C:\\MSINFO\\MSINFO32.EXE")});
    EXPECT_TRUE(r.started.isEmpty());
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("此时系统信息不可用")});
}

TEST(StartSysInfo, NeitherValueShowsTheMessageOnce) {
    NoRegistry none;
    Recorder r;
    StartSysInfo(none, r.environment());
    EXPECT_TRUE(r.started.isEmpty());
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("此时系统信息不可用")});
}

TEST(StartSysInfo, AProgramThatCannotBeStartedShowsTheMessage) {
    FakeRegistry reg;
    reg.keys[kMsInfo]["PATH"] = {Registry::kTypeText, QByteArray("C:\\gone.exe")};
    Recorder r;
    r.canStart = false;
    StartSysInfo(reg, r.environment());
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("此时系统信息不可用")});
}

}  // namespace
