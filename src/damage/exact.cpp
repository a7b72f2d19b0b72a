// The game's computation as named steps in its own order: the move's power,
// the attacking stat, the defending stat, the base damage, the modifiers, the
// sixteen rolls with the same-type bonus and the type factors, the
// immunities, the hits of one use and the hit chance. Every product is
// floored at once.

#include "damage/exact.h"

#include "common/gametables.h"
#include "common/numbers.h"
#include "common/textview.h"
#include "damage/rules.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ts {

namespace {

using std::floor;

// ---- The names the rules test ----------------------------------------------
//
// The rules test the move, the abilities and the types by their names. A
// calculation looks its own names up in these lists once; a test such as
// `b.move == u"潮水"` then compares two indexes, and a name the list lacks
// does not compile.

constexpr std::u16string_view kMoveNames[] = {
    u"音爆", u"龙之怒", u"黑夜魔影", u"投掷地球", u"幻象波浪", u"愤怒门牙", u"蛮干", u"地裂", u"断头钳", u"角钻",
    u"绝对零度", u"踢倒", u"打草结", u"惩罚", u"喷出", u"王牌", u"礼物", u"双倍奉还", u"镜面反射", u"金属爆炸",
    u"忍耐", u"围攻", u"觉醒力量", u"挣扎", u"起死回生", u"喷火", u"喷水", u"震级变化", u"陀螺球", u"捏碎", u"绞紧",
    u"投掷", u"自然之恩", u"拼命", u"预知未来", u"破灭之愿", u"制裁光砾", u"气象球", u"潮水", u"空元气", u"冰球",
    u"滚动", u"连续切", u"以牙还牙", u"清醒", u"突进", u"舍身撞击", u"地狱式滚动", u"高压电击", u"炽焰推进",
    u"战鸟无惧", u"木叶槌", u"双刃头锤", u"飞踢", u"飞膝踢", u"冷冻拳", u"火焰拳", u"闪电拳", u"音速拳",
    u"百万吨拳击", u"色彩拳", u"连续拳击", u"彗星拳", u"暗影拳", u"爆裂拳", u"真气拳", u"臂锤", u"子弹拳",
    u"吸取拳", u"冲天拳", u"大爆炸", u"自爆", u"劈瓦", u"日光束", u"三连踢", u"轰天雷", u"手动",
};

constexpr std::u16string_view kAbilityNames[] = {
    u"破格", u"无关天气", u"气闸", u"无防守", u"战斗盔甲", u"硬壳盔甲", u"普通皮肤", u"慢启动", u"发芽", u"烈火",
    u"激流", u"虫之预感", u"技师", u"舍身", u"铁拳", u"耐热", u"厚脂肪", u"干燥皮肤", u"单纯", u"纯朴", u"强有力",
    u"瑜伽威力", u"花朵礼物", u"太阳能", u"紧张", u"上进", u"神奇鳞片", u"狙击手", u"气魄", u"蓄电", u"电力引擎",
    u"蓄水", u"引火", u"浮游", u"属性之盾", u"适应力", u"坚硬岩石", u"过滤器", u"有色眼镜", u"连续攻击", u"复眼",
    u"沙隐术", u"雪遁", u"毒疗",
};

// One of the names of `kNames`, or none (any name the list lacks).
template <const auto& kNames>
class ListedName {
public:
    constexpr ListedName() = default;
    // A listed name, found when the program is compiled.
    template <std::size_t N>
    consteval ListedName(const char16_t (&name)[N]) : m_index(listedIndex({name, N - 1})) {}

    // The listed name that `text` is, or none.
    static ListedName of(QStringView text) {
        static const std::unordered_map<std::u16string_view, int> indexes = [] {
            std::unordered_map<std::u16string_view, int> found;
            for (std::size_t i = 0; i < std::size(kNames); ++i)
                found.emplace(kNames[i], int(i));
            return found;
        }();
        const auto it = indexes.find(standardView(text));
        return atIndex(it == indexes.end() ? -1 : it->second);
    }
    static constexpr ListedName atIndex(int index) {
        ListedName name;
        name.m_index = index;
        return name;
    }

    int index() const { return m_index; }
    bool operator==(const ListedName&) const = default;

private:
    static consteval int listedIndex(std::u16string_view name) {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            if (kNames[i] == name)
                return int(i);
        throw "the list lacks this name";
    }

