// Held items and what happens between turns in the game's computation: each
// item at its edges, 投掷 and 自然之恩 from the item table, the resist berry's
// first hit and 气势披带, the shares of HP lost or recovered between uses, and
// the knock-out line that counts them.
#include "damage/exact.h"
#include "damage/exactreport.h"
#include "damage/items.h"
#include "damage/report.h"
#include "exact_fixture.h"

#include <functional>

using namespace ts;
using namespace ts::test;

namespace {

QString u16(const char16_t* text) {
    return QString::fromUtf16(text);
}

// The game database's items beside its creatures, moves and chart.
class ExactItems : public GameData {
protected:
    static void SetUpTestSuite() {
        GameData::SetUpTestSuite();
        items = std::make_unique<std::vector<HeldItem>>();
        QString error;
        ASSERT_TRUE(readHeldItems(*db, items.get(), &error)) << error.toStdString();
    }
    static void TearDownTestSuite() {
        items.reset();
        GameData::TearDownTestSuite();
    }

    static ItemData item(const char16_t* name) {
        for (const HeldItem& i : *items)
            if (i.name == QStringView(name))
                return i;
        ADD_FAILURE() << "no item " << QString::fromUtf16(name).toStdString();
        return {};
    }

    static inline std::unique_ptr<std::vector<HeldItem>> items;
};

using Set = std::function<void(DamageInput&)>;

// A move of the given name, type and category on the plain matchup's power 80.
Set moveOf(const char16_t* name, const char16_t* type, const char16_t* category = u"物理") {
    return [=](DamageInput& in) {
        in.move.moveName = u16(name);
        in.move.moveType = u16(type);
        in.move.moveCategory = u16(category);
    };
}

Set both(Set a, Set b) {
    return [=](DamageInput& in) { a(in), b(in); };
}

// The plain matchup of the damage tests (attack and special attack 200
// against defence and special defence 100, power 80, level 100, a 火焰
// attacker against a 水 defender): base damage 134, + 2 = 136, rolls 115 to
// 136. Each item at its edges: its category, its type, its species and one
// that is not, super-effective or not.
TEST_F(ExactItems, EachItemAtItsEdges) {
    const auto atkItem = [](const char16_t* name) { return [name](DamageInput& in) { in.exact.atkItem = item(name); }; };
    const auto defItem = [](const char16_t* name) { return [name](DamageInput& in) { in.exact.defItem = item(name); }; };
    const auto attacker = [](const char16_t* name) { return [name](DamageInput& in) { in.atk.name = u16(name); }; };
    const auto defender = [](const char16_t* name) { return [name](DamageInput& in) { in.def.name = u16(name); }; };
    const auto defType = [](const char16_t* type) { return [type](DamageInput& in) { in.def.type1 = u16(type); }; };
    const Set special = moveOf(u"三重攻击", u"普通", u"特殊");
    // 格斗 against a 普通 defender: x2, rolls 230 to 272.
    const Set superEffective = both(moveOf(u"空手劈", u"格斗"), defType(u"普通"));
    const Set fighting = moveOf(u"空手劈", u"格斗");  // against 水: x1
    struct Case {
        const char* what;
        std::vector<Set> set;
        int low, high;  // the rolls 85 and 100
    };
    const Case cases[] = {
        // Power 80 x 1.1 = 88: 42 x 88 x 200 / 50 = 14784, / 100 = 147, + 2 = 149.
        {"力量头巾 on 物理", {atkItem(u"力量头巾")}, 126, 149},
        {"力量头巾 not on 特殊", {atkItem(u"力量头巾"), special}, 115, 136},
        {"博识眼镜 on 特殊", {atkItem(u"博识眼镜"), special}, 126, 149},
        {"博识眼镜 not on 物理", {atkItem(u"博识眼镜")}, 115, 136},
        // Power 96: 42 x 96 x 200 / 50 = 16128, / 100 = 161, + 2 = 163.
        {"丝绸围巾 on 普通", {atkItem(u"丝绸围巾")}, 138, 163},
        {"木炭 not on 普通", {atkItem(u"木炭")}, 115, 136},
        {"奇异薰香 on 超能", {atkItem(u"奇异薰香"), moveOf(u"念力", u"超能", u"特殊")}, 138, 163},
        {"拳头石板 on 格斗", {atkItem(u"拳头石板"), fighting}, 138, 163},
        {"金刚宝珠 on 帝牙卢卡's 龙", {atkItem(u"金刚宝珠"), attacker(u"帝牙卢卡"), moveOf(u"龙爪", u"龙")}, 138, 163},
        {"金刚宝珠 not on its 普通", {atkItem(u"金刚宝珠"), attacker(u"帝牙卢卡")}, 115, 136},
        {"金刚宝珠 not on 帕路奇亚", {atkItem(u"金刚宝珠"), attacker(u"帕路奇亚"), moveOf(u"龙爪", u"龙")}, 115, 136},
        {"白玉宝珠 on 帕路奇亚's 龙", {atkItem(u"白玉宝珠"), attacker(u"帕路奇亚"), moveOf(u"龙爪", u"龙")}, 138, 163},
        {"白金宝珠 on the origin form's 幽灵",
         {atkItem(u"白金宝珠"), attacker(u"骑拉帝纳(起源形态)"), moveOf(u"暗影爪", u"幽灵")}, 138, 163},
        {"白金宝珠 not on the altered form",
         {atkItem(u"白金宝珠"), attacker(u"骑拉帝纳"), moveOf(u"暗影爪", u"幽灵")}, 115, 136},
        // Attack 300: 42 x 80 x 300 / 50 = 20160, / 100 = 201, + 2 = 203.
        {"讲究头带 on 物理", {atkItem(u"讲究头带")}, 172, 203},
        {"讲究头带 not on 特殊", {atkItem(u"讲究头带"), special}, 115, 136},
        {"讲究眼镜 on 特殊", {atkItem(u"讲究眼镜"), special}, 172, 203},
        {"心之水滴 on 拉帝欧斯's 特殊", {atkItem(u"心之水滴"), attacker(u"拉帝欧斯"), special}, 172, 203},
        {"心之水滴 not on 物理", {atkItem(u"心之水滴"), attacker(u"拉帝欧斯")}, 115, 136},
        {"心之水滴 not on another holder", {atkItem(u"心之水滴"), special}, 115, 136},
        // Attack 400: 42 x 80 x 400 / 50 = 26880, / 100 = 268, + 2 = 270.
        {"电气球 on 皮卡丘's 物理", {atkItem(u"电气球"), attacker(u"皮卡丘")}, 229, 270},
        {"电气球 on 皮卡丘's 特殊", {atkItem(u"电气球"), attacker(u"皮卡丘"), special}, 229, 270},
        {"电气球 not on 雷丘", {atkItem(u"电气球"), attacker(u"雷丘")}, 115, 136},
        {"粗骨头 on 卡拉卡拉", {atkItem(u"粗骨头"), attacker(u"卡拉卡拉")}, 229, 270},
        {"粗骨头 on 嘎啦嘎啦", {atkItem(u"粗骨头"), attacker(u"嘎啦嘎啦")}, 229, 270},
        {"粗骨头 not on 特殊", {atkItem(u"粗骨头"), attacker(u"嘎啦嘎啦"), special}, 115, 136},
        {"深海之牙 on 珍珠贝's 特殊", {atkItem(u"深海之牙"), attacker(u"珍珠贝"), special}, 229, 270},
        {"深海之牙 not on 物理", {atkItem(u"深海之牙"), attacker(u"珍珠贝")}, 115, 136},
        // Special defence 150: 13440 / 150 = 89, + 2 = 91.
        {"the defender's 心之水滴 on 特殊", {defItem(u"心之水滴"), defender(u"拉帝亚斯"), special}, 77, 91},
        {"the defender's 心之水滴 not on 物理", {defItem(u"心之水滴"), defender(u"拉帝亚斯")}, 115, 136},
        // Defence 200: 13440 / 200 = 67, + 2 = 69.
        {"深海鳞片 on 珍珠贝's 特殊", {defItem(u"深海鳞片"), defender(u"珍珠贝"), special}, 58, 69},
        {"金属粉 on 百变怪's 物理", {defItem(u"金属粉"), defender(u"百变怪")}, 58, 69},
        {"金属粉 not on 特殊", {defItem(u"金属粉"), defender(u"百变怪"), special}, 115, 136},
        {"金属粉 not on 梦幻", {defItem(u"金属粉"), defender(u"梦幻")}, 115, 136},
        // Defence 101 doubled to 202, then 大爆炸 halves it to 101: 13440 / 101 = 133, + 2 = 135.
        {"金属粉 before 大爆炸 halves",
         {defItem(u"金属粉"), defender(u"百变怪"), moveOf(u"大爆炸", u"普通"), [](DamageInput& in) { in.defFinalBox[2] = 101; }},
         114, 135},
        // 136 x 1.3 = 176.
        {"生命宝珠", {atkItem(u"生命宝珠")}, 149, 176},
        // 136 x 2 = 272 x 1.3 = 353 (x 1.3 before the x 2 would give 352).
        {"生命宝珠 after the critical hit", {atkItem(u"生命宝珠"), [](DamageInput& in) { in.exact.chkCrit = true; }}, 300,
         353},
        // 176 x 1.5 = 264 (the free multiplier first would give 204 x 1.3 = 265).
        {"生命宝珠 before the free multiplier", {atkItem(u"生命宝珠"), [](DamageInput& in) { in.atkAddRate = 1.5; }},
         224, 264},
        // 230 x 1.2 = 276, 272 x 1.2 = 326.
        {"达人带 on a super-effective hit", {atkItem(u"达人带"), superEffective}, 276, 326},
        {"达人带 not on a neutral hit", {atkItem(u"达人带"), fighting}, 115, 136},
        // 230 x 0.75 = 172 x 1.2 = 206; 272 x 0.75 = 204 x 1.2 = 244.
        {"达人带 after 坚硬岩石",
         {atkItem(u"达人带"), superEffective, [](DamageInput& in) { in.def.ability = u16(u"坚硬岩石"); }}, 206, 244},
        {"莲蒲果 halves a super-effective 格斗 hit", {defItem(u"莲蒲果"), superEffective}, 115, 136},
        {"莲蒲果 not on a neutral 格斗 hit", {defItem(u"莲蒲果"), fighting}, 115, 136},
        {"巧可果 not on 格斗", {defItem(u"巧可果"), superEffective}, 230, 272},
        {"灯浆果 on any 普通 hit", {defItem(u"灯浆果")}, 57, 68},
        {"达人带 against 莲蒲果", {atkItem(u"达人带"), defItem(u"莲蒲果"), superEffective}, 138, 163},
        {"讲究围巾 changes nothing", {atkItem(u"讲究围巾"), defItem(u"讲究围巾")}, 115, 136},
        // An ability plays no part in what an item does.
        {"讲究头带 held by 笨拙",
         {atkItem(u"讲究头带"), [](DamageInput& in) { in.atk.ability = u16(u"笨拙"); }}, 172, 203},
        {"灯浆果 held by 笨拙", {defItem(u"灯浆果"), [](DamageInput& in) { in.def.ability = u16(u"笨拙"); }}, 57, 68},
        // 制裁光砾 (power 100) with a plate: its type 草, power 120: 42 x 120 x
        // 200 / 50 = 20160, / 100 = 201, + 2 = 203; x 2 against 水.
        {"制裁光砾 with 碧绿石板", {atkItem(u"碧绿石板"), moveOf(u"制裁光砾", u"普通", u"特殊"),
                                   [](DamageInput& in) { in.move.movePower = 100; }},
         344, 406},
        // 普通, power 100: 16800 / 100 = 168, + 2 = 170.
        {"制裁光砾 with 木炭, no plate", {atkItem(u"木炭"), moveOf(u"制裁光砾", u"普通", u"特殊"),
                                        [](DamageInput& in) { in.move.movePower = 100; }},
         144, 170},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        for (const Set& set : c.set)
            set(in);
        const std::vector<int> rolls = rollList(exact(in));
        ASSERT_EQ(rolls.size(), 16u) << c.what;
        EXPECT_EQ(rolls.front(), c.low) << c.what;
        EXPECT_EQ(rolls.back(), c.high) << c.what;
    }
}

// 投掷 and 自然之恩 take their power (and 自然之恩 its type) from the
// attacker's item; without one that gives it they give a remark.
TEST_F(ExactItems, FlingAndNaturalGiftFromTheItem) {
    struct Case {
        const char* what;
        const char16_t* move;
        ItemData held;
        int low, high;
        const char16_t* type;
        double power;
        const char16_t* ability = u"迟钝";
    };
    const Case cases[] = {
        // Power 100: 16800 / 100 = 168, + 2 = 170.
        {"投掷 with 硬石头", u"投掷", item(u"硬石头"), 144, 170, u"邪恶", 100},
        {"投掷 by a 笨拙 holder", u"投掷", item(u"硬石头"), 144, 170, u"邪恶", 100, u"笨拙"},
        // Power 30: 5040 / 100 = 50, + 2 = 52; the thrown orb does not also
        // multiply (that would give 67).
        {"投掷 with 生命宝珠", u"投掷", item(u"生命宝珠"), 44, 52, u"邪恶", 30},
        // 草, power 60: 10080 / 100 = 100, + 2 = 102; x 2 against 水.
        {"自然之恩 with 罗子果", u"自然之恩", item(u"罗子果"), 172, 204, u"草", 60},
        {"自然之恩 by a 笨拙 holder", u"自然之恩", item(u"罗子果"), 172, 204, u"草", 60, u"笨拙"},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        in.move = move(c.move);
        in.exact.atkItem = c.held;
        in.atk.ability = u16(c.ability);
        const ExactResult x = exact(in);
        const std::vector<int> rolls = rollList(x);
        ASSERT_EQ(rolls.size(), 16u) << c.what;
        EXPECT_EQ(rolls.front(), c.low) << c.what;
        EXPECT_EQ(rolls.back(), c.high) << c.what;
        EXPECT_EQ(x.summary.calcType, u16(c.type)) << c.what;
        EXPECT_EQ(x.shownPower, c.power) << c.what;
    }

    ItemData unknown = item(u"硬石头");
    unknown.flingPower.reset();
    struct Refusal {
        const char16_t* move;
        ItemData held;
        const char16_t* remark;
        const char16_t* ability = u"迟钝";
    };
    const Refusal refusals[] = {
        {u"投掷", item(u"无"), u"「投掷」需要攻方携带道具，请选择攻方道具。"},
        {u"投掷", {}, u"「投掷」需要攻方携带道具，请选择攻方道具。"},
        {u"投掷", unknown, u"「投掷」投出「硬石头」的威力本计算器没有数据，请用手动输入技能威力计算。"},
        {u"自然之恩", item(u"无"), u"「自然之恩」需要攻方携带树果，请选择攻方道具。"},
        {u"自然之恩", item(u"讲究头带"), u"「自然之恩」需要攻方携带树果，请选择攻方道具。"},
    };
    for (const Refusal& r : refusals) {
        DamageInput in = plainInput();
        in.move = move(r.move);
        in.exact.atkItem = r.held;
        in.atk.ability = u16(r.ability);
        MoveState state = in.move;
        IgnoreBounds bounds;
        const ExactOutcome out = computeExactDamage(in, state, bounds, *chart);
        EXPECT_FALSE(out.result);
        EXPECT_EQ(out.remark, u16(r.remark));
    }
}

// The resist berry is eaten by the first hit it halves: the rolls line shows
// that hit, later hits and uses are dealt in full.
TEST_F(ExactItems, TheBerryHalvesTheFirstHitOnly) {
    DamageInput in = plainInput();
    moveOf(u"空手劈", u"格斗")(in);
    in.def.type1 = u16(u"普通");
    in.exact.defItem = item(u"莲蒲果");
    // Halved, the rolls R are 115 116 118 119 121 122 123 125 126 127 129 130
    // 131 133 134 136; in full 2R. Against 400 HP one use cannot knock out;
    // two can when R(first) + 2R(second) >= 400: second 272 with first 129
    // or more (6), 268 with 133 or more (3), 266 with 134 or more (2): 11 of
    // 256 = 4.3%. (Halving both uses would leave two uses at most 272.)
    in.defFinalBox[0] = in.def.final[0] = 400;
    ExactResult x = exact(in);
    EXPECT_EQ(rollList(x), (std::vector<int>{115, 116, 118, 119, 121, 122, 123, 125, 126, 127, 129, 130, 131, 133, 134,
                                             136}));
    EXPECT_EQ(exactKnockOutText(x), u16(u"乱数2发（4.3%，含莲蒲果）"));

    // Two hits a use: 115～136 then 230～272. 408 HP fall to 136 + 272 only:
    // the next highest are 134 + 272 and 136 + 268. 1 of 256 = 0.4%.
    in.move.moveMinHits = in.move.moveMaxHits = 2;
    in.defFinalBox[0] = in.def.final[0] = 408;
    x = exact(in);
    EXPECT_EQ(damageRangeText(x.summary), QStringLiteral("345～408"));
    EXPECT_EQ(exactKnockOutText(x), u16(u"乱数1发（0.4%，含莲蒲果）"));

    // A neutral hit leaves the berry alone, and the line does not name it.
    in.def.type1 = u16(u"水");
    EXPECT_EQ(exactKnockOutText(exact(in)), u16(u"确定2发"));

    // Fixed damage passes 灯浆果 by: 音爆 takes its 20 from 300 HP.
    in = plainInput();
    in.move = move(u"音爆");
    in.exact.defItem = item(u"灯浆果");
    x = exact(in);
    EXPECT_EQ(rollList(x).front(), 20);
    EXPECT_EQ(exactKnockOutText(x), u16(u"10发以上"));
}

// 气势披带 against the plain matchup's 115～136 at 100 HP.
TEST_F(ExactItems, FocusSash) {
    struct Case {
        const char* what;
        Set set;
        const char16_t* knockOut;
        bool oneUse;  // whether one use can knock out
    };
    const Case cases[] = {
        {"at full HP it leaves 1 HP", [](DamageInput&) {}, u"确定2发（含气势披带）", false},
        {"below full HP it does nothing", [](DamageInput& in) { in.defFinalBox[0] = 99; }, u"确定1发", true},
        {"a second hit of the same use knocks out",
         [](DamageInput& in) { in.move.moveMinHits = in.move.moveMaxHits = 2; }, u"确定1发（含气势披带）", true},
        {"entry damage switches it off", [](DamageInput& in) { in.exact.chkStealthRock = true; },
         u"确定1发（含隐形岩）", false},
        {"it stops a one-hit knock-out move", [](DamageInput& in) { in.move = move(u"角钻"); },
         u"确定2发（含气势披带）", false},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        in.defFinalBox[0] = in.def.final[0] = 100;
        in.exact.defItem = item(u"气势披带");
        c.set(in);
        const ExactResult x = exact(in);
        EXPECT_EQ(exactKnockOutText(x), u16(c.knockOut)) << c.what;
        EXPECT_EQ(x.oneUse.none(), !c.oneUse) << c.what;
    }
}

// What acts on the defender's HP besides the hits, each a share of the
// maximum HP (300 unless said) floored and at least 1, with its immunities.
TEST_F(ExactItems, BetweenUsesShares) {
    using Changes = std::vector<std::pair<double, const char16_t*>>;
    const auto defTypes = [](const char16_t* t1, const char16_t* t2) {
        return [=](DamageInput& in) { in.def.type1 = u16(t1), in.def.type2 = u16(t2); };
    };
    const auto ability = [](const char16_t* a) { return [a](DamageInput& in) { in.def.ability = u16(a); }; };
    const auto held = [](const char16_t* name) { return [name](DamageInput& in) { in.exact.defItem = item(name); }; };
    const Set rocks = [](DamageInput& in) { in.exact.chkStealthRock = true; };
    const auto spikes = [](int layers) { return [layers](DamageInput& in) { in.exact.cboSpikes = layers; }; };
    const auto weather = [](Weather w) { return [w](DamageInput& in) { in.weather = w; }; };
    const Set poisoned = [](DamageInput& in) { in.optDefStatus1 = false, in.exact.optDefStatus2 = true; };
    const Set burned = [](DamageInput& in) { in.optDefStatus1 = false, in.exact.optDefStatus3 = true; };
    const auto maxHp = [](int hp) { return [hp](DamageInput& in) { in.defFinalBox[0] = in.def.final[0] = hp; }; };
    const Set sand = weather(Weather::Sandstorm);
    const Set hail = weather(Weather::Hail);
    struct Case {
        const char* what;
        std::vector<Set> set;
        Changes onEntry, endOfTurn;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}},
        {"隐形岩 x1: 300 / 8", {rocks}, {{-37, u"隐形岩"}}, {}},
        {"隐形岩 x4 (火焰+飞行)", {rocks, defTypes(u"火焰", u"飞行")}, {{-150, u"隐形岩"}}, {}},
        {"隐形岩 x0.25 (格斗+地面): 9.375", {rocks, defTypes(u"格斗", u"地面")}, {{-9, u"隐形岩"}}, {}},
        {"隐形岩 at least 1", {rocks, defTypes(u"格斗", u"地面"), maxHp(7)}, {{-1, u"隐形岩"}}, {}},
        {"撒菱 1 layer: 1/8", {spikes(1)}, {{-37, u"撒菱"}}, {}},
        {"撒菱 2 layers: 1/6", {spikes(2)}, {{-50, u"撒菱"}}, {}},
        {"撒菱 3 layers: 1/4", {spikes(3)}, {{-75, u"撒菱"}}, {}},
        {"隐形岩 before 撒菱", {spikes(1), rocks}, {{-37, u"隐形岩"}, {-37, u"撒菱"}}, {}},
        {"撒菱 not on 飞行", {spikes(3), defTypes(u"水", u"飞行")}, {}, {}},
        {"撒菱 not on 浮游", {spikes(3), ability(u"浮游")}, {}, {}},
        // Only the type and the ability keep 撒菱 off, not the field.
        {"撒菱 under 电磁浮游", {spikes(3), [](DamageInput& in) { in.chkDefStatus10 = true; }}, {{-75, u"撒菱"}}, {}},
        {"撒菱 not on 飞行 under 重力",
         {spikes(1), defTypes(u"飞行", u"无"), [](DamageInput& in) { in.chkDefStatus7 = true; }}, {}, {}},
        {"破格 does not matter to 浮游",
         {spikes(1), ability(u"浮游"), [](DamageInput& in) { in.atk.ability = u16(u"破格"); }}, {}, {}},
        {"沙暴: 300 / 16 = 18.75", {sand}, {}, {{-18, u"沙暴"}}},
        {"沙暴 not on 岩石", {sand, defTypes(u"岩石", u"无")}, {}, {}},
        {"沙暴 not on 地面", {sand, defTypes(u"水", u"地面")}, {}, {}},
        {"沙暴 not on 钢", {sand, defTypes(u"钢", u"无")}, {}, {}},
        {"沙暴 not on 沙隐术", {sand, ability(u"沙隐术")}, {}, {}},
        {"the attacker's 无关天气", {sand, [](DamageInput& in) { in.atk.ability = u16(u"无关天气"); }}, {}, {}},
        {"the defender's 气闸", {sand, ability(u"气闸")}, {}, {}},
        {"冰雹", {hail}, {}, {{-18, u"冰雹"}}},
        {"冰雹 not on 冰", {hail, defTypes(u"冰", u"无")}, {}, {}},
        {"冰雹 not on 雪遁", {hail, ability(u"雪遁")}, {}, {}},
        // No other ability adds or keeps off anything between uses.
        {"冰雹 on 冰冻之躯", {hail, ability(u"冰冻之躯")}, {}, {{-18, u"冰雹"}}},
        {"nothing for 雨盘 in rain", {weather(Weather::Rainy), ability(u"雨盘")}, {}, {}},
        {"nothing for 干燥皮肤 in rain", {weather(Weather::Rainy), ability(u"干燥皮肤")}, {}, {}},
        {"nothing for 干燥皮肤 in sun", {weather(Weather::Sunny), ability(u"干燥皮肤")}, {}, {}},
        {"nothing for 太阳能 in sun", {weather(Weather::Sunny), ability(u"太阳能")}, {}, {}},
        {"吃剩的东西: 300 / 16", {held(u"吃剩的东西")}, {}, {{18, u"吃剩的东西"}}},
        {"黑色污泥 recovers a 毒 type", {held(u"黑色污泥"), defTypes(u"毒", u"无")}, {}, {{18, u"黑色污泥"}}},
        {"黑色污泥 hurts the others: 1/8", {held(u"黑色污泥")}, {}, {{-37, u"黑色污泥"}}},
        {"中毒: 1/8", {poisoned}, {}, {{-37, u"中毒"}}},
        {"毒疗 takes no poison damage (and recovers nothing)", {poisoned, ability(u"毒疗")}, {}, {}},
        {"烧伤: 1/8", {burned}, {}, {{-37, u"烧伤"}}},
        {"耐热 takes the whole burn", {burned, ability(u"耐热")}, {}, {{-37, u"烧伤"}}},
        {"湿润之躯 burned in rain", {burned, weather(Weather::Rainy), ability(u"湿润之躯")}, {}, {{-37, u"烧伤"}}},
        {"the order: weather, item, status", {poisoned, held(u"吃剩的东西"), sand}, {},
         {{-18, u"沙暴"}, {18, u"吃剩的东西"}, {-37, u"中毒"}}},
        {"魔法防守 takes all of it", {rocks, spikes(1), sand, poisoned, held(u"吃剩的东西"), ability(u"魔法防守")},
         {{-37, u"隐形岩"}, {-37, u"撒菱"}}, {{-18, u"沙暴"}, {18, u"吃剩的东西"}, {-37, u"中毒"}}},
        {"魔法防守 and 黑色污泥", {held(u"黑色污泥"), ability(u"魔法防守")}, {}, {{-37, u"黑色污泥"}}},
        {"each at least 1 (15 HP)", {maxHp(15), sand, held(u"吃剩的东西")}, {}, {{-1, u"沙暴"}, {1, u"吃剩的东西"}}},
    };
    const auto asList = [](const std::vector<HpChange>& changes) {
        std::vector<std::pair<double, QString>> list;
        for (const HpChange& c : changes)
            list.emplace_back(c.change, c.name);
        return list;
    };
    const auto expected = [](const Changes& changes) {
        std::vector<std::pair<double, QString>> list;
        for (const auto& [change, name] : changes)
            list.emplace_back(change, u16(name));
        return list;
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        for (const Set& set : c.set)
            set(in);
        const BetweenUses between = exact(in).between;
        EXPECT_EQ(asList(between.onEntry), expected(c.onEntry)) << c.what;
        EXPECT_EQ(asList(between.endOfTurn), expected(c.endOfTurn)) << c.what;
        EXPECT_EQ(between.maxHp, in.def.final[0]) << c.what;
    }
    DamageInput in = plainInput();
    in.exact.defItem = item(u"气势披带");
    EXPECT_EQ(exact(in).between.focusSash, u16(u"气势披带"));
}

