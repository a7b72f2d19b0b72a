/*
 * Applies the special rules of moves, abilities, status, field and weather to one damage
 * calculation. Each step takes the shared DamageWork, reads the unchanged input through `in`, and
 * adjusts the working power, type, rates and accuracy in place. Later steps build on what earlier
 * ones left: the ability steps test the effective type, the power and the type rate, so these must
 * be settled first. Clearing the defender's ability likewise affects only the steps that run after
 * it. Where a step assigns a rate instead of multiplying it, the last assignment wins.
 */
#include "damage/rules.h"

#include "common/numbers.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace ts {

// The names compared below are QStrings made at compile time: a comparison
// looks at the lengths first and counts no characters.
using namespace Qt::StringLiterals;

namespace {

bool defenderHas(const DamageInput& in, const QString& type) {
    return in.def.type1 == type || in.def.type2 == type;
}

bool isOneOf(const QString& text, const QStringList& names) {
    return names.contains(text);
}

bool isPhysical(const DamageWork& w) {
    return w.r.calcCategory == u"物理"_s;
}

// Stays at the largest value instead of wrapping to a negative count, which would turn the
// doubling in steppedPower into halving.
std::int16_t nextCounter(std::int16_t counter) {
    return counter < std::numeric_limits<std::int16_t>::max() ? std::int16_t(counter + 1) : counter;
}

// Rows 5 and 6 of the variable power: successive uses double the power up to
// the last of the series, then start again; the accuracy is the move's
// accuracy as a fraction raised to the number of the use.
void steppedPower(DamageWork& w, double first, double last) {
    w.movePower = saturated(first * std::ldexp(1.0, w.moveCounter));  // 2 to the counter, exactly as pow gives it
    w.r.calcPower = w.movePower;
    // The counter starts at 0, hence the + 1: an accuracy of 90 gives 90 on the first use and 0.9
    // squared, 81, on the second. This has to come before the counter moves on.
    w.r.calcAccuracy = saturated(std::pow(w.r.calcAccuracy / 100, w.moveCounter + 1) * 100);
    // With 30 and 480 the powers run 30, 60, 120, 240, 480 for counters 0 to 4, and then the
    // counter returns to 0. Doubling is exact in a double, so the equality test is reliable.
    w.moveCounter = w.movePower == last ? std::int16_t(0) : nextCounter(w.moveCounter);
}

// Power of "挣扎" and "起死回生" by the attacker's remaining share of HP.
double desperationPower(double ratio) {
    // The bounds are tested from the highest down, so the first match decides: half the HP fails
    // 0.688, passes 0.355 and gives 40. A NaN ratio fails every test and ends at 200.
    if (ratio >= 0.688)
        return 20;
    if (ratio >= 0.355)
        return 40;
    if (ratio >= 0.209)
        return 80;
    if (ratio >= 0.105)
        return 100;
    if (ratio >= 0.042)
        return 150;
    return 200;
}

}  // namespace

// The power, use counter and minimum hits are copied because steps rewrite them during the
// calculation, while the input stays as it was given.
DamageWork::DamageWork(const DamageInput& input)
    : in(input), movePower(input.move.movePower), moveCounter(input.move.moveCounter),
      moveMinHits(input.move.moveMinHits) {}

HiddenPower hiddenPowerOf(const std::array<std::int32_t, 6>& ivBox) {
    static const QStringList kTypes = {
        QStringLiteral("格斗"), QStringLiteral("飞行"), QStringLiteral("毒"),   QStringLiteral("地面"),
        QStringLiteral("岩石"), QStringLiteral("虫"),   QStringLiteral("幽灵"), QStringLiteral("钢"),
        QStringLiteral("火焰"), QStringLiteral("水"),   QStringLiteral("草"),   QStringLiteral("电"),
        QStringLiteral("超能"), QStringLiteral("冰"),   QStringLiteral("龙"),   QStringLiteral("邪恶"),
    };
    // Positions 0..5 are HP, attack, defence, speed, special attack, special defence.
    constexpr std::size_t kBoxOfPosition[6] = {0, 1, 2, 5, 3, 4};
    int s1 = 0;
    int s2 = 0;
    for (int i = 0; i < 6; ++i) {
        // The boxes hold speed last, but the formula wants it fourth, so the position, not the box
        // index, chooses the bit weight.
        const std::int32_t v = ivBox[kBoxOfPosition[i]];
        // s1 collects the second-lowest bit of each value and s2 the lowest, both ranging from 0
        // to 63. Boxes of 31, 30, 31, 30, 31, 30 give s1 = 63 and s2 = 1 + 4 + 32 = 37.
        if (v % 4 == 2 || v % 4 == 3)
            s1 += 1 << i;
        if (v % 2 != 0)
            s2 += 1 << i;
    }
    // The power runs from 30 (s1 = 0) to 70 (s1 = 63).
    const double power = std::floor(double(s1) * 40 / 63 + 30);
    // The largest sum, 63, gives index 15, the last of the 16 types, so the lookup stays inside
    // the list. A sum of 37 gives 8.8, floored to 8, which is 火焰.
    const auto k = qsizetype(std::floor(double(s2) * 15 / 63));
    return {power, kTypes[k]};
}

