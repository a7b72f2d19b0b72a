/*
 * Computes one damage result in numbered steps. computeDamage refuses bad rates, sets up a
 * DamageWork from the input and lets each step change it; the rates gathered there come together
 * in computeRange, whose damage is then set against the defender's HP. Order matters, because
 * later steps read the category, type and power that earlier ones may have changed. The caller's
 * move state and bounds are written only at the end, so a refusal leaves them untouched.
 */
#include "damage/damage.h"

#include "common/gametables.h"
#include "common/numbers.h"
#include "damage/rules.h"

#include <cmath>

namespace ts {

const QString kHpRateRemark = QStringLiteral("请正确输入守方HP百分比。");

bool hpRateAccepted(double hpRate) {
    // 0 is refused because the remaining HP is a divisor in computeShares.
    return hpRate > 0;  // also false for NaN
}

// The result is an index into the six stats, 2 for defence and 4 for special defence; -1 stands
// for any other category.
int hitDefenceIndex(const QString& category) {
    if (category == u"物理")
        return 2;
    if (category == u"特殊")
        return 4;
    return -1;
}

const QString kAtkAddRateRemark = QStringLiteral("请正确输入攻击加成倍率。");
const QString kAccAddRateRemark = QStringLiteral("请正确输入命中加成倍率。");

bool addRateAccepted(double rate) {
    // Unlike the HP fraction, 0 is allowed: computeRange multiplies by the rate.
    return rate >= 0;  // also false for NaN
}

// Names the first refused rate only, while the checks before a calculation list them all.
QString refusedRatesRemark(const DamageInput& input) {
    if (!hpRateAccepted(input.hpRate))
        return kHpRateRemark;
    if (!addRateAccepted(input.atkAddRate))
        return kAtkAddRateRemark;
    if (!addRateAccepted(input.accAddRate))
        return kAccAddRateRemark;
    return {};
}

QString missingChartRemark(const QString& type) {
    return QStringLiteral("数据库中缺少属性「%1」的克制数据。").arg(type);
}

namespace {

// The defending types in the order their multipliers are applied.
const std::array<int, kTypeCount>& chartOrder() {
    static const std::array<int, kTypeCount> order = [] {
        const char16_t* names[kTypeCount] = {u"普通", u"格斗", u"毒", u"飞行", u"地面", u"岩石",
                                            u"虫",   u"幽灵", u"钢", u"火焰", u"水",   u"草",
                                            u"电",   u"冰",   u"超能", u"龙", u"邪恶"};
        std::array<int, kTypeCount> indexes{};
        for (int i = 0; i < kTypeCount; ++i)
            indexes[std::size_t(i)] = typeIndex(QString::fromUtf16(names[i]));
        return indexes;
    }();
    return order;
}

// Step 7: the product of the row's cells for the types the defender has. Gives
// false when a needed cell holds no number.
bool applyTypeChart(DamageWork& w, const ChartRow& row) {
    // Going by chart column and not by the defender's two type fields means that a type entered in
    // both counts once. Cells of 2 and 0.5 give 1. A column for a type the defender lacks may hold
    // no number without failing the run.
    for (int index : chartOrder()) {
        const QString& type = kTypeNames[std::size_t(index)];
        if (w.in.def.type1 != type && w.in.def.type2 != type)
            continue;
        const double cell = row[std::size_t(index)];
        if (std::isnan(cell))
            return false;
        w.r.typeRate = w.r.typeRate * cell;
    }
    return true;
}

// Stats by category (step 4) and the extremes used while a side's nature and
// effort are ignored.
struct StatChoice {
    double atkLow = 0, atkHigh = 0, defLow = 0, defHigh = 0;
};

// Reads the category as step 2 left it and takes the stats from the final-stat boxes, not from the
// records. Any other category leaves both stats alone and returns zeros.
StatChoice chooseStats(DamageWork& w, const IgnoreBounds& b) {
    const DamageInput& in = w.in;
    StatChoice c;
    switch (hitDefenceIndex(w.r.calcCategory)) {
    case 2:  // physical: attack against defence
        w.r.atkStat = in.atkFinalBox[1] * in.incAtkRate;
        w.r.defStat = in.defFinalBox[2] * in.incDefRate;
        c = {double(b.ignAtkLow), double(b.ignAtkHigh), double(b.ignDefLow), double(b.ignDefHigh)};
        break;
    case 4:  // special: special attack against special defence
        w.r.atkStat = in.atkFinalBox[3] * in.incStkRate;
        w.r.defStat = in.defFinalBox[4] * in.incSdfRate;
        c = {double(b.ignSpAtkLow), double(b.ignSpAtkHigh), double(b.ignSpDefLow), double(b.ignSpDefHigh)};
        break;
    default:
        break;
    }
    return c;
}

double baseDamage(double level, double power, double attack, double defence) {
    // Level 50, power 80, attack 150, defence 100: 22 * 80 * 150 / 100 / 50 + 2 = 54.8, cut to 54.
    return std::floor((level * 0.4 + 2) * power * attack / defence / 50 + 2);
}

// Step 17.
void computeRange(DamageWork& w, const StatChoice& c) {
    const DamageInput& in = w.in;
    DamageResult& r = w.r;
    // The low end takes the weakest attack against the strongest defence.
    const double aLow = in.chkIgnoreAtt ? c.atkLow : r.atkStat;
    const double aHigh = in.chkIgnoreAtt ? c.atkHigh : r.atkStat;
    const double dLow = in.chkIgnoreDef ? c.defHigh : r.defStat;
    const double dHigh = in.chkIgnoreDef ? c.defLow : r.defStat;
    const double level = in.atk.level;
    const double baseLow = baseDamage(level, r.calcPower, aLow, dLow);
    const double baseHigh = baseDamage(level, r.calcPower, aHigh, dHigh);
    // Evaluated from left to right in double, so 217 / 255 is not an integer division, which would
    // give 0. Base 54, type rate 2 and stabRate 1.5, with the other rates at 1, give 137 here and
    // 162 below. Hits multiply after the floor: 2 to 5 hits give 274 to 810.
    r.damageMin = saturated(std::floor(baseLow * r.typeRate * in.atkAddRate * r.powerRate * r.stabRate * 217 / 255) *
                            w.moveMinHits);
    r.damageMax = saturated(std::floor(baseHigh * r.typeRate * in.atkAddRate * r.powerRate * r.stabRate) *
                            in.move.moveMaxHits);
    r.hitChance = saturated(r.calcAccuracy * in.incAccRate / in.incDgeRate * in.accAddRate * r.accRate);
}

// Step 19.
void computeShares(DamageWork& w, const IgnoreBounds& b) {
    const DamageInput& in = w.in;
    DamageResult& r = w.r;
    // maxLow divides the low end of the damage, so while the defence is ignored it takes the
    // highest HP. HP of 175 to 207 with damage of 137 to 162 gives shares from 66.2 to 92.6
    // percent.
    double maxLow = in.def.final[0];
    double maxHigh = in.def.final[0];
    double curLow = in.defFinalBox[0] * in.hpRate;
    double curHigh = curLow;
    if (in.chkIgnoreDef) {
        maxLow = b.ignHpHigh;
        maxHigh = b.ignHpLow;
        curLow = b.ignHpHigh * in.hpRate;
        curHigh = b.ignHpLow * in.hpRate;
    }
    r.maxHpShareMin = saturated(r.damageMin / maxLow * 100);
    r.maxHpShareMax = saturated(r.damageMax / maxHigh * 100);
    r.curHpShareMin = saturated(r.damageMin / curLow * 100);
    r.curHpShareMax = saturated(r.damageMax / curHigh * 100);
}

}  // namespace

double knockOutChance(double curHpShareMin, double curHpShareMax) {
    double chance;
    // Shares of 90 to 110 give (110 - 99) / 20, or 55 percent. Equal ends would divide by zero, so
    // the 100 mark alone decides them.
    if (curHpShareMax != curHpShareMin)
        chance = std::floor((curHpShareMax - 99) / (curHpShareMax - curHpShareMin) * 100);
    else
        chance = curHpShareMax >= 100 ? 100 : 0;
    // NaN fails both range comparisons and would be returned as it is, so it is tested for.
    if (std::isnan(chance) || chance < 0)
        return 0;
    return chance > 100 ? 100 : chance;
}

void calcAbilityIgnore(std::int16_t ATTORDEF, const DamageInput& input, IgnoreBounds& bounds) {
    // Full effort is 255 (a quarter of 63) with a raising nature; no effort
    // with a lowering one.
    constexpr std::int32_t kFullEffort = 255;
    // Base 100, individual 31, level 50: high is 152 * 1.1, cut to 167, and low is 120 * 0.9 =
    // 108.
    auto high = [](const Combatant& c, int k) { return finalStat(c.base[k], c.iv[k], kFullEffort, c.level, 1.1); };
    auto low = [](const Combatant& c, int k) { return finalStat(c.base[k], c.iv[k], 0, c.level, 0.9); };
    if (ATTORDEF == 0) {
        const Combatant& a = input.atk;
        bounds.ignAtkHigh = high(a, 1);
        bounds.ignAtkLow = low(a, 1);
        bounds.ignSpAtkHigh = high(a, 3);
        bounds.ignSpAtkLow = low(a, 3);
    } else if (ATTORDEF == 1) {
        const Combatant& d = input.def;
        // HP takes no nature multiplier, and entryHp keeps both ends at 1 for the fixed-HP entry.
        bounds.ignHpHigh = entryHp(d, kFullEffort, input.defEntry);
        bounds.ignHpLow = entryHp(d, 0, input.defEntry);
        bounds.ignDefHigh = high(d, 2);
        bounds.ignDefLow = low(d, 2);
        bounds.ignSpDefHigh = high(d, 4);
        bounds.ignSpDefLow = low(d, 4);
    }
}

DamageOutcome computeDamage(const DamageInput& input, MoveState& move, IgnoreBounds& bounds, TypeChart& chart) {
    if (QString remark = refusedRatesRemark(input); !remark.isEmpty())
        return {std::nullopt, std::move(remark)};

    // Step 1.
    DamageWork w(input);
    w.r.calcPower = input.move.movePower;
    w.r.calcAccuracy = input.move.moveAccuracy;
    w.r.calcType = input.move.moveType;
    w.r.calcCategory = input.move.moveCategory;
    w.calcAtkAbility = input.atk.ability;
    w.calcDefAbility = input.def.ability;

    applyHiddenPower(w);  // 2

    IgnoreBounds b = bounds;  // 3: committed only with a result
    if (input.chkIgnoreAtt)
        calcAbilityIgnore(0, input, b);
    if (input.chkIgnoreDef)
        calcAbilityIgnore(1, input, b);

    const StatChoice stats = chooseStats(w, b);  // 4
    applyVariablePower(w);                       // 5
    applyPowerAndTypeAdjustments(w);             // 6

    // 7
    const std::optional<ChartRow> row = chart.row(w.r.calcType);
    if (!row) {
        // An error from the chart is passed on; with none, the row is reported as missing.
        const QString error = chart.lastError();
        return {std::nullopt, error.isEmpty() ? missingChartRemark(w.r.calcType) : error};
    }
    if (!applyTypeChart(w, *row))
        return {std::nullopt, missingChartRemark(w.r.calcType)};

    // 8
    if (input.atk.type1 == w.r.calcType || input.atk.type2 == w.r.calcType)
        w.r.stabRate = 1.5;
    // Works on a rate of 1.5 alone, which it raises to 2.25, so it has to follow the type match.
    if (w.calcAtkAbility == u"适应力" && w.r.stabRate == 1.5)
        w.r.stabRate = 1.5 * 1.5;

    applyDefenderAbility(w);  // 9
    applyGhostAbility(w);     // 10
    applyAttackerAbility(w);  // 11
    applyHitCountAbility(w);  // 12
    applyAccuracyAbility(w);  // 13
    applyFieldStates(w);      // 14
    applyAttackerStatus(w);   // 15
    applyWeather(w);          // 16
    // The rates from steps 7 to 16 must be in place by now. Step 18 comes before the shares so
    // that they use the damage it leaves.
    computeRange(w, stats);   // 17
    applyFixedDamage(w);      // 18
    computeShares(w, b);      // 19
    w.r.koChance = knockOutChance(w.r.curHpShareMin, w.r.curHpShareMax);  // 20

    // Absurd entries may overflow a value that no step above bounds.
    for (double* v : {&w.r.calcPower, &w.r.calcAccuracy, &w.r.atkStat, &w.r.defStat, &w.r.typeRate,
                      &w.r.powerRate, &w.r.accRate})
        *v = saturated(*v);

    move.movePower = w.movePower;
    move.moveCounter = w.moveCounter;
    move.moveMinHits = w.moveMinHits;
    bounds = b;
    return {w.r, QString()};
}

}  // namespace ts