// The knock-out line with what acts between uses, against the plain
// matchup's rolls R = 115 116 118 119 121 122 123 125 126 127 129 130 131 133
// 134 136.
TEST_F(ExactItems, TheKnockOutLineCountsWhatActsBetweenUses) {
    struct Case {
        const char* what;
        Set set;
        const char16_t* knockOut;
    };
    const Case cases[] = {
        {"plain: two uses at most 272 < 287", [](DamageInput&) {}, u"确定3发"},
        // 287 HP: 隐形岩 floor(287 / 8) = 35 leaves 252; one use cannot knock
        // out; 吃剩的东西 floor(287 / 16) = 17 after it: two uses knock out
        // when R1 + R2 >= 252 + 17 = 269: 136 + 136, 136 + 134 and 136 + 133
        // either way round, 5 of 256 = 2.0%.
        {"隐形岩 and 吃剩的东西",
         [](DamageInput& in) { in.exact.chkStealthRock = true, in.exact.defItem = item(u"吃剩的东西"); },
         u"乱数2发（2.0%，含隐形岩、吃剩的东西）"},
        {"撒菱: 287 - 71 = 216 <= 2 x 115", [](DamageInput& in) { in.exact.cboSpikes = 3; }, u"确定2发（含撒菱）"},
        // 130 of 287: R >= 130 (5 of 16) knocks out; the rest leave 1..15,
        // which the chip of floor(287 / 16) = 17 takes.
        {"the chip after the use", [](DamageInput& in) { in.defFinalBox[0] = 130, in.weather = Weather::Sandstorm; },
         u"确定1发（含沙暴）"},
        {"the same without the chip", [](DamageInput& in) { in.defFinalBox[0] = 130; }, u"乱数1发（31.3%）"},
        {"a chip the defender is immune to is not named",
         [](DamageInput& in) { in.defFinalBox[0] = 130, in.weather = Weather::Sandstorm, in.def.type2 = u16(u"地面"); },
         u"乱数1发（31.3%）"},
        {"entry damage alone (1 HP)",
         [](DamageInput& in) { in.defFinalBox[0] = in.def.final[0] = 1, in.exact.chkStealthRock = true; },
         u"确定1发（含隐形岩）"},
        {"no damage stays no damage",
         [](DamageInput& in) { in.def.type1 = u16(u"幽灵"), in.exact.chkStealthRock = true; }, u"无效"},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        in.defFinalBox[0] = in.def.final[0] = 287;
        c.set(in);
        const ExactResult x = exact(in);
        EXPECT_EQ(exactKnockOutText(x), u16(c.knockOut)) << c.what;
        EXPECT_EQ(formatExactReport(in, x).split(QStringLiteral("\r\n")).last(),
                  QStringLiteral("击倒：") + exactKnockOutText(x))
            << c.what;
    }
}

// The 岩石 row is read only when 隐形岩 needs it, and its absence refuses
// the calculation as a missing row of the move's type does.
TEST_F(ExactItems, StealthRockNeedsTheChartsRockRow) {
    MemoryTypeChart onlyNormal;
    ChartRow ones;
    ones.fill(1.0);
    onlyNormal.setRow(u16(u"普通"), ones);
    DamageInput in = plainInput();
    MoveState state = in.move;
    IgnoreBounds bounds;
    EXPECT_TRUE(computeExactDamage(in, state, bounds, onlyNormal).result);
    in.exact.chkStealthRock = true;
    const ExactOutcome out = computeExactDamage(in, state, bounds, onlyNormal);
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.remark, missingChartRemark(u16(u"岩石")));
}

}  // namespace
