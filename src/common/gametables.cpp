/*
 * Defines the shared name tables, which are parallel lists: one index means the same type, or the
 * same stat, in each.
 */
#include "common/gametables.h"

namespace ts {

const std::array<QString, kTypeCount> kTypeNames = [] {
    std::array<QString, kTypeCount> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = QString::fromUtf16(kTypeNameTexts[i].data(), qsizetype(kTypeNameTexts[i].size()));
    return names;
}();

const QString kNoType = QStringLiteral("无");

// Must keep the order of kTypeNameTexts. The short form is not always the first character: index 7
// is 幽灵 there and 鬼 here.
const std::array<QString, kTypeCount> kTypeShortNames = {
    QStringLiteral("普"), QStringLiteral("格"), QStringLiteral("毒"), QStringLiteral("地"),
    QStringLiteral("飞"), QStringLiteral("岩"), QStringLiteral("虫"), QStringLiteral("鬼"),
    QStringLiteral("钢"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("草"),
    QStringLiteral("电"), QStringLiteral("冰"), QStringLiteral("超"), QStringLiteral("龙"),
    QStringLiteral("恶"),
};

const std::array<QString, kStatCount> kStatWords = {
    QStringLiteral("HP"),   QStringLiteral("物攻"), QStringLiteral("物防"),
    QStringLiteral("特攻"), QStringLiteral("特防"), QStringLiteral("速度"),
};

const std::array<QString, kStatCount> kBaseStatColumns = {
    QStringLiteral("HP种族"),   QStringLiteral("物攻种族"), QStringLiteral("物防种族"),
    QStringLiteral("特攻种族"), QStringLiteral("特防种族"), QStringLiteral("速度种族"),
};

// Compares whole names: "火焰" gives 9, while the short form "火" and the word for no type give -1.
// Check for -1 before using the result as an index.
int typeIndex(const QString& name) {
    for (int i = 0; i < kTypeCount; ++i)
        if (kTypeNames[std::size_t(i)] == name)
            return i;
    return -1;
}

}  // namespace ts
