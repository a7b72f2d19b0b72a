#pragma once
// The damage formula: one attacker, one defender, one move and the battle
// conditions give a damage range, HP shares, a knock-out chance and a hit
// chance. Pure computation: the window gathers DamageInput from its controls.
// Absurd entries (a huge typed stat or multiplier) can overflow a double; the
// results pass through saturated (common/numbers.h), so none is ever NaN or
// infinite.

#include "common/gametables.h"
#include "damage/combatant.h"
#include "damage/items.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace ts {

enum class Weather { Normal, Sunny, Rainy, Sandstorm, Hail };

// The window's move state. A calculation may rewrite movePower, moveCounter
// and moveMinHits; the rewritten state lasts until a move is chosen again.
struct MoveState {
    double movePower = 0;
    double moveAccuracy = 0;
    QString moveType;
    QString moveCategory;  // "物理", "特殊" or "变化"
    QString moveEffect;
    QString moveName;
    std::int16_t moveMinHits = 0;
    std::int16_t moveMaxHits = 0;
    std::int16_t moveCounter = 0;

    bool operator==(const MoveState&) const = default;
};

// Extremes of stats over nature and effort, used while a side's ignore box is
// checked. Window state, written only by calcAbilityIgnore.
struct IgnoreBounds {
    std::int32_t ignAtkHigh = 0, ignAtkLow = 0;
    std::int32_t ignSpAtkHigh = 0, ignSpAtkLow = 0;
    std::int32_t ignHpHigh = 0, ignHpLow = 0;
    std::int32_t ignDefHigh = 0, ignDefLow = 0;
    std::int32_t ignSpDefHigh = 0, ignSpDefLow = 0;
};

// What only the game's own computation (damage/exact.h) reads; the original
// formula never does. Names follow the window's controls.
struct ExactInput {
    // Whole stat stages -6..+6, 0 while the side's stage switch is unchecked.
    std::int32_t atkStage = 0, spAtkStage = 0, accStage = 0;  // attacker: 攻击, 特攻, 命中
    std::int32_t defStage = 0, spDefStage = 0, evaStage = 0;  // defender: 防御, 特防, 闪避
    bool optAtkStatus2 = false;                               // attacker 中毒
    bool optDefStatus2 = false, optDefStatus3 = false, optDefStatus4 = false;  // defender 中毒, 烧伤, 麻痹
    bool chkCrit = false;                                     // 会心一击
    bool chkReflect = false, chkLightScreen = false;          // 反射壁, 光墙 on the defender's side

    // Held items (cboAtkItem, cboDefItem), default nothing held. The
    // defender's also acts on a knock-out (气势披带) and between uses.
    ItemData atkItem, defItem;
    // Entry hazards on the defender's side, counted once before the first use.
    bool chkStealthRock = false;  // 隐形岩
    std::int32_t cboSpikes = 0;   // 撒菱 layers 0..3 (below 0 as 0, above 3 as 3)

    bool operator==(const ExactInput&) const = default;
};

struct DamageInput {
    MoveState move;  // as the window holds it at the click

    // From the combatant records.
    Combatant atk;  // name, ability, types, level, base, iv, final (final[0] = max HP)
    Combatant def;
    QString defEntry;  // selected text of listDefMora

    // Box values (textValue) at the click.
    std::array<double, 6> atkFinalBox{};  // ATTF0..ATTF5
    std::array<double, 6> defFinalBox{};  // DEFF0..DEFF5
    std::array<std::int32_t, 6> atkIVBox{};  // ATTI0..ATTI5, rounded half to even

