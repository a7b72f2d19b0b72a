#pragma once
// A saved set ("配置"): the configuration of one creature on a side of the
// damage window, kept under a name of the user's choice. It holds the texts
// the player chose or typed; the final stats are not kept, the stat rule gives
// them again when the set is loaded.

#include <QDateTime>
#include <QString>

#include <array>

namespace ts {

// The item entry of a creature that holds nothing (also of every set saved
// before sets kept an item).
inline const QString kNoItem = QStringLiteral("无");

struct SideSetup {
    QString creature;        // entry of the creature list (链接字符串)
    int abilityOption = 1;   // 1 or 2
    QString nature;          // entry of the nature list; empty when none is chosen
    QString level;           // texts of the level, individual-value and effort-value boxes
    std::array<QString, 6> iv;
    std::array<QString, 6> ev;
    QString item = kNoItem;  // entry of the item list (链接字符串 of statItem)

    bool operator==(const SideSetup&) const = default;
};

struct SavedSet {
    QString name;
    SideSetup setup;
    QDateTime savedAt;  // UTC
};

inline constexpr int kSetNameMaxLength = 30;

// The name as it is kept: the text without leading and trailing blanks.
QString setName(const QString& text);
// Why the text cannot name a set (empty when it can): 1 to 30 characters
// after trimming.
QString setNameProblem(const QString& text);

// The set as the list shows it: "name — creature, nature, Lv.level", with the
// creature's number and name and the nature's name.
QString setListText(const SavedSet& set);

}  // namespace ts