double attackerHpRatio(const DamageInput& in) {
    // The divisor is made a double so the share keeps its fraction. With both HP values at 0 the
    // result is NaN, which callers have to cope with.
    return in.atkFinalBox[0] / double(in.atk.final[0]);
}

void applyHiddenPower(DamageWork& w) {
    if (w.in.move.moveName != u"觉醒力量"_s)
        return;
    const HiddenPower hp = hiddenPowerOf(w.in.atkIVBox);
    // Only the result's power and type change. The move's listed type stays, and that is the one
    // applyWeather looks at.
    w.r.calcPower = hp.power;
    w.r.calcType = hp.type;
}

void applyVariablePower(DamageWork& w) {
    const DamageInput& in = w.in;
    const QString& name = in.move.moveName;
    if (name == u"挣扎"_s || name == u"起死回生"_s) {
        // When the attacker's stats are ignored there is no HP share to go by, so the lowest step,
        // 20, is used and movePower keeps its value.
        if (!in.chkIgnoreAtt) {
            w.movePower = desperationPower(attackerHpRatio(in));
            w.r.calcPower = w.movePower;
        } else {
            w.r.calcPower = 20;
        }
    } else if (name == u"喷水"_s || name == u"喷火"_s) {
        // Half the HP gives 75, and the cap holds the power at 150 if the current HP box exceeds
        // the full HP.
        w.r.calcPower = in.chkIgnoreAtt ? 150 : std::min(std::floor(attackerHpRatio(in) * 150), 150.0);
        w.r.calcPower = saturated(w.r.calcPower);  // a ratio of NaN (no HP) gives 0
    } else if (name == u"冰球"_s || name == u"滚动"_s) {
        steppedPower(w, 30, 480);
    } else if (name == u"连续切"_s) {
        steppedPower(w, 10, 320);
    } else if (name == u"震级变化"_s) {
        w.r.calcPower = 10;
    } else if (name == u"潮水"_s) {
        // Dividing by 2.0 keeps the half of an odd HP: of 301, 150 is below 150.5 and gets 130.
        // Exactly half does not count as below.
        w.movePower = in.defFinalBox[0] < in.def.final[0] / 2.0 ? 130 : 65;
        w.r.calcPower = w.movePower;
    } else if (name != u"觉醒力量"_s && w.movePower == 9999) {
        // Any other move still at 9999 has no power to calculate with. 觉醒力量 is left out of this
        // branch so that the power set by applyHiddenPower is not wiped.
        w.r.calcPower = 0;
    }
}

void applyPowerAndTypeAdjustments(DamageWork& w) {
    if (w.in.move.moveName == u"空元气"_s && !w.in.optAtkStatus1)
        w.r.calcPower = w.r.calcPower * 2;
    if (w.calcAtkAbility == u"破格"_s)
        w.calcDefAbility.clear();
    if (w.calcAtkAbility == u"普通皮肤"_s)
        w.r.calcType = QStringLiteral("普通");
}

