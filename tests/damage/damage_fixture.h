#pragma once
// A plain calculation that the damage tests vary one field at a time.

#include "damage/damage.h"
#include "damage/typechart.h"

#include <gtest/gtest.h>

namespace ts::test {

// Level 100 against level 100, a 80-power physical normal-type move of
// accuracy 100, attack 200 against defence 100 (base damage 136), neutral
// types, no same-type bonus, both creatures at 300 of 300 HP.
inline DamageInput plainInput() {
    DamageInput in;
    in.move.moveName = QStringLiteral("撞击");
    in.move.moveType = QStringLiteral("普通");
    in.move.moveCategory = QStringLiteral("物理");
    in.move.movePower = 80;
    in.move.moveAccuracy = 100;
    in.move.moveMinHits = 1;
    in.move.moveMaxHits = 1;
    in.atk.name = QStringLiteral("甲");
    in.atk.ability = QStringLiteral("迟钝");
    in.atk.type1 = QStringLiteral("火焰");
    in.atk.type2 = QStringLiteral("无");
    in.atk.level = 100;
    in.atk.final[0] = 300;
    in.def.name = QStringLiteral("乙");
    in.def.ability = QStringLiteral("迟钝");
    in.def.type1 = QStringLiteral("水");
    in.def.type2 = QStringLiteral("无");
    in.def.level = 100;
    in.def.final[0] = 300;
    in.atkFinalBox = {300, 200, 100, 200, 100, 100};
    in.defFinalBox = {300, 100, 100, 100, 100, 100};
    in.atkIVBox = {31, 31, 31, 31, 31, 31};
    return in;
}

// Every attacking type (and "无") with 1 in every cell.
inline MemoryTypeChart neutralChart() {
    MemoryTypeChart chart;
    ChartRow ones;
    ones.fill(1.0);
    for (const char16_t* t : {u"普通", u"格斗", u"毒", u"地面", u"飞行", u"岩石", u"虫", u"幽灵", u"钢", u"火焰",
                              u"水", u"草", u"电", u"冰", u"超能", u"龙", u"邪恶", u"无"})
        chart.setRow(QString::fromUtf16(t), ones);
    return chart;
}

// One calculation as the window runs it: the move state at the click is
// both read and rewritten.
struct Calculation {
    DamageOutcome outcome;
    MoveState moveAfter;
    IgnoreBounds bounds;

    const DamageResult& result() const {
        EXPECT_TRUE(outcome.result.has_value()) << outcome.remark.toStdString();
        static const DamageResult none;
        return outcome.result ? *outcome.result : none;
    }
};

inline Calculation calculate(const DamageInput& in, TypeChart& chart, IgnoreBounds bounds = {}) {
    Calculation c;
    c.moveAfter = in.move;
    c.bounds = bounds;
    c.outcome = computeDamage(in, c.moveAfter, c.bounds, chart);
    return c;
}

inline Calculation calculate(const DamageInput& in) {
    MemoryTypeChart chart = neutralChart();
    return calculate(in, chart);
}

}  // namespace ts::test
