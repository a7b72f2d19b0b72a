#include "sets/savedset.h"

namespace ts {

QString setName(const QString& text) {
    return text.trimmed();
}

QString setNameProblem(const QString& text) {
    const QString name = setName(text);
    if (name.isEmpty())
        return QStringLiteral("请输入配置名称。");
    // Characters, not UTF-16 units: a character outside the BMP counts once.
    if (name.toUcs4().size() > kSetNameMaxLength)
        return QStringLiteral("配置名称最多%1个字符。").arg(kSetNameMaxLength);
    return {};
}

namespace {

// "No.445 烈咬陆鲨  ガブリアス  龙+地" -> "No.445 烈咬陆鲨": the parts of an entry
// are separated by two blanks.
QString creatureShortName(const QString& entry) {
    const qsizetype end = entry.indexOf(QStringLiteral("  "));
    return end < 0 ? entry : entry.left(end);
}

// "固执 いじっぱり ADAMANT +物攻-特攻" -> "固执".
QString natureShortName(const QString& entry) {
    if (entry.isEmpty())
        return QStringLiteral("未选性格");
    return entry.section(u' ', 0, 0);
}

}  // namespace

QString setListText(const SavedSet& set) {
    return QStringLiteral("%1 — %2, %3, Lv.%4")
        .arg(set.name, creatureShortName(set.setup.creature), natureShortName(set.setup.nature), set.setup.level);
}

}  // namespace ts