void applyDefenderAbility(DamageWork& w) {
    const QString& ability = w.calcDefAbility;
    const QString& type = w.r.calcType;
    double& typeRate = w.r.typeRate;
    // At most one branch acts. Some of them test the current typeRate, so it must already hold the
    // type chart's result: 坚硬岩石 turns 4 into 8/3 and 2 into 4/3 but leaves 1 alone. 神奇鳞片 lowers
    // powerRate instead, since it depends on the category and not on the type.
    if ((ability == u"蓄电"_s || ability == u"电力引擎"_s) && type == u"电"_s)
        typeRate = 0;
    else if (ability == u"蓄水"_s && type == u"水"_s)
        typeRate = 0;
    else if (ability == u"引火"_s && type == u"火焰"_s)
        typeRate = 0;
    else if (ability == u"浮游"_s && type == u"地面"_s)
        typeRate = 0;
    else if (ability == u"厚脂肪"_s && (type == u"冰"_s || type == u"火焰"_s))
        typeRate = typeRate / 2;
    else if (ability == u"属性之盾"_s && typeRate < 2)
        typeRate = 0;
    else if (ability == u"耐热"_s && type == u"火焰"_s)
        typeRate = typeRate / 2;
    else if ((ability == u"坚硬岩石"_s || ability == u"过滤器"_s) && typeRate >= 2)
        typeRate = typeRate / 1.5;
    else if (ability == u"神奇鳞片"_s && !w.in.optDefStatus1 && isPhysical(w))
        w.r.powerRate = w.r.powerRate / 1.5;
    else if (ability == u"干燥皮肤"_s && type == u"火焰"_s)
        typeRate = typeRate * 1.5;
    else if (ability == u"干燥皮肤"_s && type == u"水"_s)
        typeRate = 0;
}

void applyGhostAbility(DamageWork& w) {
    if (w.calcAtkAbility == u"气魄"_s && defenderHas(w.in, QStringLiteral("幽灵")) &&
        (w.r.calcType == u"普通"_s || w.r.calcType == u"格斗"_s))
        w.r.typeRate = 1;
}

void applyAttackerAbility(DamageWork& w) {
    static const QStringList kRecoilMoves = {
        QStringLiteral("突进"),   QStringLiteral("舍身撞击"), QStringLiteral("炽焰推进"), QStringLiteral("木叶槌"),
        QStringLiteral("高压电击"), QStringLiteral("战鸟无惧"), QStringLiteral("地狱式滚动"),
    };
    static const QStringList kPunches = {
        QStringLiteral("百万吨拳击"), QStringLiteral("连续拳击"), QStringLiteral("火焰拳"), QStringLiteral("闪电拳"),
        QStringLiteral("冷冻拳"),   QStringLiteral("音速拳"),   QStringLiteral("色彩拳"), QStringLiteral("彗星拳"),
    };
    const DamageInput& in = w.in;
    const QString& ability = w.calcAtkAbility;
    const QString& type = w.r.calcType;
    // Exactly a third does not count: 100 of 300 HP equals 1.0 / 3 and stays outside, 99 is
    // inside. A NaN ratio is outside as well.
    const bool pinch = attackerHpRatio(in) < 1.0 / 3;
    const bool sunny = in.weather == Weather::Sunny;
    double factor = 1;
    // One ability gives one factor, and without a match the function returns with powerRate
    // untouched. 有色眼镜 and 技师 compare the type rate and power as they stand at this moment, so
    // moving this step changes their outcome.
    if (ability == u"紧张"_s && isPhysical(w))
        factor = 1.5;
    else if (ability == u"上进"_s && isPhysical(w) && !in.optAtkStatus1)
        factor = 1.5;
    else if ((ability == u"强有力"_s || ability == u"瑜伽威力"_s) && isPhysical(w))
        factor = 2;
    else if (ability == u"发芽"_s && type == u"草"_s && pinch)
        factor = 1.5;
    else if (ability == u"激流"_s && type == u"水"_s && pinch)
        factor = 1.5;
    else if (ability == u"烈火"_s && type == u"火焰"_s && pinch)
        factor = 1.5;
    else if (ability == u"有色眼镜"_s && w.r.typeRate <= 0.5)
        factor = 2;
    else if (ability == u"舍身"_s && isOneOf(in.move.moveName, kRecoilMoves))
        factor = 2;
    else if (ability == u"技师"_s && w.r.calcPower < 60)
        factor = 2;
    else if (ability == u"铁拳"_s && isOneOf(in.move.moveName, kPunches))
        factor = 2;
    else if (ability == u"太阳能"_s && w.r.calcCategory == u"特殊"_s && sunny)
        factor = 2;
    else if (ability == u"花朵礼物"_s && sunny)
        factor = 2;
    else
        return;
    w.r.powerRate = w.r.powerRate * factor;
}

void applyHitCountAbility(DamageWork& w) {
    if (w.calcAtkAbility == u"紧张"_s && w.moveMinHits == 2 && w.in.move.moveMaxHits == 5)
        w.moveMinHits = 5;
}

