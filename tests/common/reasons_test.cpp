/*
 * Feeds reasonText failure messages as the system, Qt and the database engine word them, and
 * compares the phrase it gives back. Known English messages come first, then ones it has no phrase
 * for, then translated ones. The last test loads Qt's translations for the whole process and
 * nothing here takes them out again; the other tests pass literal English text, which no
 * translator changes.
 */
#include "common/reasons.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace ts;

namespace {

struct ReasonCase {
    const char* system;
    const char* words;
};

// The reasons the system, Qt and the database engine give, in English.
TEST(ReasonText, CommonReasonsComeInTheProgramsWords) {
    // A database message may carry a second part, such as "Unable to fetch row", after the
    // engine's reason; only the reason picks the phrase. For a missing table the name is carried
    // over and the tail after it dropped.
    const ReasonCase cases[] = {
        {"No space left on device", "磁盘空间不足"},
        {"database or disk is full Unable to fetch row", "磁盘空间不足"},
        {"Permission denied", "没有访问权限"},
        {"Existing file /tmp/x/EffectOutput.txt is not writable", "没有访问权限"},
        {"Read-only file system", "文件系统为只读"},
        {"Filename refers to a directory", "这是一个文件夹，不是文件"},
        {"Is a directory", "这是一个文件夹，不是文件"},
        {"No such file or directory", "文件或文件夹不存在"},
        {"database is locked Unable to execute statement", "文件正被其他程序使用"},
        {"disk I/O error Unable to fetch row", "磁盘读写出错"},
        {"Input/output error", "磁盘读写出错"},
        {"database disk image is malformed Unable to fetch row", "文件已损坏"},
        {"file is not a database Unable to execute statement", "不是有效的数据库文件"},
        {"no such table: statProperty Unable to execute statement", "缺少表 statProperty"},
        {"no such column: 威力", "缺少列 威力"},
    };
    for (const ReasonCase& c : cases)
        EXPECT_EQ(reasonText(QString::fromUtf8(c.system)), QString::fromUtf8(c.words)) << c.system;
}

TEST(ReasonText, UnknownReasonsStayAsGiven) {
    EXPECT_EQ(reasonText(QStringLiteral("File too large")), QStringLiteral("File too large"));
    // The blanks around the text are trimmed even when no phrase fits.
    EXPECT_EQ(reasonText(QStringLiteral(" Unable to open database file ")), QStringLiteral("Unable to open database file"));
    EXPECT_EQ(reasonText(QString()), QString());
}

// With Qt's translations installed, Qt's own texts arrive in Chinese; they are
// recognised in that form too, and the system's texts as the locale gives them.
TEST(ReasonText, QtsTranslatedTextsAndTheSystemsTextsAreRecognised) {
    ASSERT_TRUE(loadQtTranslations()) << "Qt's simplified-Chinese translations are missing: install qt6-translations-l10n";
    const QString permission = QCoreApplication::translate("QIODevice", "Permission denied");
    // translate() hands back its source text when it finds no translation, so without this check
    // the next line could pass on plain English.
    EXPECT_NE(permission, QStringLiteral("Permission denied")) << "Qt's texts should come in Chinese";
    EXPECT_EQ(reasonText(permission), QStringLiteral("没有访问权限"));
    EXPECT_EQ(reasonText(QCoreApplication::translate("QIODevice", "No space left on device")), QStringLiteral("磁盘空间不足"));
    // The path is put in after translation, so the message must be recognised by the words around
    // it.
    EXPECT_EQ(reasonText(QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable")
                             .arg(QStringLiteral("/tmp/报告/EffectOutput.txt"))),
              QStringLiteral("没有访问权限"));
    EXPECT_EQ(reasonText(QStringLiteral("database is locked ") +
                         QCoreApplication::translate("QSQLiteResult", "Unable to execute statement")),
              QStringLiteral("文件正被其他程序使用"));
    // strerror gives bytes in the locale's encoding, hence fromLocal8Bit.
    EXPECT_EQ(reasonText(QString::fromLocal8Bit(std::strerror(EROFS))), QStringLiteral("文件系统为只读"));
}

}  // namespace