    int m_index = -1;
};

using MoveName = ListedName<kMoveNames>;
using AbilityName = ListedName<kAbilityNames>;
using TypeName = ListedName<kTypeNameTexts>;  // its index is the type's in kTypeNames

template <typename Name>
bool isOneOf(Name name, std::initializer_list<std::type_identity_t<Name>> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The types of a combatant, one bit per type index.
std::uint32_t typeBits(const Combatant& c) {
    std::uint32_t bits = 0;
    for (const QString* t : {&c.type1, &c.type2})
        if (const int index = TypeName::of(*t).index(); index >= 0)
            bits |= std::uint32_t(1) << index;
    return bits;
}

// ---- The move --------------------------------------------------------------

enum class MoveKind {
    Formula,      // damage from power through the formula
    FixedDamage,  // 音爆, 龙之怒, 黑夜魔影, 投掷地球
    Psywave,      // 幻象波浪: eleven damages from the level
    HalfOfHp,     // 愤怒门牙
    Endeavor,     // 蛮干: down to the attacker's HP
    OneHitKo,     // 地裂, 断头钳, 角钻, 绝对零度
    Unknown,      // power from data the window does not have
};

// Moves of variable power (9999) that a rule below computes (投掷 and
// 自然之恩 from the attacker's item, when it gives them one).
bool hasPowerRule(MoveName name) {
    return isOneOf(name, {u"觉醒力量", u"挣扎", u"起死回生", u"喷火", u"喷水", u"震级变化", u"陀螺球", u"捏碎",
                          u"绞紧", u"投掷", u"自然之恩"});
}

MoveKind moveKind(MoveName name, const MoveState& move) {
    if (isOneOf(name, {u"音爆", u"龙之怒", u"黑夜魔影", u"投掷地球"}))
        return MoveKind::FixedDamage;
    if (name == u"幻象波浪")
        return MoveKind::Psywave;
    if (name == u"愤怒门牙")
        return MoveKind::HalfOfHp;
    if (name == u"蛮干")
        return MoveKind::Endeavor;
    if (isOneOf(name, {u"地裂", u"断头钳", u"角钻", u"绝对零度"}))
        return MoveKind::OneHitKo;
    // Weight, stat raises, stored energy, PP, chance, damage taken, the party.
    if (isOneOf(name, {u"踢倒", u"打草结", u"惩罚", u"喷出", u"王牌", u"礼物", u"双倍奉还", u"镜面反射", u"金属爆炸",
                       u"忍耐", u"围攻"}))
        return MoveKind::Unknown;
    if (move.movePower == 9999 && !hasPowerRule(name))
        return MoveKind::Unknown;
    return MoveKind::Formula;
}

// The window's move state as the original formula advances it, and the power
// and accuracy of the repeated-use moves at this use.
struct SteppedMove {
    double movePower;
    std::int16_t moveCounter;
    double power;
    double accuracy;
};

SteppedMove steppedMove(const DamageInput& in) {
    DamageWork w(in);
    w.r.calcPower = in.move.movePower;
    w.r.calcAccuracy = in.move.moveAccuracy;
    w.r.calcType = in.move.moveType;
    w.r.calcCategory = in.move.moveCategory;
    applyHiddenPower(w);
    applyVariablePower(w);
    return {w.movePower, w.moveCounter, w.r.calcPower, w.r.calcAccuracy};
}

// ---- What every step reads -------------------------------------------------

struct Battle {
    explicit Battle(const DamageInput& input) : in(input) {}

    const DamageInput& in;
    MoveName move;
    AbilityName atkAbility, defAbility;  // the defender's switched off by 破格
    AbilityName defOwnAbility;           // the defender's own, whatever 破格 does
    Weather weather = Weather::Normal;  // Normal under 无关天气/气闸
    QString typeName;                // the effective type; empty for a typeless move
    TypeName type;                   // the same; none for a typeless move
    std::uint32_t defTypes = 0;      // the defender's types (typeBits)
    double stab = 1;                 // the same-type bonus
    bool physical = false, special = false;
    bool critical = false;
    QString critBlockedBy;
    double level = 0;
    double atkHp = 0, atkMaxHp = 1;  // the HP box; the record's maximum HP
    double defHp = 1, defMaxHp = 1;  // floor(HP box x remaining share), at least 1; the maximum
    bool atkStatused = false;        // poisoned, burned or paralysed
    bool defParalysed = false;
    // The items that act: the attacker's is none for 投掷, which throws it
    // before the hit.
    const ItemData* atkItem = nullptr;
    const ItemData* defItem = nullptr;

    bool typed() const { return !typeName.isEmpty(); }
    bool defenderHas(TypeName t) const { return t.index() >= 0 && (defTypes >> t.index() & 1) != 0; }
    bool attackerHas(const QString& t) const { return in.atk.type1 == t || in.atk.type2 == t; }
};

bool isTypeless(MoveName name) {
    return isOneOf(name, {u"拼命", u"预知未来", u"破灭之愿"});
}

// ---- Held items -------------------------------------------------------------

const ItemData kNothingHeld;

bool tiedTo(const ItemData& item, const QString& holder) {
    return item.species.isEmpty() || item.species.contains(holder);
}

// A plate: the type items 制裁光砾 takes its type from.
bool isPlate(const ItemData& item) {
    return item.effect == ItemEffect::TypePower && item.name.endsWith(u"石板");
}

// A Stat item's multiplier on the holder's stat `stat` (index of kStatWords).
double itemStat(const ItemData& item, const QString& holder, int stat, double value) {
    if (item.effect == ItemEffect::Stat && item.stats[std::size_t(stat)] && tiedTo(item, holder))
        return floor(value * item.value);
    return value;
}

// Why 投掷 or 自然之恩 cannot be computed with the attacker's item; empty
// when the item gives the move its power (or for any other move).
QString itemMoveRemark(const DamageInput& in, MoveName name) {
    const ItemData& item = in.exact.atkItem;
    if (name == u"投掷") {
        if (!item.held())
            return QStringLiteral("「投掷」需要攻方携带道具，请选择攻方道具。");
        if (!item.flingPower || *item.flingPower <= 0)
            return QStringLiteral("「投掷」投出「%1」的威力本计算器没有数据，请用手动输入技能威力计算。").arg(item.name);
    }
    if (name == u"自然之恩" && (!item.held() || item.naturalGiftPower <= 0))
        return QStringLiteral("「自然之恩」需要攻方携带树果，请选择攻方道具。");
    return {};
}

QString effectiveType(const DamageInput& in, MoveName name, Weather weather, AbilityName atkAbility) {
    if (isTypeless(name))
        return {};
    QString type = in.move.moveType;
    const ItemData& item = in.exact.atkItem;
    if (name == u"觉醒力量")
        type = hiddenPowerOf(in.atkIVBox).type;
    if (name == u"制裁光砾" && isPlate(item))
        type = item.types.front();
    if (name == u"自然之恩")
        type = item.naturalGiftType;
    if (name == u"气象球") {
        switch (weather) {
        case Weather::Sunny: type = QStringLiteral("火焰"); break;
        case Weather::Rainy: type = QStringLiteral("水"); break;
        case Weather::Sandstorm: type = QStringLiteral("岩石"); break;
        case Weather::Hail: type = QStringLiteral("冰"); break;
        default: break;
        }
    }
    if (atkAbility == u"普通皮肤")
        type = QStringLiteral("普通");
    return type;
}

double sameTypeBonus(const Battle& b);

Battle readBattle(const DamageInput& in, const ExactAttacker& attacker) {
    Battle b(in);
    b.move = MoveName::atIndex(attacker.move);
    b.atkAbility = AbilityName::atIndex(attacker.ability);
    b.defAbility = b.defOwnAbility = AbilityName::of(in.def.ability);
    // 破格 switches off what the defender's ability does against the move; the
    // weather abilities and 无防守 (which helps the move) stay.
    if (b.atkAbility == u"破格" && !isOneOf(b.defAbility, {u"无关天气", u"气闸", u"无防守"}))
        b.defAbility = {};
    const bool weatherOff = isOneOf(b.atkAbility, {u"无关天气", u"气闸"}) || isOneOf(b.defAbility, {u"无关天气", u"气闸"});
    b.weather = weatherOff ? Weather::Normal : in.weather;
    b.typeName = weatherOff ? attacker.calmType : attacker.type;
    b.type = TypeName::atIndex(weatherOff ? attacker.calmTypeIndex : attacker.typeIndex);
    b.defTypes = typeBits(in.def);
    b.stab = sameTypeBonus(b);
    b.physical = in.move.moveCategory == u"物理";
    b.special = in.move.moveCategory == u"特殊";
    b.critical = in.exact.chkCrit;
    if (b.critical && isOneOf(b.defAbility, {u"战斗盔甲", u"硬壳盔甲"})) {
        b.critical = false;
        b.critBlockedBy = in.def.ability;
    }
    b.level = in.atk.level;
    b.atkHp = floor(in.atkFinalBox[0]);
    b.atkMaxHp = std::max(1.0, double(in.atk.final[0]));
    b.defHp = std::max(1.0, floor(in.defFinalBox[0] * in.hpRate));
    b.defMaxHp = std::max(1.0, double(in.def.final[0]));
    b.atkStatused = in.exact.optAtkStatus2 || in.optAtkStatus3 || in.optAtkStatus4;
    b.defParalysed = in.exact.optDefStatus4;
    b.atkItem = b.move == u"投掷" ? &kNothingHeld : &in.exact.atkItem;
    b.defItem = &in.exact.defItem;
    return b;
}

// ---- Step 1: power ---------------------------------------------------------

struct PowerChoice {
    double power;
    double weight;  // 震级变化's magnitudes; 1 otherwise
};

double flailPower(double p) {
    if (p <= 1)
        return 200;
    if (p <= 5)
        return 150;
    if (p <= 12)
        return 100;
    if (p <= 21)
        return 80;
    if (p <= 42)
        return 40;
    return 20;
}

struct Speeds {
    double atk, def;
};

// The speed boxes, a quarter when paralysed, the attacker's half under 慢启动.
Speeds speeds(const Battle& b) {
    double atk = floor(b.in.atkFinalBox[5]);
    if (b.in.optAtkStatus4)
        atk = floor(atk / 4);
    if (b.atkAbility == u"慢启动")
        atk = floor(atk / 2);
    double def = floor(b.in.defFinalBox[5]);
    if (b.defParalysed)
        def = floor(def / 4);
    return {std::max(1.0, atk), std::max(1.0, def)};
}

// The move's power before abilities: one choice, or 震级变化's seven.
// `steppedPower`: the power of the repeated-use moves and 觉醒力量 at this use.
std::vector<PowerChoice> basePowers(const Battle& b, double steppedPower) {
    const DamageInput& in = b.in;
    const MoveName name = b.move;
    const double listed = in.move.movePower;
    if (name == u"震级变化")
        return {{10, 5}, {30, 10}, {50, 20}, {70, 30}, {90, 20}, {110, 10}, {150, 5}};
    double p = listed;
    if (name == u"觉醒力量") {
        p = steppedPower;
    } else if (name == u"挣扎" || name == u"起死回生") {
        // From the HP box, whether or not the attacker's ignore box bounds its stats.
        p = flailPower(floor(64 * b.atkHp / b.atkMaxHp));
    } else if (name == u"喷火" || name == u"喷水") {
        p = std::max(1.0, floor(150 * b.atkHp / b.atkMaxHp));
    } else if (name == u"潮水") {
        p = b.defHp <= floor(b.defMaxHp / 2) ? 130 : 65;
    } else if (name == u"空元气") {
        p = b.atkStatused ? listed * 2 : listed;
    } else if (name == u"捏碎" || name == u"绞紧") {
        p = floor(120 * b.defHp / b.defMaxHp) + 1;
    } else if (name == u"陀螺球") {
        const Speeds s = speeds(b);
        p = std::max(1.0, std::min(150.0, floor(25 * s.def / s.atk)));
    } else if (name == u"气象球") {
        p = b.weather != Weather::Normal ? listed * 2 : listed;
    } else if (name == u"冰球" || name == u"滚动") {
        p = steppedPower;
    } else if (name == u"连续切") {
        p = std::min(160.0, steppedPower);
    } else if (name == u"以牙还牙") {
        const Speeds s = speeds(b);
        p = s.atk <= s.def ? listed * 2 : listed;
    } else if (name == u"清醒") {
        p = b.defParalysed ? listed * 2 : listed;
    } else if (name == u"投掷") {
        p = in.exact.atkItem.flingPower.value_or(0);
    } else if (name == u"自然之恩") {
        p = in.exact.atkItem.naturalGiftPower;
    }
    return {{p, 1}};
}

bool pinchApplies(const Battle& b) {
    const AbilityName a = b.atkAbility;
    const TypeName t = b.type;
    const bool typed = (a == u"发芽" && t == u"草") || (a == u"烈火" && t == u"火焰") ||
                       (a == u"激流" && t == u"水") || (a == u"虫之预感" && t == u"虫");
    return typed && b.atkHp <= floor(b.atkMaxHp / 3);
}

// The attacker's item on the power: its category, its type, or its
// species' types.
double itemPower(const Battle& b, double power) {
    const ItemData& item = *b.atkItem;
    bool applies = false;
    switch (item.effect) {
    case ItemEffect::CategoryPower: applies = b.in.move.moveCategory == item.category; break;
    case ItemEffect::TypePower: applies = b.typed() && item.types.contains(b.typeName); break;
    case ItemEffect::OrbPower:
        applies = b.typed() && item.types.contains(b.typeName) && tiedTo(item, b.in.atk.name);
        break;
    default: break;
    }
    return applies ? floor(power * item.value) : power;
}

bool isRecoilMove(MoveName move) {
    return isOneOf(move, {u"突进", u"舍身撞击", u"地狱式滚动", u"高压电击", u"炽焰推进", u"战鸟无惧", u"木叶槌",
                          u"双刃头锤", u"飞踢", u"飞膝踢"});
}

bool isPunch(MoveName move) {
    return isOneOf(move, {u"冷冻拳", u"火焰拳", u"闪电拳", u"音速拳", u"百万吨拳击", u"色彩拳", u"连续拳击", u"彗星拳",
                          u"暗影拳", u"爆裂拳", u"真气拳", u"臂锤", u"子弹拳", u"吸取拳", u"冲天拳"});
}

double adjustedPower(const Battle& b, double power) {
    double p = power;
    if (b.atkAbility == u"技师" && p <= 60)
        p = floor(p * 1.5);
    p = itemPower(b, p);
    if (b.atkAbility == u"舍身" && isRecoilMove(b.move))
        p = floor(p * 1.2);
    else if (b.atkAbility == u"铁拳" && isPunch(b.move))
        p = floor(p * 1.2);
    else if (pinchApplies(b))
        p = floor(p * 1.5);
    const AbilityName def = b.defAbility;
    if (def == u"耐热" && b.type == u"火焰")
        p = floor(p * 0.5);
    else if (def == u"厚脂肪" && (b.type == u"火焰" || b.type == u"冰"))
        p = floor(p * 0.5);
    else if (def == u"干燥皮肤" && b.type == u"火焰")
        p = floor(p * 1.25);
    return p;
}

// ---- Steps 2 and 3: the stats ----------------------------------------------

std::int32_t clampStage(std::int32_t s) {
    return std::clamp(s, -6, 6);
}

double staged(double stat, std::int32_t s) {
    if (s > 0)
        return floor(stat * (2 + s) / 2);
    if (s < 0)
        return floor(stat * 2 / (2 - s));
    return stat;
}

double attackingStat(const Battle& b, double raw) {
    std::int32_t s = clampStage(b.physical ? b.in.exact.atkStage : b.in.exact.spAtkStage);
    if (b.atkAbility == u"单纯")
        s = clampStage(2 * s);
    if (b.critical && s < 0)
        s = 0;
    if (b.defAbility == u"纯朴")
        s = 0;
    double a = staged(floor(raw), s);
    const AbilityName ability = b.atkAbility;
    const bool sunny = b.weather == Weather::Sunny;
    if ((ability == u"强有力" || ability == u"瑜伽威力") && b.physical)
        a = floor(a * 2);
    else if (ability == u"花朵礼物" && b.physical && sunny)
        a = floor(a * 1.5);
    else if (ability == u"太阳能" && b.special && sunny)
        a = floor(a * 1.5);
    else if (ability == u"紧张" && b.physical)
        a = floor(a * 1.5);
    else if (ability == u"上进" && b.physical && b.atkStatused)
        a = floor(a * 1.5);
    else if (ability == u"慢启动" && b.physical)
        a = floor(a * 0.5);
    return itemStat(*b.atkItem, b.in.atk.name, b.special ? 3 : 1, a);
}

double defendingStat(const Battle& b, double raw) {
    std::int32_t s = clampStage(b.physical ? b.in.exact.defStage : b.in.exact.spDefStage);
    if (b.defAbility == u"单纯")
        s = clampStage(2 * s);
    if (b.critical && s > 0)
        s = 0;
    if (b.atkAbility == u"纯朴")
        s = 0;
    double d = staged(floor(raw), s);
    if (b.defAbility == u"神奇鳞片" && b.physical && !b.in.optDefStatus1)
        d = floor(d * 1.5);
    else if (b.defAbility == u"花朵礼物" && b.special && b.weather == Weather::Sunny)
        d = floor(d * 1.5);
    d = itemStat(*b.defItem, b.in.def.name, b.special ? 4 : 2, d);
    if (b.weather == Weather::Sandstorm && b.special && b.defenderHas(u"岩石"))
        d = floor(d * 1.5);
    if (b.move == u"大爆炸" || b.move == u"自爆")
        d = floor(d / 2);
    return std::max(1.0, d);
}

// ---- Steps 4 and 5: base damage and modifiers ------------------------------

double baseDamage(double level, double power, double attack, double defence) {
    return floor(floor(floor(2 * level / 5 + 2) * power * attack / 50) / defence);
}

double modifiedDamage(const Battle& b, double base) {
    const DamageInput& in = b.in;
    double d = base;
    if (in.optAtkStatus3 && b.physical && b.atkAbility != u"上进")
        d = floor(d * 0.5);
    const bool screen = (in.exact.chkReflect && b.physical) || (in.exact.chkLightScreen && b.special);
    if (screen && !b.critical && b.move != u"劈瓦")
        d = floor(d * 0.5);
    const bool fire = b.type == u"火焰";
    const bool water = b.type == u"水";
    if (b.weather == Weather::Sunny && (fire || water))
        d = floor(d * (fire ? 1.5 : 0.5));
    else if (b.weather == Weather::Rainy && (fire || water))
        d = floor(d * (water ? 1.5 : 0.5));
    const bool dull = b.weather == Weather::Rainy || b.weather == Weather::Sandstorm || b.weather == Weather::Hail;
    if (b.move == u"日光束" && dull)
        d = floor(d * 0.5);
    d += 2;
    if (b.critical)
        d = d * (b.atkAbility == u"狙击手" ? 3 : 2);
    if (b.atkItem->effect == ItemEffect::LifeOrb)
        d = floor(d * b.atkItem->value);
    return floor(d * in.atkAddRate);
}

// ---- Steps 6 and 7: rolls, type factors, immunities ------------------------

// The defender's types as the chart applies them, in this order of
// precedence (the floors make the order matter).
struct TypeFactors {
    double first = 1, second = 1;
    double product() const { return first * second; }
};

constexpr TypeName kPrecedence[kTypeCount] = {u"普通", u"火焰", u"水",   u"电",   u"草", u"冰",
                                               u"格斗", u"毒",   u"地面", u"飞行", u"超能", u"虫",
                                               u"岩石", u"幽灵", u"龙",   u"邪恶", u"钢"};

// One cell, with what makes a type's immunity not count: 气魄 and 识破 for the
// 幽灵 type against 普通 and 格斗, 奇迹之瞳 for 邪恶 against 超能, 重力 for 飞行
// against 地面.
double typeFactor(const Battle& b, TypeName defType, double cell) {
    const DamageInput& in = b.in;
    const TypeName t = b.type;
    if (defType == u"幽灵" && (t == u"普通" || t == u"格斗") && (b.atkAbility == u"气魄" || in.chkDefStatus8))
        return 1;
    if (defType == u"邪恶" && t == u"超能" && in.chkDefStatus9)
        return 1;
    if (defType == u"飞行" && t == u"地面" && in.chkDefStatus7)
        return 1;
    return cell;
}

// False when a needed cell holds no number.
bool typeFactors(const Battle& b, const ChartRow& row, TypeFactors& f) {
    int found = 0;
    for (const TypeName type : kPrecedence) {
        if (!b.defenderHas(type))
            continue;
        const double cell = row[std::size_t(type.index())];
        if (std::isnan(cell))
            return false;
        (found++ == 0 ? f.first : f.second) = typeFactor(b, type, cell);
    }
    return true;
}

// Whether the move does nothing: a factor 0, 电磁浮游 against 地面 (unless
// 重力), or the defender's ability takes it in.
bool immune(const Battle& b, const TypeFactors& f) {
    const DamageInput& in = b.in;
    const TypeName t = b.type;
    const bool gravity = in.chkDefStatus7;
    if (f.product() == 0)
        return true;
    if (t == u"地面" && in.chkDefStatus10 && !gravity)
        return true;
    const AbilityName a = b.defAbility;
    if ((a == u"蓄电" || a == u"电力引擎") && t == u"电")
        return true;
    if ((a == u"蓄水" || a == u"干燥皮肤") && t == u"水")
        return true;
    if (a == u"引火" && t == u"火焰")
        return true;
    if (a == u"浮游" && t == u"地面" && !gravity)
        return true;
    // A typeless move passes 属性之盾.
    return a == u"属性之盾" && b.typed() && f.product() <= 1;
}

double sameTypeBonus(const Battle& b) {
    if (!b.typed() || !b.attackerHas(b.typeName))
        return 1;
    return b.atkAbility == u"适应力" ? 2 : 1.5;
}

// Whether the defender's resist berry halves a hit of the move: a
// super-effective hit of its type, or any hit of 普通 for 灯浆果.
bool resistBerryApplies(const Battle& b, const TypeFactors& f) {
    const ItemData& item = *b.defItem;
    if (item.effect != ItemEffect::ResistBerry || !b.typed() || !item.types.contains(b.typeName))
        return false;
    return f.product() > 1 || b.type == u"普通";
}

// `berried`: the hit the defender's resist berry halves.
Rolls rollDamages(const Battle& b, double modified, const TypeFactors& f, bool berried) {
    const double stab = b.stab;
    const double product = f.product();
    const bool filtered = isOneOf(b.defAbility, {u"坚硬岩石", u"过滤器"}) && product > 1;
    const bool tinted = b.atkAbility == u"有色眼镜" && product < 1;
    const ItemData& atkItem = *b.atkItem;
    const bool belted = atkItem.effect == ItemEffect::ExpertBelt && product > 1;
    Rolls rolls{};
    for (int i = 0; i < kRollCount; ++i) {
        double d = floor(modified * (85 + i) / 100);
        d = floor(d * stab);
        d = floor(d * f.first);
        d = floor(d * f.second);
        if (filtered)
            d = floor(d * 0.75);
        if (tinted)
            d = floor(d * 2);
        if (belted)
            d = floor(d * atkItem.value);
        if (berried)
            d = floor(d * b.defItem->value);
        rolls[std::size_t(i)] = std::max(1.0, d);
    }
    return rolls;
}

// ---- Step 8: the hits of one use -------------------------------------------

// The weight of one use ending after each hit.
std::vector<double> hitEnds(const Battle& b) {
    const MoveState& m = b.in.move;
    const int least = std::max<int>(1, m.moveMinHits);
    const int most = std::max<int>(least, m.moveMaxHits);
    std::vector<double> ends(std::size_t(most), 0.0);
    // Every listed move of up to five hits is a 2-5-hit move; the original
    // formula may have raised its least count to 5 (its rule for 紧张).
    const bool twoToFive = most == 5 && (least == 2 || b.move != u"手动");
    if (twoToFive && b.atkAbility != u"连续攻击")
        ends = {0, 3, 3, 1, 1};
    else if (twoToFive || least == most)
        ends.back() = 1;
    else
        std::fill(ends.begin() + (least - 1), ends.end(), 1.0);  // a typed range: each count alike
    return ends;
}

// ---- Step 9: hit chance ----------------------------------------------------

void hitChance(const Battle& b, MoveKind kind, double accuracy, DamageResult& r) {
    const DamageInput& in = b.in;
    double acting = 1;
    if (in.optAtkStatus4)
        acting *= 0.75;
    if (in.chkAtkStatus5)
        acting *= 0.5;
    if (in.chkAtkStatus6)
        acting *= 0.5;
    bool neverMiss = accuracy == 9999 || b.atkAbility == u"无防守" || b.defAbility == u"无防守";
    double stage = 1;
    if (kind == MoveKind::OneHitKo) {
        accuracy = 30 + in.atk.level - in.def.level;  // no stages
    } else {
        if (b.move == u"轰天雷" && b.weather == Weather::Rainy)
            neverMiss = true;
        else if (b.move == u"轰天雷" && b.weather == Weather::Sunny)
            accuracy = 50;
        const std::int32_t s = clampStage(in.exact.accStage - in.exact.evaStage);
        stage = s >= 0 ? (3.0 + s) / 3 : 3.0 / (3 - s);
        if (b.atkAbility == u"复眼")
            r.accRate *= 1.3;
        else if (b.atkAbility == u"紧张" && b.physical)
            r.accRate *= 0.8;
        if ((b.defAbility == u"沙隐术" && b.weather == Weather::Sandstorm) ||
            (b.defAbility == u"雪遁" && b.weather == Weather::Hail))
            r.accRate *= 0.8;
    }
    r.calcAccuracy = neverMiss ? 9999 : saturated(accuracy);
    // A move that never misses keeps 9999, shown as the original shows it ("∞").
    const double landing = neverMiss ? 9999 * in.accAddRate
                                     : std::clamp(accuracy * stage * r.accRate * in.accAddRate, 0.0, 100.0);
    r.hitChance = saturated(landing * acting);
}

// ---- Putting the steps together --------------------------------------------

// The raw stats the move uses at one end of the range.
struct RawStats {
    double atk, def;
    bool operator==(const RawStats&) const = default;
};

struct Computation {
    const Battle& b;
    MoveKind kind;
    std::vector<PowerChoice> powers;
    TypeFactors factors;
    bool noEffect;
    bool berry;  // the defender's resist berry halves the first hit of the first use

    // The hits already computed: the uses repeat them, and the rolls line
    // shows the first one again.
    struct HitKey {
        double power;
        RawStats raw;
        bool berried;
        bool operator==(const HitKey&) const = default;
    };
    mutable std::array<std::pair<HitKey, Rolls>, 4> m_made{};
    mutable std::size_t m_madeCount = 0;

    // The sixteen damages of one hit of `power` with the raw stats.
    Rolls hitRolls(double power, const RawStats& raw, bool berried = false) const {
        const HitKey key{power, raw, berried};
        for (std::size_t i = 0; i < m_madeCount; ++i)
            if (m_made[i].first == key)
                return m_made[i].second;
        Rolls rolls{};
        if (!noEffect) {
            const double a = attackingStat(b, raw.atk);
            const double d = defendingStat(b, raw.def);
            rolls = rollDamages(b, modifiedDamage(b, baseDamage(b.level, adjustedPower(b, power), a, d)), factors,
                                berried);
        }
        if (m_madeCount < m_made.size())
            m_made[m_madeCount++] = {key, rolls};
        return rolls;
    }
    HitTable hitTable(double power, const RawStats& raw, bool berried = false) const {
        return HitTable::ofDamages(hitRolls(power, raw, berried));
    }

    // Fixed damages: the same whatever the stats.
    HitTable fixedHit() const {
        if (noEffect)
            return HitTable::ofDamages({0});
        switch (kind) {
        case MoveKind::Psywave: {
            std::vector<double> damages;
            for (int r = 0; r <= 10; ++r)
                damages.push_back(std::max(1.0, floor(b.level * (10 * r + 50) / 100)));
            return HitTable::ofDamages(damages);
        }
        case MoveKind::HalfOfHp: return HitTable::halfOfRemaining();
        case MoveKind::Endeavor:
            return b.defHp > b.atkHp ? HitTable::downToHp(b.atkHp) : HitTable::ofDamages({0});
        case MoveKind::OneHitKo: return HitTable::downToHp(0);
        default: {
            const MoveName name = b.move;
            const double d = name == u"音爆" ? 20 : name == u"龙之怒" ? 40 : b.level;
            return HitTable::ofDamages({d});
        }
        }
    }

    // One use; `first`: the first use, whose first hit the berry halves.
    UseShape use(const RawStats& raw, bool first = false) const {
        if (kind != MoveKind::Formula)
            return UseShape::single(fixedHit());
        const bool berried = first && berry;
        if (b.move == u"三连踢") {
            UseShape u;
            for (int k = 1; k <= 3; ++k)
                u.hits.push_back(hitTable(powers.front().power * k, raw, berried && k == 1));
            u.endWeights = {0, 0, 1};
            return u;
        }
        if (powers.size() > 1) {
            HitTable all;
            for (const PowerChoice& c : powers)
                all.merge(hitTable(c.power, raw, berried), c.weight);
            return UseShape::single(std::move(all));
        }
        UseShape u;
        u.endWeights = hitEnds(b);
        const std::size_t hits = u.endWeights.size();
        u.hits.reserve(hits);
        u.hits.push_back(hitTable(powers.front().power, raw, berried));
        if (hits > 1) {
            const HitTable rest = berried ? hitTable(powers.front().power, raw) : u.hits.front();
            u.hits.resize(hits, rest);
        }
        return u;
    }
};

bool hasRollsLine(const Battle& b, MoveKind kind) {
    if (kind == MoveKind::Psywave || kind == MoveKind::OneHitKo)
        return false;
    return !isOneOf(b.move, {u"震级变化", u"三连踢"});
}

// The damage a fixed move deals at the given HP (the rolls line and range).
double fixedDamageAt(const HitTable& hit, double hp) {
    return hit.dependsOnHp() ? hit.damageAt(hp, 0) : hit.highest();
}

// The raw stats of the two ends of the range: the boxes, or while a side's
// ignore box is checked its bounds (the low end the weakest attack against
// the strongest defence).
struct RangeEnds {
    RawStats low, high;
};

RangeEnds rawStats(const DamageInput& in, const IgnoreBounds& bnd) {
    const bool special = hitDefenceIndex(in.move.moveCategory) == 4;
    RawStats high{in.atkFinalBox[special ? 3 : 1], in.defFinalBox[special ? 4 : 2]};
    RawStats low = high;
    if (in.chkIgnoreAtt) {
        low.atk = special ? bnd.ignSpAtkLow : bnd.ignAtkLow;
        high.atk = special ? bnd.ignSpAtkHigh : bnd.ignAtkHigh;
    }
    if (in.chkIgnoreDef) {
        low.def = special ? bnd.ignSpDefHigh : bnd.ignDefHigh;
        high.def = special ? bnd.ignSpDefLow : bnd.ignDefLow;
    }
    return {low, high};
}

void setHits(ExactResult& x, const UseShape& use) {
    x.maxHits = int(use.hits.size());
    const auto first = std::find_if(use.endWeights.begin(), use.endWeights.end(), [](double w) { return w > 0; });
    x.minHits = int(first - use.endWeights.begin()) + 1;
}

// ---- Between uses ------------------------------------------------------------

// A share of the maximum HP, floored, at least 1.
double shareOf(double maxHp, double divisor) {
    return std::max(1.0, floor(maxHp / divisor));
}

// Whether 撒菱 reach the defender: not a 飞行 type nor one with 浮游 (the
// field's 重力 and 电磁浮游 play no part here).
bool spikesReach(const Battle& b) {
    return !b.defenderHas(u"飞行") && b.defOwnAbility != u"浮游";
}

// The weather's chip at the end of a turn: sandstorm and hail.
void weatherChip(const Battle& b, AbilityName ability, std::vector<HpChange>& turn) {
    const double maxHp = b.defMaxHp;
    if (b.weather == Weather::Sandstorm && !b.defenderHas(u"岩石") && !b.defenderHas(u"地面") &&
        !b.defenderHas(u"钢") && ability != u"沙隐术")
        turn.push_back({-shareOf(maxHp, 16), QStringLiteral("沙暴")});
    if (b.weather == Weather::Hail && !b.defenderHas(u"冰") && ability != u"雪遁")
        turn.push_back({-shareOf(maxHp, 16), QStringLiteral("冰雹")});
}

// What acts on the defender's HP besides the hits, in the game's order: on
// entry 隐形岩 (maximum HP x the chart's 岩石 factor against it / 8) and
// 撒菱; after each use the weather, the held item's recovery, then poison or
// burn; and an unused 气势披带. `rockFactor`: the chart's 岩石 factor against
// the defender.
BetweenUses betweenUses(const Battle& b, double rockFactor) {
    const DamageInput& in = b.in;
    // Its own ability, whatever 破格 does to the move. Only 沙隐术, 雪遁,
    // 浮游 and 毒疗 keep something off; no ability adds anything.
    const AbilityName ability = b.defOwnAbility;
    const double maxHp = b.defMaxHp;
    BetweenUses between;
    between.maxHp = maxHp;

    if (in.exact.chkStealthRock)
        between.onEntry.push_back({-std::max(1.0, floor(maxHp * rockFactor / 8)), QStringLiteral("隐形岩")});
    const std::int32_t layers = std::clamp(in.exact.cboSpikes, 0, 3);
    if (layers > 0 && spikesReach(b))
        between.onEntry.push_back({-shareOf(maxHp, layers == 1 ? 8 : layers == 2 ? 6 : 4), QStringLiteral("撒菱")});

    std::vector<HpChange>& turn = between.endOfTurn;
    weatherChip(b, ability, turn);
    const ItemData& item = *b.defItem;
    if (item.effect == ItemEffect::Leftovers)
        turn.push_back({shareOf(maxHp, 16), item.name});
    else if (item.effect == ItemEffect::BlackSludge)
        turn.push_back({b.defenderHas(u"毒") ? shareOf(maxHp, 16) : -shareOf(maxHp, 8), item.name});
    if (in.exact.optDefStatus2) {
        if (ability != u"毒疗")
            turn.push_back({-shareOf(maxHp, 8), QStringLiteral("中毒")});
    } else if (in.exact.optDefStatus3) {
        turn.push_back({-shareOf(maxHp, 8), QStringLiteral("烧伤")});
    }
    if (item.effect == ItemEffect::FocusSash)
        between.focusSash = item.name;
    return between;
}

// The product of a chart row's cells over the defender's types; none when a
// cell holds no number.
std::optional<double> factorAgainst(const Battle& b, const ChartRow& row) {
    double product = 1;
    for (int index = 0; index < kTypeCount; ++index) {
        if (!b.defenderHas(TypeName::atIndex(index)))
            continue;
        const double cell = row[std::size_t(index)];
        if (std::isnan(cell))
            return std::nullopt;
        product *= cell;
    }
    return product;
}

// The knock-out chance of one use and the knock-out line from the current
// HP, with what acts between uses.
void countKnockOuts(ExactResult& x, const Computation& c, const UseShape& first, const UseShape& later,
                    const BetweenUses& between) {
    const Battle& b = c.b;
    if (!between.any() && !c.berry) {
        // A line of one use counted that use's chance from the same HP: the
        // one-use chance is the line's, not a second walk.
        x.knockOut = knockOutOf(later, b.defHp);
        const bool inOne = x.knockOut.kind == KnockOutKind::Uses && x.knockOut.uses == 1;
        x.oneUse = inOne ? x.knockOut.chance : oneUseKnockOut(first, b.defHp);
        return;
    }
    x.oneUse = oneUseKnockOut(first, b.defHp, between);
    x.knockOut = knockOutOf(first, later, b.defHp, between);
    const bool counted = x.knockOut.kind == KnockOutKind::Uses || x.knockOut.kind == KnockOutKind::TenOrMore;
    if (c.berry && counted)
        x.knockOut.counted << b.defItem->name;
}

// The range and the HP shares (of the ignore-bound HPs while the defender's
// box is checked) of the first use at each end.
void setRange(ExactResult& x, const Computation& c, const UseShape& low, const UseShape& high,
              const IgnoreBounds& bnd) {
    const Battle& b = c.b;
    const DamageInput& in = b.in;
    DamageResult& r = x.summary;
    double curLow = b.defHp;  // the current HP the low end is set against
    double curHigh = b.defHp;
    double maxLow = in.def.final[0];
    double maxHigh = maxLow;
    if (in.chkIgnoreDef) {
        maxLow = bnd.ignHpHigh;
        maxHigh = bnd.ignHpLow;
        curLow = std::max(1.0, floor(bnd.ignHpHigh * in.hpRate));
        curHigh = std::max(1.0, floor(bnd.ignHpLow * in.hpRate));
    }
    if (high.dependsOnHp()) {
        // The damage follows the HP, so the ends' damages and shares come in
        // either order: each end against its own HP, then the lower and the
        // higher of the two.
        const double atLow = saturated(fixedDamageAt(low.hits.front(), curLow));
        const double atHigh = saturated(fixedDamageAt(high.hits.front(), curHigh));
        r.damageMin = std::min(atLow, atHigh);
        r.damageMax = std::max(atLow, atHigh);
        const auto shares = [](double damage1, double hp1, double damage2, double hp2, double& min, double& max) {
            const double s1 = saturated(damage1 / hp1 * 100);
            const double s2 = saturated(damage2 / hp2 * 100);
            min = std::min(s1, s2);
            max = std::max(s1, s2);
        };
        shares(atLow, maxLow, atHigh, maxHigh, r.maxHpShareMin, r.maxHpShareMax);
        shares(atLow, curLow, atHigh, curHigh, r.curHpShareMin, r.curHpShareMax);
        return;
    }
    if (c.kind == MoveKind::Psywave && !c.noEffect) {
        // The range as the original gives it; only the knock-out count keeps
        // each of the eleven damages at least 1.
        r.damageMin = floor(b.level * 0.5);
        r.damageMax = floor(b.level * 1.5);
    } else {
        r.damageMin = low.lowestTotal();
        r.damageMax = high.highestTotal();
    }
    r.damageMin = saturated(r.damageMin);
    r.damageMax = saturated(r.damageMax);
    r.maxHpShareMin = saturated(r.damageMin / maxLow * 100);
    r.maxHpShareMax = saturated(r.damageMax / maxHigh * 100);
    r.curHpShareMin = saturated(r.damageMin / curLow * 100);
    r.curHpShareMax = saturated(r.damageMax / curHigh * 100);
}

}  // namespace

const QString kExactHitsRemark = QStringLiteral("请正确输入连击次数（按游戏实际计算时最多10次）。");

QString unknownPowerRemark(const QString& moveName) {
    return QStringLiteral("「%1」的威力取决于本计算器没有的数据，请用手动输入技能威力计算。").arg(moveName);
}

ExactAttacker prepareExactAttacker(const DamageInput& input) {
    ExactAttacker a;
    if (std::max(input.move.moveMinHits, input.move.moveMaxHits) > kMostExactHits) {
        a.refusal = kExactHitsRemark;
        return a;
    }
    const MoveName name = MoveName::of(input.move.moveName);
    const MoveKind kind = moveKind(name, input.move);
    if (kind == MoveKind::Unknown) {
        a.refusal = unknownPowerRemark(input.move.moveName);
        return a;
    }
    if (a.refusal = itemMoveRemark(input, name); !a.refusal.isEmpty())
        return a;
    a.move = name.index();
    a.kind = int(kind);
    const AbilityName ability = AbilityName::of(input.atk.ability);
    a.ability = ability.index();
    const SteppedMove stepped = steppedMove(input);
    a.movePower = stepped.movePower;
    a.moveCounter = stepped.moveCounter;
    a.power = stepped.power;
    a.accuracy = stepped.accuracy;
    // Which of the two a defender meets follows its ability (readBattle).
    a.type = effectiveType(input, name, input.weather, ability);
    a.calmType = effectiveType(input, name, Weather::Normal, ability);
    a.typeIndex = TypeName::of(a.type).index();
    a.calmTypeIndex = TypeName::of(a.calmType).index();
    return a;
}

ExactOutcome computeExactDamage(const DamageInput& input, MoveState& move, IgnoreBounds& bounds, TypeChart& chart) {
    const ExactAttacker attacker = prepareExactAttacker(input);
    ExactOutcome outcome = computeExactDamage(attacker, input, bounds, chart);
    if (outcome.result) {
        move.movePower = attacker.movePower;
        move.moveCounter = attacker.moveCounter;
    }
    return outcome;
}

ExactOutcome computeExactDamage(const ExactAttacker& attacker, const DamageInput& input, IgnoreBounds& bounds,
                                TypeChart& chart) {
    if (QString remark = refusedRatesRemark(input); !remark.isEmpty())
        return {std::nullopt, std::move(remark)};
    if (!attacker.refusal.isEmpty())
        return {std::nullopt, attacker.refusal};
    const MoveKind kind = MoveKind(attacker.kind);

    const Battle b = readBattle(input, attacker);
    QString chartError;  // why chartRow gave nothing
    const auto chartRow = [&](const QString& type) {
        std::optional<ChartRow> row = chart.row(type);
        if (!row) {
            const QString error = chart.lastError();
            chartError = error.isEmpty() ? missingChartRemark(type) : error;
        }
        return row;
    };
    TypeFactors factors;
    if (b.typed()) {
        const std::optional<ChartRow> row = chartRow(b.typeName);
        if (!row)
            return {std::nullopt, chartError};
        if (!typeFactors(b, *row, factors))
            return {std::nullopt, missingChartRemark(b.typeName)};
    }
    double rockFactor = 1;  // the 岩石 factor 隐形岩 deals by
    if (input.exact.chkStealthRock) {
        const QString rock = QStringLiteral("岩石");
        const std::optional<ChartRow> row = chartRow(rock);
        if (!row)
            return {std::nullopt, chartError};
        const std::optional<double> factor = factorAgainst(b, *row);
        if (!factor)
            return {std::nullopt, missingChartRemark(rock)};
        rockFactor = *factor;
    }

    IgnoreBounds bnd = bounds;  // committed only with a result
    if (input.chkIgnoreAtt)
        calcAbilityIgnore(0, input, bnd);
    if (input.chkIgnoreDef)
        calcAbilityIgnore(1, input, bnd);

    bool noEffect = immune(b, factors) || !(b.physical || b.special);
    if (kind == MoveKind::OneHitKo)  // fails against a higher level
        noEffect = noEffect || input.atk.level < input.def.level;
    std::vector<PowerChoice> powers =
        kind == MoveKind::Formula ? basePowers(b, attacker.power) : std::vector<PowerChoice>{};
    // Fixed damage passes the berry by, as it passes every multiplier.
    const bool berry = kind == MoveKind::Formula && !noEffect && resistBerryApplies(b, factors);
    const Computation c{b, kind, std::move(powers), factors, noEffect, berry};

    ExactResult x;
    DamageResult& r = x.summary;
    r.calcType = b.typed() ? b.typeName : kNoType;
    r.calcCategory = input.move.moveCategory;
    r.typeRate = factors.product();
    r.stabRate = b.stab;
    x.critBlockedBy = b.critBlockedBy;
    const bool variablePower = kind != MoveKind::Formula || c.powers.size() > 1;
    x.shownPower = variablePower ? 9999 : c.powers.front().power;
    r.calcPower = variablePower ? 0 : x.shownPower;
    hitChance(b, kind, attacker.accuracy, r);

    const RangeEnds ends = rawStats(input, bnd);
    if (b.physical || b.special) {
        r.atkStat = saturated(attackingStat(b, ends.high.atk));
        r.defStat = saturated(defendingStat(b, ends.high.def));
    }
    // The first use as the game deals it (a resist berry on its first hit),
    // then the later ones.
    const UseShape first = c.use(ends.high, true);
    const std::optional<UseShape> unberried = c.berry ? std::optional(c.use(ends.high)) : std::nullopt;
    const UseShape& later = unberried ? *unberried : first;
    setHits(x, first);
    if (hasRollsLine(b, kind)) {
        Rolls rolls;
        if (kind == MoveKind::Formula)
            rolls = c.hitRolls(c.powers.front().power, ends.high, c.berry);
        else
            rolls.fill(fixedDamageAt(first.hits.front(), b.defHp));
        x.rolls = rolls;
    }
    const bool bounded = input.chkIgnoreAtt || input.chkIgnoreDef;
    const std::optional<UseShape> lowEnd = bounded ? std::optional(c.use(ends.low, true)) : std::nullopt;
    setRange(x, c, lowEnd ? *lowEnd : first, first, bnd);
    x.between = betweenUses(b, rockFactor);
    if (bounded) {
        // Bounds are no single creature to count: the original's estimate.
        r.koChance = knockOutChance(r.curHpShareMin, r.curHpShareMax);
    } else {
        countKnockOuts(x, c, first, later, x.between);
        r.koChance = x.oneUse.percent();
    }

    bounds = bnd;
    return {std::move(x), QString()};
}

}  // namespace ts