void applyAccuracyAbility(DamageWork& w) {
    const QString& ability = w.calcAtkAbility;
    double factor = 1;
    if (ability == u"紧张"_s && isPhysical(w))
        factor = 0.8;
    else if (ability == u"复眼"_s)
        factor = 1.3;
    else if (ability == u"沙隐术"_s && w.in.weather == Weather::Sandstorm)
        factor = 0.8;
    else if (ability == u"雪遁"_s && w.in.weather == Weather::Hail)
        factor = 0.8;
    else
        return;
    // accRate is kept apart from calcAccuracy, which steppedPower and applyWeather write, so
    // replacing the base accuracy there does not lose these factors.
    w.r.accRate = w.r.accRate * factor;
}

void applyFieldStates(DamageWork& w) {
    const DamageInput& in = w.in;
    const bool ground = w.r.calcType == u"地面"_s;
    if (in.chkDefStatus10 && ground)
        w.r.typeRate = 0;
    // This must follow the chkDefStatus10 test: with both boxes checked, a ground move is first
    // set to 0 and then brought back to 1.
    if (in.chkDefStatus7 &&
        (defenderHas(in, QStringLiteral("飞行")) || w.calcDefAbility == u"浮游"_s || in.chkDefStatus10) && ground)
        w.r.typeRate = 1;
    if (in.chkDefStatus8 && defenderHas(in, QStringLiteral("幽灵")) &&
        (w.r.calcType == u"普通"_s || w.r.calcType == u"格斗"_s))
        w.r.typeRate = 1;
    if (in.chkDefStatus9 && defenderHas(in, QStringLiteral("邪恶")) && w.r.calcType == u"超能"_s)
        w.r.typeRate = 1;
}

void applyAttackerStatus(DamageWork& w) {
    const DamageInput& in = w.in;
    // 上进 is spared this halving; its holder can get a raised rate in applyAttackerAbility instead.
    if (w.calcAtkAbility != u"上进"_s && in.optAtkStatus3 && isPhysical(w))
        w.r.powerRate = w.r.powerRate / 2;
    // The accuracy factors multiply: all three together give 0.75 * 0.5 * 0.5 = 0.1875.
    if (in.optAtkStatus4)
        w.r.accRate = w.r.accRate * 0.75;
    if (in.chkAtkStatus5)
        w.r.accRate = w.r.accRate * 0.5;
    if (in.chkAtkStatus6)
        w.r.accRate = w.r.accRate * 0.5;
}

void applyWeather(DamageWork& w) {
    // The listed type of the move decides here, not the effective one.
    const DamageInput& in = w.in;
    const QString& type = in.move.moveType;
    const bool thunder = in.move.moveName == u"轰天雷"_s;
    // 轰天雷 has its base accuracy replaced, not scaled, and in the other weathers it keeps the one
    // it had. Water and fire moves only have powerRate changed.
    if (in.weather == Weather::Sunny) {
        if (type == u"水"_s)
            w.r.powerRate = w.r.powerRate / 2;
        else if (type == u"火焰"_s)
            w.r.powerRate = w.r.powerRate * 1.5;
        else if (thunder)
            w.r.calcAccuracy = 50;
    } else if (in.weather == Weather::Rainy) {
        if (type == u"水"_s)
            w.r.powerRate = w.r.powerRate * 1.5;
        else if (type == u"火焰"_s)
            w.r.powerRate = w.r.powerRate / 2;
        else if (thunder)
            w.r.calcAccuracy = 100;
    }
}

void applyFixedDamage(DamageWork& w) {
    const QString& name = w.in.move.moveName;
    const double level = w.in.atk.level;
    double low;
    double high;
    if (name == u"音爆"_s)
        low = high = 20;
    else if (name == u"龙之怒"_s)
        low = high = 40;
    else if (name == u"黑夜魔影"_s || name == u"投掷地球"_s)
        low = high = level;
    else if (name == u"幻象波浪"_s)
        low = level * 0.5, high = level * 1.5;
    else
        return;
    // Replaces the range outright, so it takes effect only after the ordinary damage has been
    // worked out, and anything derived from the range, such as the HP shares, has to follow it. At
    // level 75, 幻象波浪 gives 37.5 to 112.5, which the report floors to 37 and 112.
    w.r.damageMin = low;
    w.r.damageMax = high;
}

}  // namespace ts
