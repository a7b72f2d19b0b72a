/*
 * Turns the text of a failed file or database operation into one of a fixed set of Chinese
 * phrases, by searching it for wordings that mean the same. reasonText first looks for a missing
 * table or column, then walks the known reasons in order; a text that matches nothing comes back
 * trimmed. The wordings come from the C library, from Qt in English or translated, and from the
 * database engine. loadQtTranslations installs the translation that the Qt lookups then use.
 */
#include "common/reasons.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <vector>

namespace ts {

namespace {

// A text of Qt's, found in its translation under the context.
struct QtText {
    const char* context;
    const char* source;
};

struct KnownReason {
    QString words;
    std::vector<int> errorCodes;      // the system's texts of these error numbers
    std::vector<QtText> qtTexts;      // Qt's own texts, English or translated
    std::vector<const char*> texts;   // texts of the database engine, never translated
};

// The order matters, since reasonText takes the first entry that matches: a text holding both
// "Permission denied" and "disk I/O error" is reported as 没有访问权限.
const std::vector<KnownReason>& knownReasons() {
    static const std::vector<KnownReason> reasons = {
        {QStringLiteral("磁盘空间不足"), {ENOSPC, EDQUOT}, {{"QIODevice", "No space left on device"}},
         {"database or disk is full"}},
        {QStringLiteral("文件系统为只读"), {EROFS}, {}, {}},
        {QStringLiteral("没有访问权限"), {EACCES, EPERM},
         {{"QIODevice", "Permission denied"}, {"QSaveFile", "Existing file %1 is not writable"}}, {}},
        {QStringLiteral("这是一个文件夹，不是文件"), {EISDIR}, {{"QSaveFile", "Filename refers to a directory"}}, {}},
        {QStringLiteral("文件或文件夹不存在"), {ENOENT, ENOTDIR}, {{"QIODevice", "No such file or directory"}}, {}},
        {QStringLiteral("文件正被其他程序使用"), {EBUSY, ETXTBSY}, {},
         {"database is locked", "database table is locked"}},
        {QStringLiteral("磁盘读写出错"), {EIO}, {}, {"disk I/O error"}},
        {QStringLiteral("文件已损坏"), {}, {}, {"database disk image is malformed"}},
        {QStringLiteral("不是有效的数据库文件"), {}, {}, {"is not a database"}},
    };
    return reasons;
}

// Whether the text holds the phrase; a "%1" in the phrase stands for any text.
bool mentions(const QString& text, const QString& phrase) {
    // QString::contains finds an empty phrase in every text, so without this test an empty one
    // would make its reason match everything.
    if (phrase.isEmpty())
        return false;
    if (!phrase.contains(QLatin1String("%1")))
        return text.contains(phrase, Qt::CaseInsensitive);
    // Only %1 acts as a wildcard; the parts around it are escaped to match literally. "Existing
    // file %1 is not writable" finds "Existing file a.db is not writable".
    QStringList parts = phrase.split(QStringLiteral("%1"));
    for (QString& part : parts)
        part = QRegularExpression::escape(part);
    return QRegularExpression(parts.join(QStringLiteral(".*")), QRegularExpression::CaseInsensitiveOption)
        .match(text)
        .hasMatch();
}

// strerror answers in the local 8-bit encoding, hence the conversion. Without an installed
// translation, translate returns the source text and the second Qt test merely repeats the first.
bool isKnownAs(const QString& text, const KnownReason& reason) {
    for (int code : reason.errorCodes)
        if (mentions(text, QString::fromLocal8Bit(std::strerror(code))))
            return true;
    for (const QtText& qt : reason.qtTexts)
        if (mentions(text, QLatin1String(qt.source)) ||
            mentions(text, QCoreApplication::translate(qt.context, qt.source)))
            return true;
    for (const char* phrase : reason.texts)
        if (mentions(text, QLatin1String(phrase)))
            return true;
    return false;
}

}  // namespace

QString reasonText(const QString& systemReason) {
    // The database engine names what it misses: "no such table: statX".
    static const QRegularExpression missing(QStringLiteral("no such (table|column): *([^\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = missing.match(systemReason); m.hasMatch()) {
        const bool table = m.captured(1).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
        return (table ? QStringLiteral("缺少表 ") : QStringLiteral("缺少列 ")) + m.captured(2);
    }
    for (const KnownReason& reason : knownReasons())
        if (isKnownAs(systemReason, reason))
            return reason.words;
    return systemReason.trimmed();
}

bool loadQtTranslations() {
    // The lambda runs on the first call only, and a failure is remembered too: later calls return
    // false without trying again. The application object must exist by then, as it owns the
    // translator.
    static bool loaded = [] {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        return QCoreApplication::installTranslator(translator);
    }();
    return loaded;
}

}  // namespace ts
