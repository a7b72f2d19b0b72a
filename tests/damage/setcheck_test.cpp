// A set against the game data: what can no longer be loaded, and why.

#include "damage/fixedlists.h"
#include "data/database.h"
#include "damage/setcheck.h"

#include <gtest/gtest.h>

#include "support/qtprint.h"

using namespace ts;

namespace {

// Runs setupProblem against the opened game database. Each case starts from a valid set-up,
// changes at most one field, and expects either an empty text, meaning the set can be loaded, or
// the full message naming what the data lacks. An unset nature is accepted, but an unset creature
// is not.
TEST(SetupProblem, NamesWhatTheGameDataLacks) {
    GameDatabase db;
    QString error;
    ASSERT_TRUE(db.open(&error)) << error.toStdString();

    SideSetup pidgey;  // two abilities
    pidgey.creature = QStringLiteral("No.016 波波  ポッポ  普+飞");
    pidgey.abilityOption = 2;
    pidgey.nature = natureEntries().at(1);

    // Works on a copy, so a change made for one case does not reach pidgey or the next case.
    auto with = [&pidgey](auto change) {
        SideSetup setup = pidgey;
        change(setup);
        return setup;
    };
    // A case keeps the fields it does not change. 妙蛙种子 therefore inherits abilityOption 2 from
    // pidgey, and that is what makes it fail. Creature and nature must match a whole entry:
    // "No.016" alone is refused although an entry begins with it.
    const struct {
        const char* what;
        SideSetup setup;
        QString problem;
    } cases[] = {
        {"known creature and nature", pidgey, QString()},
        {"no nature chosen", with([](SideSetup& s) { s.nature.clear(); }), QString()},
        {"a neutral nature", with([](SideSetup& s) { s.nature = natureEntries().at(29); }), QString()},
        {"a creature no longer in the data",
         with([](SideSetup& s) { s.creature = QStringLiteral("No.999 无名"); }),
         QStringLiteral("游戏数据中没有精灵“No.999 无名”。")},
        {"part of an entry is not an entry",
         with([](SideSetup& s) { s.creature = QStringLiteral("No.016"); }),
         QStringLiteral("游戏数据中没有精灵“No.016”。")},
        {"no creature", with([](SideSetup& s) { s.creature.clear(); }), QStringLiteral("游戏数据中没有精灵“”。")},
        {"second ability of a creature that has one",
         with([](SideSetup& s) { s.creature = QStringLiteral("No.001 妙蛙种子  フシギダネ  草+毒"); }),
         QStringLiteral("精灵“No.001 妙蛙种子  フシギダネ  草+毒”没有第二个特性。")},
        {"an ability option that does not exist", with([](SideSetup& s) { s.abilityOption = 0; }),
         QStringLiteral("特性选项0无效。")},
        {"a nature no longer in the list", with([](SideSetup& s) { s.nature = QStringLiteral("固执"); }),
         QStringLiteral("游戏数据中没有性格“固执”。")},
        {"the separator row", with([](SideSetup& s) { s.nature = kNatureSeparator; }),
         QStringLiteral("游戏数据中没有性格“%1”。").arg(kNatureSeparator)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setupProblem(db, c.setup), c.problem) << c.what;
}

}  // namespace
