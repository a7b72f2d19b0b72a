#pragma once
// The game's computation run against the built game database: creatures of
// the competitive list, moves of the move table and the real type chart.

#include "damage/exact.h"
#include "damage/typechart.h"
#include "damage/versus.h"
#include "damage_fixture.h"
#include "data/database.h"
#include "data/statements.h"

#include <gtest/gtest.h>

#include <memory>

namespace ts::test {

class GameData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<GameDatabase>();
        QString error;
        ASSERT_TRUE(db->open(&error)) << error.toStdString();
        creatures = std::make_unique<std::vector<VersusCreature>>();
        ASSERT_TRUE(readVersusCreatures(*db, creatures.get(), &error)) << error.toStdString();
        chart = std::make_unique<DatabaseTypeChart>(*db);
    }
    static void TearDownTestSuite() {
        chart.reset();
        creatures.reset();
        db.reset();
    }

    static const VersusCreature& creature(QStringView name) {
        for (const VersusCreature& c : *creatures)
            if (c.name == name)
                return c;
        ADD_FAILURE() << "no creature " << name.toString().toStdString();
        return creatures->front();
    }

    // The move's row of the move table, as the window's move state holds it.
    static MoveState move(QStringView name) {
        RecordSet& rs = db->query(Slot::Main, sql::selectAll(QStringLiteral("statTSSkill")));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (rs.text(QStringLiteral("中文招名")) != name)
                continue;
            MoveState m;
            m.moveName = name.toString();
            m.movePower = rs.number(QStringLiteral("威力"));
            m.moveAccuracy = rs.number(QStringLiteral("命中"));
            m.moveType = rs.text(QStringLiteral("属性"));
            m.moveCategory = rs.text(QStringLiteral("类别"));
            m.moveEffect = rs.text(QStringLiteral("特别效果"));
            m.moveMinHits = std::int16_t(rs.number(QStringLiteral("最小连击")));
            m.moveMaxHits = std::int16_t(rs.number(QStringLiteral("最大连击")));
            return m;
        }
        ADD_FAILURE() << "no move " << name.toString().toStdString();
        return {};
    }

    static void place(Combatant& side, const VersusCreature& c, int level, QStringView ability) {
        side.name = c.name;
        side.type1 = c.type1;
        side.type2 = c.type2;
        side.base = c.base;
        side.iv.fill(31);
        side.level = level;
        side.ability = ability.toString();
    }

    // Two creatures of the list at their levels and abilities, every final
    // stat 100 and HP 300 of 300, using a move of the move table. The stats
    // that matter are then set as final stats.
    static DamageInput matchup(QStringView attacker, int atkLevel, QStringView atkAbility, QStringView defender,
                               int defLevel, QStringView defAbility, QStringView moveName) {
        DamageInput in;
        place(in.atk, creature(attacker), atkLevel, atkAbility);
        place(in.def, creature(defender), defLevel, defAbility);
        in.move = move(moveName);
        in.atkFinalBox = {300, 100, 100, 100, 100, 100};
        in.defFinalBox = {300, 100, 100, 100, 100, 100};
        in.atk.final = {300, 100, 100, 100, 100, 100};
        in.def.final = {300, 100, 100, 100, 100, 100};
        in.atkIVBox.fill(31);
        return in;
    }

    static void setHp(DamageInput& in, bool attacker, double current, std::int32_t maximum) {
        (attacker ? in.atkFinalBox : in.defFinalBox)[0] = current;
        (attacker ? in.atk : in.def).final[0] = maximum;
    }

    // One calculation as the window runs it; records a failure on refusal.
    static ExactResult exact(const DamageInput& in) {
        MoveState move = in.move;
        IgnoreBounds bounds;
        const ExactOutcome out = computeExactDamage(in, move, bounds, *chart);
        EXPECT_TRUE(out.result.has_value()) << out.remark.toStdString();
        return out.result.value_or(ExactResult{});
    }

    static inline std::unique_ptr<GameDatabase> db;
    static inline std::unique_ptr<std::vector<VersusCreature>> creatures;
    static inline std::unique_ptr<DatabaseTypeChart> chart;
};

// The sixteen rolls as whole numbers, for comparing with a list.
inline std::vector<int> rollList(const ExactResult& x) {
    std::vector<int> list;
    if (x.rolls)
        for (double d : *x.rolls)
            list.push_back(int(d));
    return list;
}

}  // namespace ts::test
