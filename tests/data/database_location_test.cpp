// Where the program looks for its game database: beside itself, then in its
// installed data folder, and nowhere else (never the current folder). A small
// program that opens the database is copied into folder layouts and run there.

#include "data/database.h"
#include "support/gamedb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace ts;

namespace {

bool copyFile(const QString& from, const QString& to) {
    return QDir().mkpath(QFileInfo(to).path()) && QFile::copy(from, to);
}

struct ProbeResult {
    int exitCode = -1;
    QString output;
};

// The bytes as a printf %b argument: non-ASCII bytes as octal escapes.
QString escaped(const QByteArray& bytes) {
    QString out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x80 && byte != '\\' ? QString(QChar(byte)) : QStringLiteral("\\0%1").arg(byte, 3, 8, QChar(u'0'));
    }
    return out;
}

// Copies the probe into the folder (raw bytes: it may not be valid UTF-8) and
// runs it there with the given working folder.
ProbeResult runProbeIn(const QByteArray& folder, const QString& workingFolder) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("set -e; d=\"$(printf '%b' \"$1\")\"; cp \"$2\" \"$d/dbprobe\"; exec \"$d/dbprobe\""),
                   QStringLiteral("sh"), escaped(folder), QStringLiteral(TS_DBPROBE)});
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError())};
}

struct Layout {
    const char* name;
    bool besideProgram;    // bin/tsDATA.db
    bool inDataFolder;     // share/tessaro-calc/tsDATA.db
    const char* expected;  // the file opened (relative to the root), or null: none is
};

class DatabaseLocation : public ::testing::TestWithParam<Layout> {};

TEST_P(DatabaseLocation, FindsTheFileBesideTheProgramThenInItsDataFolderOnly) {
    const Layout& layout = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("bin")));
    if (layout.besideProgram) {
        ASSERT_TRUE(copyFile(test::builtGameDatabase(), dir.filePath(QStringLiteral("bin/tsDATA.db"))));
    }
    if (layout.inDataFolder) {
        ASSERT_TRUE(copyFile(test::builtGameDatabase(), dir.filePath(QStringLiteral("share/tessaro-calc/tsDATA.db"))));
    }
    // A database in the working folder (and in the folder above the
    // program's) is never used.
    ASSERT_TRUE(copyFile(test::builtGameDatabase(), dir.filePath(QStringLiteral("work/tsDATA.db"))));
    ASSERT_TRUE(copyFile(test::builtGameDatabase(), dir.filePath(QStringLiteral("tsDATA.db"))));

    const ProbeResult run = runProbeIn(QFile::encodeName(dir.filePath(QStringLiteral("bin"))),
                               dir.filePath(QStringLiteral("work")));
    if (layout.expected) {
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_EQ(run.output, dir.filePath(QString::fromUtf8(layout.expected)));
    } else {
        EXPECT_EQ(run.exitCode, 1);
        // The message names both places it looked.
        for (const char* place : {"bin/tsDATA.db", "share/tessaro-calc/tsDATA.db"})
            EXPECT_TRUE(run.output.contains(dir.filePath(QString::fromUtf8(place)))) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("文件不存在"))) << run.output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DatabaseLocation,
    ::testing::Values(Layout{"Both", true, true, "bin/tsDATA.db"},
                      Layout{"BesideTheProgram", true, false, "bin/tsDATA.db"},
                      Layout{"Installed", false, true, "share/tessaro-calc/tsDATA.db"},
                      Layout{"Neither", false, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder name that is not valid text in the system's encoding cannot be
// named, so the program cannot know where it is: it says so and opens nothing,
// not even the database of the working folder.
TEST(DatabaseLocationUnnamed, AProgramFolderThatCannotBeDecodedIsReported) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray folder = QFile::encodeName(root.path()) + "/data\xff\xfe";
    if (::mkdir(folder.constData(), 0700) != 0)
        GTEST_SKIP() << "this file system refuses folder names that are not valid UTF-8";
    ASSERT_TRUE(copyFile(test::builtGameDatabase(), root.filePath(QStringLiteral("tsDATA.db"))));

    const ProbeResult run = runProbeIn(folder, root.path());
    ::unlink((folder + "/dbprobe").constData());
    ::rmdir(folder.constData());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QStringLiteral("无法确定本程序所在的文件夹"))) << run.output.toStdString();
    // The folder is shown as well as it can be decoded.
    EXPECT_TRUE(run.output.contains(root.path() + QStringLiteral("/data"))) << run.output.toStdString();
}

}  // namespace