    // Battle conditions (every rate 1 while its control is off).
    double atkAddRate = 1, accAddRate = 1, hpRate = 1;
    double incAtkRate = 1, incStkRate = 1, incAccRate = 1;
    double incDefRate = 1, incSdfRate = 1, incDgeRate = 1;
    bool chkIgnoreAtt = false, chkIgnoreDef = false;
    Weather weather = Weather::Normal;
    bool optAtkStatus1 = true, optAtkStatus3 = false, optAtkStatus4 = false;  // 正常, 烧伤, 麻痹
    bool chkAtkStatus5 = false, chkAtkStatus6 = false;                          // 混乱, 魅惑
    bool optDefStatus1 = true;                                                  // 正常
    bool chkDefStatus7 = false, chkDefStatus8 = false;                          // 重力, 识破
    bool chkDefStatus9 = false, chkDefStatus10 = false;                         // 奇迹之瞳, 电磁浮游

    ExactInput exact;

    // Every field equal (a NaN never is).
    bool operator==(const DamageInput&) const = default;
};

struct DamageResult {
    double calcPower = 0, calcAccuracy = 0;
    QString calcType, calcCategory;
    double atkStat = 0, defStat = 0;
    double typeRate = 1, stabRate = 1, powerRate = 1, accRate = 1;
    double damageMin = 0, damageMax = 0;
    double maxHpShareMin = 0, maxHpShareMax = 0;
    double curHpShareMin = 0, curHpShareMax = 0;
    double koChance = 0, hitChance = 0;
};

// The type chart: the multipliers of an attacking type against the 17 types
// (type order), or nothing when the chart has no row for it. A cell that holds
// no number comes back as NaN; the calculation refuses only when it needs it.
class TypeChart {
public:
    virtual ~TypeChart() = default;
    virtual std::optional<ChartRow> row(const QString& attackingType) = 0;
    // Why the last row() gave nothing when the store itself failed (a fault of
    // the environment, naming the file and the reason); empty when the chart
    // simply has no row for the type.
    virtual QString lastError() const { return {}; }
};

// The defender's stat that a move of the category hits: 2 (defence) for
// "物理", 4 (special defence) for "特殊", -1 for any other category.
int hitDefenceIndex(const QString& category);

// computeDamage either gives a result or refuses with the remark line to show.
struct DamageOutcome {
    std::optional<DamageResult> result;
    QString remark;  // set when result is empty; one line, without its CRLF
};

// The current-HP shares divide by the defender's remaining-HP fraction, so a
// calculation needs it above 0; otherwise it is refused with this remark.
bool hpRateAccepted(double hpRate);
extern const QString kHpRateRemark;  // "请正确输入守方HP百分比。"

// A free attack or accuracy multiplier must be a number of at least 0 (0
// gives no damage or no hit); a negative one would give negative damage and
// chances. Otherwise the calculation is refused with the multiplier's remark.
bool addRateAccepted(double rate);
extern const QString kAtkAddRateRemark;  // "请正确输入攻击加成倍率。"
extern const QString kAccAddRateRemark;  // "请正确输入命中加成倍率。"

// The first of the three refusals above that applies to `input` (the HP
// rate first), or an empty text: both computations refuse alike.
QString refusedRatesRemark(const DamageInput& input);

// The remark of a calculation refused because the chart has no row (or a
// cell without a number) for the attacking type.
QString missingChartRemark(const QString& type);

// Runs the twenty steps on `input` (its move is the move state at the click).
// On success movePower, moveCounter and moveMinHits of `move` hold the
// rewritten move state (its other fields are left alone) and `bounds` the
// recomputed ignore bounds; on refusal neither changes. `move` may be the
// window's own state that `input.move` was copied from. A refusal happens when
// hpRate is not above 0, a free multiplier is negative or not a number, or the
// chart lacks the data the calculation needs.
DamageOutcome computeDamage(const DamageInput& input, MoveState& move, IgnoreBounds& bounds, TypeChart& chart);

// calcAbilityIgnore(ATTORDEF): 0 recomputes the attacker's four bounds, 1 the
// defender's six, anything else nothing.
void calcAbilityIgnore(std::int16_t ATTORDEF, const DamageInput& input, IgnoreBounds& bounds);

// Chance in percent (0..100) that one use knocks the defender out, from the
// shares of its current HP that the low and the high end remove.
double knockOutChance(double curHpShareMin, double curHpShareMax);

}  // namespace ts
