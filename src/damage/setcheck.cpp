#include "damage/setcheck.h"

#include "damage/fixedlists.h"
#include "data/statements.h"

namespace ts {

QString setupProblem(GameDatabase& db, const SideSetup& setup) {
    // The creature list of the scope "全部精灵" holds every 链接字符串 of
    // statRaceNational; the entry must be one of them.
    RecordSet& creature = db.query(Slot::Main,
                                   QStringLiteral("SELECT 特性2 FROM statRaceNational WHERE 链接字符串 = ?"),
                                   {setup.creature});
    if (!creature.isOpen())
        return QStringLiteral("无法读取游戏数据：%1").arg(creature.lastError());
    if (setup.creature.isEmpty() || creature.eof())
        return QStringLiteral("游戏数据中没有精灵“%1”。").arg(setup.creature);
    if (setup.abilityOption != 1 && setup.abilityOption != 2)
        return QStringLiteral("特性选项%1无效。").arg(setup.abilityOption);
    if (setup.abilityOption == 2 && creature.isNull(QStringLiteral("特性2")))
        return QStringLiteral("精灵“%1”没有第二个特性。").arg(setup.creature);

    // No nature chosen: neutral multipliers. Otherwise a nature entry of the
    // list, found in statPersonality the way the nature selection finds it.
    if (!setup.nature.isEmpty()) {
        bool listed = setup.nature != kNatureSeparator && natureEntries().contains(setup.nature);
        if (listed) {
            RecordSet& nature = db.query(Slot::Main, sql::selectAll(QStringLiteral("statPersonality")));
            nature.moveFirst();
            nature.find(LikeCriterion::containing(QStringLiteral("链接字符串"), setup.nature));
            listed = !nature.eof();
        }
        if (!listed)
            return QStringLiteral("游戏数据中没有性格“%1”。").arg(setup.nature);
    }

    // An entry of the item list: a 链接字符串 of statItem ("无" among them).
    RecordSet& item = db.query(Slot::Main, QStringLiteral("SELECT 1 FROM statItem WHERE 链接字符串 = ?"), {setup.item});
    if (!item.isOpen())
        return db.readFailureMessage(item.lastError(), QStringLiteral("statItem"));
    if (item.eof())
        return QStringLiteral("游戏数据中没有道具“%1”。").arg(setup.item);
    return {};
}

}  // namespace ts
