// The game's own computation: worked matchups against the game database, the
// rules at their edges, variable power, hits, fixed damage, the hit chance,
// refusals and the move state it shares with the original formula.
#include "damage/exact.h"
#include "damage/exactreport.h"
#include "damage/report.h"
#include "exact_fixture.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace ts;
using namespace ts::test;

namespace {

// The tables keep their Chinese text as char16_t literals and convert it here at the point of use.
// No length is passed, so the text must end in a null character, as a u"" literal does.
QString u16(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Known results of the game (individual values 31; stats are final stats).
TEST_F(GameData, WorkedMatchups) {
    // The rolls are the sixteen damages for the random factors 85 to 100, lowest first, and they
    // are compared as a whole list. That way a wrong rounding step shows up even where both ends
    // happen to agree.
    struct Example {
        const char* label;
        DamageInput in;
        std::vector<int> rolls;
        const char16_t* knockOut;
    };
    // The order matters: the check after the loop picks the five-hit example F as examples[5]. Add
    // new examples after it, or change that index as well.
    std::vector<Example> examples;
    {
        DamageInput in = matchup(u"烈咬陆鲨", 37, u"沙隐术", u"幸福蛋", 61, u"自然回复", u"龙爪");
        // The stat boxes are indexed 0 HP, 1 attack, 2 defence, 3 special attack, 4 special
        // defence, 5 speed. A physical move reads 1 against 2, a special one 3 against 4, so each
        // example sets just the pair its move uses.
        in.atkFinalBox[1] = 112;
        setHp(in, false, 401, 401);
        in.defFinalBox[2] = 36;
        // The level term is floor(2 x 37 / 5) + 2 = 16. Then 16 x 80 x 112 / 50 = 2867, / 36 = 79,
        // + 2 = 81. At roll 85 that is 68, x 1.5 for the same type = 102; at roll 100 it is 121.
        // Three hits reach at most 363 of the 401 HP, four at least 408.
        examples.push_back({"A", in, {102, 103, 105, 106, 108, 108, 109, 111, 112, 114, 114, 115, 117, 118, 120, 121},
                            u"确定4发"});
    }
    {
        DamageInput in = matchup(u"巨钳螳螂", 50, u"技师", u"耿鬼", 50, u"浮游", u"子弹拳");
        in.atkFinalBox[1] = 200;
        setHp(in, false, 136, 136);
        in.defFinalBox[2] = 80;
        // 技师 brings the power to 60: 22 x 60 x 200 / 50 = 5280, / 80 = 66, + 2 = 68, x 1.5 = 102
        // at the top roll. At roll 85, 57.8 is cut to 57 before the x 1.5, which gives 85.
        // Multiplying first and applying the roll last would give 86.
        examples.push_back({"B", in, {85, 87, 88, 88, 90, 91, 91, 93, 94, 94, 96, 97, 97, 99, 100, 102}, u"确定2发"});
    }
    DamageInput tyranitarSide = matchup(u"怪力", 100, u"上进", u"班基拉斯", 100, u"扬沙", u"爆裂拳");
    setHp(tyranitarSide, false, 404, 404);
    tyranitarSide.defFinalBox[2] = 257;
    {
        DamageInput in = tyranitarSide;
        in.atkFinalBox[1] = 394;
        // optAtkStatus3 is the burn. With 上进 it raises the attack from 394 to 591 and does not
        // halve the damage: 42 x 100 x 591 / 50 = 49644, / 257 = 193, + 2 = 195, x 1.5 = 292, x 4
        // = 1168. The sandstorm leaves the 257 alone because it raises special defence, not
        // defence.
        in.optAtkStatus1 = false;
        in.optAtkStatus3 = true;
        in.weather = Weather::Sandstorm;
        examples.push_back({"C", in,
                            {988, 1000, 1012, 1024, 1036, 1048, 1060, 1072, 1084, 1096, 1108, 1120, 1132, 1144, 1156,
                             1168},
                            u"确定1发"});
    }
    {
        DamageInput in = matchup(u"多边兽乙型", 100, u"适应力", u"超甲狂犀", 100, u"坚硬岩石", u"三重攻击");
        in.atkFinalBox[3] = 405;
        // Stage +1 makes 405 into 607, and the sandstorm makes the 岩石 defender's 147 into 220. So
        // 42 x 80 x 607 / 50 = 40790, / 220 = 185, + 2 = 187. 适应力 doubles it and the type rate
        // halves it again. 坚硬岩石 has no effect here, as the hit is not super-effective.
        in.exact.spAtkStage = 1;
        setHp(in, false, 434, 434);
        in.defFinalBox[4] = 147;
        in.weather = Weather::Sandstorm;
        examples.push_back({"D", in, {158, 160, 162, 164, 166, 168, 170, 172, 173, 175, 177, 179, 181, 183, 185, 187},
                            u"确定3发"});
    }
    {
        DamageInput in = matchup(u"刺龙王", 50, u"狙击手", u"水君", 50, u"压迫感", u"冲浪");
        in.atkFinalBox[3] = 161;
        setHp(in, false, 207, 207);
        in.defFinalBox[4] = 135;
        // The critical hit ignores this raise, so the divisor stays 135: 22 x 95 x 161 / 50 =
        // 6729, / 135 = 49, x 1.5 for the rain = 73, + 2 = 75. 狙击手 makes it x 3 = 225, then x 1.5
        // = 337 and x 0.5 = 168.
        in.exact.spDefStage = 2;
        in.weather = Weather::Rainy;
        in.exact.chkCrit = true;
        examples.push_back({"E", in, {143, 144, 146, 148, 150, 151, 153, 155, 156, 158, 159, 162, 163, 165, 166, 168},
                            u"确定2发"});
    }
    {
        DamageInput in = matchup(u"刺甲贝", 100, u"连续攻击", u"暴飞龙", 100, u"威吓", u"冰锥");
        in.atkFinalBox[1] = 317;
        setHp(in, false, 332, 332);
        in.defFinalBox[2] = 196;
        // The wall halves before the + 2: 13 becomes 6, + 2 = 8. With a base of 8 the sixteen
        // rolls give just 6, 7 or 8, hence three times 36, twelve times 40 and once 48. These are
        // damages per hit; 连续攻击 makes five hits, so two uses deal at least 360 against 332 HP.
        in.exact.chkReflect = true;
        examples.push_back({"F", in, {36, 36, 36, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 48}, u"确定2发"});
    }
    {
        DamageInput in = matchup(u"席多蓝恩", 72, u"引火", u"卡比兽", 88, u"厚脂肪", u"大字爆炎");
        in.atkFinalBox[3] = 275;
        setHp(in, false, 433, 433);
        in.defFinalBox[4] = 225;
        // 引火 on the attacker adds nothing by itself. 厚脂肪 halves the power to 60: 30 x 60 x 275 /
        // 50 = 9900, / 225 = 44, and the sun makes that 66, + 2 = 68. Five hits at the lowest roll
        // make 425, just short of 433, so the knock-out is likely but not certain.
        in.weather = Weather::Sunny;
        examples.push_back({"G", in, {85, 87, 88, 88, 90, 91, 91, 93, 94, 94, 96, 97, 97, 99, 100, 102},
                            u"乱数5发（99.9%）"});
    }
    {
        DamageInput in = matchup(u"烈焰猴", 100, u"烈火", u"盔甲鸟", 100, u"锐利目光", u"炽焰推进");
        setHp(in, true, 80, 293);
        in.atkFinalBox[1] = 307;
        setHp(in, false, 334, 334);
        in.defFinalBox[2] = 416;
        // 80 of 293 HP is below a third, so 烈火 applies. The top roll, 338, is the one roll that
        // reaches 334 HP; the next is 332. One roll in sixteen is 6.25%, shown as 6.3%.
        examples.push_back({"H", in, {288, 290, 294, 296, 300, 302, 306, 308, 314, 318, 320, 324, 326, 330, 332, 338},
                            u"乱数1发（6.3%）"});
    }
    {
        // The copy is taken from the shared defender, not from example C, so C's burn and
        // sandstorm do not carry over. Only the attacker, its ability, the move and the attack
        // change.
        DamageInput in = tyranitarSide;
        place(in.atk, creature(u"快拳郎"), 100, u"铁拳");
        in.move = move(u"音速拳");
        in.atkFinalBox[1] = 339;
        // 铁拳 raises the power from 40 to 48: 42 x 48 x 339 / 50 = 13668, / 257 = 53, + 2 = 55, x
        // 1.5 = 82, x 4 = 328.
        examples.push_back({"I", in, {276, 280, 280, 288, 288, 292, 300, 300, 304, 304, 312, 312, 316, 316, 324, 328},
                            u"确定2发"});
        // The list already holds its own copy of the input, so it can be changed and used again.
        // At the plain power of 40 the base is 46 instead of 55, and the top roll drops from 328
        // to 276.
        in.atk.ability = u16(u"锐利目光");
        examples.push_back({"I, 锐利目光", in,
                            {232, 232, 240, 240, 240, 244, 244, 252, 252, 256, 256, 264, 264, 268, 268, 276},
                            u"确定2发"});
    }

    for (const Example& e : examples) {
        SCOPED_TRACE(e.label);
        const ExactResult x = exact(e.in);
        EXPECT_EQ(rollList(x), e.rolls);
        EXPECT_EQ(exactKnockOutText(x), u16(e.knockOut));
        // For a move of several hits the rolls are per hit while the summary holds the totals of a
        // whole use, so the two can be compared only when perHit() is false.
        if (!x.perHit()) {
            EXPECT_EQ(x.summary.damageMin, e.rolls.front());
            EXPECT_EQ(x.summary.damageMax, e.rolls.back());
        }
    }
    // Five hits each way: the range is the totals.
    EXPECT_EQ(damageRangeText(exact(examples[5].in).summary), QStringLiteral("180～240"));
}

// The plain matchup of the damage tests (attack 200 against defence 100, power
// 80, level 100: base damage 134, rolls 115 to 136), against the real chart.
class Rules : public GameData {};

// Each row changes one fresh plain input and checks the lowest and highest roll. The numbers are
// chosen so that a rule applied at the wrong step, or rounded at the wrong time, gives a different
// result in at least one of the two.
TEST_F(Rules, AtTheirEdges) {
    struct Case {
        const char* rule;
        // A std::function, not a plain function pointer, because some rows capture the helpers
        // physical and special by reference.
        std::function<void(DamageInput&)> set;
        int low, high;  // the rolls 85 and 100
    };
    // Sets name and type but not the category, which stays as plainInput() gave it. The special
    // variant has to set the category itself, or the move would go on using attack against
    // defence.
    const auto physical = [](DamageInput& in, const char16_t* name, const char16_t* type) {
        in.move.moveName = u16(name);
        in.move.moveType = u16(type);
    };
    const auto special = [](DamageInput& in, const char16_t* name, const char16_t* type) {
        in.move.moveName = u16(name);
        in.move.moveType = u16(type);
        in.move.moveCategory = QStringLiteral("特殊");
    };
    // Stage +6 makes the attack 800: 42 x 80 x 800 / 50 = 53760, / 100 = 537, + 2 = 539. A
    // critical hit doubles before the roll: 136 x 2 = 272, x 0.85 = 231. 适应力 doubles after it: 115
    // x 2 = 230. The one point between 230 and 231 is what pins the order of these steps. 反射壁
    // halves 134 to 67 before the + 2, giving 69, not 68.
    const Case cases[] = {
        {"plain", [](DamageInput&) {}, 115, 136},
        {"技师 at power 60", [](DamageInput& in) { in.atk.ability = u16(u"技师"), in.move.movePower = 60; }, 130, 153},
        {"技师 not at 61", [](DamageInput& in) { in.atk.ability = u16(u"技师"), in.move.movePower = 61; }, 88, 104},
        {"烈火 at exactly a third of HP",
         [&](DamageInput& in) {
             // The maximum is 300, so 100 is exactly a third and still counts. The power goes from
             // 80 to 120: 42 x 120 x 200 / 50 = 20160, / 100 = 201, + 2 = 203. At roll 85 that is
             // 172, x 1.5 for the same type = 258.
             in.atk.ability = u16(u"烈火");
             physical(in, u"火焰拳", u"火焰");
             // 普通 takes 火焰 at the normal rate. The plain defender's own type would halve it and
             // hide the effect under test.
             in.def.type1 = u16(u"普通");
             in.atkFinalBox[0] = 100;
         },
         258, 304},
        {"烈火 not above a third",
         [&](DamageInput& in) {
             // One HP more and the raise is gone: what remains is 115 x 1.5 = 172 and 136 x 1.5 =
             // 204.
             in.atk.ability = u16(u"烈火");
             physical(in, u"火焰拳", u"火焰");
             in.def.type1 = u16(u"普通");
             in.atkFinalBox[0] = 101;
         },
         172, 204},
        {"attack +6", [](DamageInput& in) { in.exact.atkStage = 6; }, 458, 539},
        {"attack -6", [](DamageInput& in) { in.exact.atkStage = -6; }, 29, 35},
        {"单纯 doubles +3", [](DamageInput& in) { in.exact.atkStage = 3, in.atk.ability = u16(u"单纯"); }, 458, 539},
        {"单纯 stops at +6", [](DamageInput& in) { in.exact.atkStage = 4, in.atk.ability = u16(u"单纯"); }, 458, 539},
        {"defender's 单纯 doubles -1",
         [](DamageInput& in) { in.exact.defStage = -1, in.def.ability = u16(u"单纯"); }, 229, 270},
        {"critical hit ignores attack -2", [](DamageInput& in) { in.exact.atkStage = -2, in.exact.chkCrit = true; },
         231, 272},
        {"critical hit keeps attack +2", [](DamageInput& in) { in.exact.atkStage = 2, in.exact.chkCrit = true; }, 459,
         540},
        {"critical hit ignores defence +2", [](DamageInput& in) { in.exact.defStage = 2, in.exact.chkCrit = true; },
         231, 272},
        {"critical hit keeps defence -2", [](DamageInput& in) { in.exact.defStage = -2, in.exact.chkCrit = true; },
         459, 540},
        {"defender's 纯朴 ignores attack +6", [](DamageInput& in) { in.exact.atkStage = 6, in.def.ability = u16(u"纯朴"); },
         115, 136},
        {"attacker's 纯朴 ignores defence +6",
         [](DamageInput& in) { in.exact.defStage = 6, in.atk.ability = u16(u"纯朴"); }, 115, 136},
        {"反射壁 halves physical", [](DamageInput& in) { in.exact.chkReflect = true; }, 58, 69},
        {"critical hit passes 反射壁", [](DamageInput& in) { in.exact.chkReflect = in.exact.chkCrit = true; }, 231, 272},
        {"光墙 leaves physical", [](DamageInput& in) { in.exact.chkLightScreen = true; }, 115, 136},
        {"光墙 halves special",
         [&](DamageInput& in) { in.exact.chkLightScreen = true, special(in, u"三重攻击", u"普通"); }, 58, 69},
        {"劈瓦 breaks 反射壁", [&](DamageInput& in) { in.exact.chkReflect = true, physical(in, u"劈瓦", u"普通"); }, 115,
         136},
        {"狙击手 triples", [](DamageInput& in) { in.exact.chkCrit = true, in.atk.ability = u16(u"狙击手"); }, 346, 408},
        {"战斗盔甲 stops the critical hit",
         [](DamageInput& in) { in.exact.chkCrit = true, in.def.ability = u16(u"战斗盔甲"); }, 115, 136},
        {"破格 passes 硬壳盔甲",
         [](DamageInput& in) {
             in.exact.chkCrit = true, in.def.ability = u16(u"硬壳盔甲"), in.atk.ability = u16(u"破格");
         },
         231, 272},
        {"burn halves physical", [](DamageInput& in) { in.optAtkStatus1 = false, in.optAtkStatus3 = true; }, 58, 69},
        {"上进 when burned: no halving, attack x1.5",
         [](DamageInput& in) { in.optAtkStatus1 = false, in.optAtkStatus3 = true, in.atk.ability = u16(u"上进"); }, 172,
         203},
        {"大爆炸 halves the defence", [&](DamageInput& in) { physical(in, u"大爆炸", u"普通"); }, 229, 270},
        {"free multiplier after the +2", [](DamageInput& in) { in.atkAddRate = 1.3; }, 149, 176},
        {"same type, 适应力",
         [](DamageInput& in) { in.atk.type1 = u16(u"普通"), in.atk.ability = u16(u"适应力"); }, 230, 272},
        {"type order: 火焰 before 格斗 (x2 then x0.5)",
         [&](DamageInput& in) {
             // The defender lists 格斗 first, yet 火焰 must be applied first: 115 x 2 = 230, x 0.5 =
             // 115. In the order of the type slots it would be 57, then 114. At roll 100 both
             // orders give 136, so the low roll is the one that decides.
             physical(in, u"岩崩", u"岩石");
             in.def.type1 = u16(u"格斗"), in.def.type2 = u16(u"火焰");
         },
         115, 136},
        {"type order: 火焰 before 草 (x0.5 then x2)",
         [&](DamageInput& in) {
             physical(in, u"火焰拳", u"火焰");
             // Takes away the same-type bonus, which would otherwise multiply by 1.5 before the
             // type rates. Then 115 x 0.5 = 57, x 2 = 114; with 草 first it would be 115.
             in.atk.type1 = u16(u"水");
             in.def.type1 = u16(u"草"), in.def.type2 = u16(u"火焰");
         },
         114, 136},
        {"坚硬岩石 on a super-effective hit",
         [&](DamageInput& in) {
             // 115 x 2 = 230, x 0.75 = 172, and 136 x 2 = 272, x 0.75 = 204.
             physical(in, u"岩崩", u"岩石");
             in.def.type1 = u16(u"火焰"), in.def.ability = u16(u"坚硬岩石");
         },
         172, 204},
        {"有色眼镜 on a not very effective hit",
         [](DamageInput& in) { in.def.type1 = u16(u"岩石"), in.atk.ability = u16(u"有色眼镜"); }, 114, 136},
        {"预知未来 is typeless",
         [&](DamageInput& in) {
             special(in, u"预知未来", u"超能");
             // Both types would show if the move kept its own: 超能 on the attacker would add half,
             // 邪恶 on the defender would bring the damage to 0. The plain result shows that neither
             // is looked at.
             in.atk.type1 = u16(u"超能"), in.def.type1 = u16(u"邪恶");
         },
         115, 136},
        {"普通皮肤 makes the move 普通 (same type)",
         [&](DamageInput& in) {
             physical(in, u"火焰拳", u"火焰");
             // The ability must change the type before the same-type check. The attacker is no
             // longer 火焰, so 172 and 204 can only come from the move counting as 普通.
             in.atk.type1 = u16(u"普通"), in.atk.ability = u16(u"普通皮肤");
         },
         172, 204},
        {"气象球 in rain: 水, power 100",
         [&](DamageInput& in) {
             // The power doubles to 100 and the type becomes 水: 42 x 100 x 200 / 50 = 16800, / 100
             // = 168, x 1.5 for the rain = 252, + 2 = 254. The plain defender resists 水: 254
             // becomes 127, and 215 at roll 85 becomes 107.
             special(in, u"气象球", u"普通");
             in.move.movePower = 50, in.weather = Weather::Rainy;
         },
         107, 127},
        {"无关天气 switches the rain off",
         [&](DamageInput& in) {
             // The ability works although it is the defender's. The move keeps type 普通 and power
             // 50: 84 + 2 = 86, and 73 at roll 85.
             special(in, u"气象球", u"普通");
             in.move.movePower = 50, in.weather = Weather::Rainy, in.def.ability = u16(u"无关天气");
         },
         73, 86},
        {"sun on 火焰",
         [&](DamageInput& in) {
             // The sun multiplies before the + 2: 134 x 1.5 = 201, + 2 = 203, then the roll and
             // the same-type bonus as usual.
             physical(in, u"火焰拳", u"火焰");
             in.def.type1 = u16(u"普通"), in.weather = Weather::Sunny;
         },
         258, 304},
        {"sandstorm raises a 岩石 defender's special defence",
         [&](DamageInput& in) {
             // The special defence becomes 150: 13440 / 150 = 89, + 2 = 91. 岩石 also halves 普通, so
             // the rolls are 77 x 0.5 = 38 and 91 x 0.5 = 45.
             special(in, u"三重攻击", u"普通");
             in.def.type1 = u16(u"岩石"), in.weather = Weather::Sandstorm;
         },
         38, 45},
        {"日光束 in rain",
         [&](DamageInput& in) { special(in, u"日光束", u"草"), in.weather = Weather::Rainy; }, 116, 138},
        {"厚脂肪 halves the power",
         [&](DamageInput& in) {
             // At power 40 the base is 67 + 2 = 69. Halving the final damage instead would give 86
             // and 102, not 87 and 103.
             physical(in, u"火焰拳", u"火焰");
             in.def.type1 = u16(u"普通"), in.def.ability = u16(u"厚脂肪");
         },
         87, 103},
        {"干燥皮肤 raises the power",
         [&](DamageInput& in) {
             // The power goes from 100 to 125: 42 x 125 x 200 / 50 = 21000, / 100 = 210, + 2 =
             // 212, x 1.5 = 318.
             physical(in, u"火焰拳", u"火焰");
             in.move.movePower = 100, in.def.type1 = u16(u"普通"), in.def.ability = u16(u"干燥皮肤");
         },
         270, 318},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        c.set(in);
        const ExactResult x = exact(in);
        const std::vector<int> rolls = rollList(x);
        // An assertion rather than an expectation, because front() and back() of an empty list are
        // undefined. A failure here ends the test, and the rows after it do not run.
        ASSERT_EQ(rolls.size(), 16u) << c.rule;
        EXPECT_EQ(rolls.front(), c.low) << c.rule;
        EXPECT_EQ(rolls.back(), c.high) << c.rule;
    }
}

TEST_F(Rules, ArmourSaysWhichAbilityStoppedTheCriticalHit) {
    DamageInput in = plainInput();
    in.def.ability = u16(u"战斗盔甲");
    EXPECT_EQ(exact(in).critBlockedBy, QString());  // nothing to stop
    in.exact.chkCrit = true;
    EXPECT_EQ(exact(in).critBlockedBy, u16(u"战斗盔甲"));
    // 破格 lets the critical hit through the ability, so there is no longer a name to report, even
    // though the defender still has 战斗盔甲.
    in.atk.ability = u16(u"破格");
    EXPECT_EQ(exact(in).critBlockedBy, QString());
}

TEST_F(Rules, Immunities) {
    struct Case {
        const char* what;
        const char16_t *move, *moveType, *defType1, *defType2;
        std::function<void(DamageInput&)> set;
        // hits and typeRate are checked separately because an immunity can come from two places.
        // The type chart gives rate 0, while an ability or 电磁浮游 stops the damage and leaves the
        // rate at 1.
        bool hits;
        double typeRate;
    };
    const auto none = [](DamageInput&) {};
    // Returns a setter that keeps the pointer, not a copy of the text. That works because the
    // arguments are string literals, which live as long as the program.
    const auto defAbility = [](const char16_t* a) { return [a](DamageInput& in) { in.def.ability = u16(a); }; };
    // The flags on the defender are chkDefStatus7 for 重力, 8 for 识破, 9 for 奇迹之瞳 and 10 for 电磁浮游. 识破
    // lifts just the immunity of 幽灵: 格斗 against 幽灵 and 毒 still meets 毒 at 0.5. 属性之盾 stops the
    // neutral hit, but lets the super-effective and the typeless one through.
    const Case cases[] = {
        {"普通 against 幽灵", u"撞击", u"普通", u"幽灵", u"无", none, false, 0},
        {"气魄", u"撞击", u"普通", u"幽灵", u"无", [](DamageInput& in) { in.atk.ability = u16(u"气魄"); }, true, 1},
        {"识破", u"撞击", u"普通", u"幽灵", u"无", [](DamageInput& in) { in.chkDefStatus8 = true; }, true, 1},
        {"识破 leaves the other type", u"空手劈", u"格斗", u"幽灵", u"毒",
         [](DamageInput& in) { in.chkDefStatus8 = true; }, true, 0.5},
        {"超能 against 邪恶", u"念力", u"超能", u"邪恶", u"无", none, false, 0},
        {"奇迹之瞳", u"念力", u"超能", u"邪恶", u"无", [](DamageInput& in) { in.chkDefStatus9 = true; }, true, 1},
        {"地面 against 飞行", u"地震", u"地面", u"飞行", u"无", none, false, 0},
        {"重力 against 飞行", u"地震", u"地面", u"飞行", u"无", [](DamageInput& in) { in.chkDefStatus7 = true; }, true, 1},
        {"浮游", u"地震", u"地面", u"水", u"无", defAbility(u"浮游"), false, 1},
        {"重力 against 浮游", u"地震", u"地面", u"水", u"无",
         [](DamageInput& in) { in.def.ability = u16(u"浮游"), in.chkDefStatus7 = true; }, true, 1},
        {"破格 against 浮游", u"地震", u"地面", u"水", u"无",
         [](DamageInput& in) { in.def.ability = u16(u"浮游"), in.atk.ability = u16(u"破格"); }, true, 1},
        {"电磁浮游", u"地震", u"地面", u"水", u"无", [](DamageInput& in) { in.chkDefStatus10 = true; }, false, 1},
        {"重力 against 电磁浮游", u"地震", u"地面", u"水", u"无",
         [](DamageInput& in) { in.chkDefStatus10 = in.chkDefStatus7 = true; }, true, 1},
        {"蓄电", u"十万伏特", u"电", u"普通", u"无", defAbility(u"蓄电"), false, 1},
        {"电力引擎", u"十万伏特", u"电", u"普通", u"无", defAbility(u"电力引擎"), false, 1},
        {"蓄水", u"冲浪", u"水", u"普通", u"无", defAbility(u"蓄水"), false, 1},
        {"干燥皮肤", u"冲浪", u"水", u"普通", u"无", defAbility(u"干燥皮肤"), false, 1},
        {"引火", u"火焰拳", u"火焰", u"普通", u"无", defAbility(u"引火"), false, 1},
        {"属性之盾, neutral", u"撞击", u"普通", u"虫", u"无", defAbility(u"属性之盾"), false, 1},
        {"属性之盾, super-effective", u"火焰拳", u"火焰", u"虫", u"无", defAbility(u"属性之盾"), true, 2},
        {"属性之盾, typeless", u"预知未来", u"超能", u"虫", u"无", defAbility(u"属性之盾"), true, 1},
        {"普通皮肤 against 幽灵", u"火焰拳", u"火焰", u"幽灵", u"无",
         [](DamageInput& in) { in.atk.ability = u16(u"普通皮肤"); }, false, 0},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        in.move.moveName = u16(c.move);
        in.move.moveType = u16(c.moveType);
        in.def.type1 = u16(c.defType1);
        // Both types are overwritten, with 无 standing for no second type, so nothing of the plain
        // defender's typing affects the rate.
        in.def.type2 = u16(c.defType2);
        c.set(in);
        const ExactResult x = exact(in);
        // rolls is optional and has to be present before it is dereferenced below. An immune
        // defender still has rolls; they are all zero.
        ASSERT_TRUE(x.rolls) << c.what;
        EXPECT_EQ(x.rolls->front() > 0, c.hits) << c.what;
        EXPECT_EQ(x.rolls->back() > 0, c.hits) << c.what;
        EXPECT_EQ(x.knockOut.kind == KnockOutKind::NoDamage, !c.hits) << c.what;
        EXPECT_EQ(x.summary.typeRate, c.typeRate) << c.what;
    }
}

// The power before abilities, as line 2 shows it.
TEST_F(Rules, VariablePower) {
    struct Case {
        const char* what;
        const char16_t* move;
        double listed;
        std::function<void(DamageInput&)> set;
        double power;
    };
    // Sets the current HP in the box and the maximum in final. With the maximum at 64 the rows hit
    // both sides of each step of 起死回生: 1, 2 to 5, 6 to 12, 13 to 21, 22 to 42, and 43 up.
    const auto atkHp = [](double hp) { return [hp](DamageInput& in) { in.atkFinalBox[0] = hp, in.atk.final[0] = 64; }; };
    const auto defHp = [](double hp) { return [hp](DamageInput& in) { in.defFinalBox[0] = hp; }; };
    const auto speeds = [](double atk, double def) {
        return [atk, def](DamageInput& in) { in.atkFinalBox[5] = atk, in.defFinalBox[5] = def; };
    };
    // 陀螺球 is 25 x defender's speed / attacker's speed, cut: 25 x 50 / 100 = 12. Paralysis quarters
    // the attacker's speed to 25, giving 50, and 慢启动 halves it, giving 25. The paralysed defender
    // of 以牙还牙 drops from 100 to 25, so an attacker at 30 is the faster one and the power is not
    // doubled. 捏碎 is 1 + 120 x HP / maximum: 121 when full, 1 at 1 HP.
    const Case cases[] = {
        // 64 x HP / maximum HP with a maximum of 64 is the HP itself.
        {"起死回生 p 1", u"起死回生", 9999, atkHp(1), 200},
        {"起死回生 p 2", u"起死回生", 9999, atkHp(2), 150},
        {"起死回生 p 5", u"起死回生", 9999, atkHp(5), 150},
        {"起死回生 p 6", u"起死回生", 9999, atkHp(6), 100},
        {"起死回生 p 12", u"起死回生", 9999, atkHp(12), 100},
        {"起死回生 p 13", u"起死回生", 9999, atkHp(13), 80},
        {"起死回生 p 21", u"起死回生", 9999, atkHp(21), 80},
        {"起死回生 p 22", u"起死回生", 9999, atkHp(22), 40},
        {"起死回生 p 42", u"起死回生", 9999, atkHp(42), 40},
        {"起死回生 p 43", u"起死回生", 9999, atkHp(43), 20},
        {"喷火 full", u"喷火", 9999, [](DamageInput&) {}, 150},
        {"喷火 half", u"喷火", 9999, [](DamageInput& in) { in.atkFinalBox[0] = 150; }, 75},
        {"喷火 at 1 HP", u"喷火", 9999, [](DamageInput& in) { in.atkFinalBox[0] = 1; }, 1},
        // The attacker's ignore box bounds its stats, not its HP.
        {"起死回生 p 1, attacker's ignore box", u"起死回生", 9999,
         [&](DamageInput& in) { atkHp(1)(in), in.chkIgnoreAtt = true; }, 200},
        {"喷火 half, attacker's ignore box", u"喷火", 9999,
         [](DamageInput& in) { in.atkFinalBox[0] = 150, in.chkIgnoreAtt = true; }, 75},
        {"潮水 at half", u"潮水", 65, defHp(150), 130},
        {"潮水 above half", u"潮水", 65, defHp(151), 65},
        {"潮水 by the remaining share", u"潮水", 65, [](DamageInput& in) { in.hpRate = 0.5; }, 130},
        {"捏碎 full", u"捏碎", 9999, [](DamageInput&) {}, 121},
        {"捏碎 at 1 HP", u"捏碎", 9999, defHp(1), 1},
        {"陀螺球", u"陀螺球", 9999, speeds(100, 50), 12},
        {"陀螺球 at most 150", u"陀螺球", 9999, speeds(10, 100), 150},
        {"陀螺球 paralysed attacker", u"陀螺球", 9999,
         [](DamageInput& in) { in.atkFinalBox[5] = 100, in.defFinalBox[5] = 50, in.optAtkStatus4 = true; }, 50},
        {"陀螺球 慢启动", u"陀螺球", 9999,
         [](DamageInput& in) { in.atkFinalBox[5] = 100, in.defFinalBox[5] = 50, in.atk.ability = u16(u"慢启动"); }, 25},
        {"以牙还牙 equal speeds", u"以牙还牙", 50, speeds(100, 100), 100},
        {"以牙还牙 faster", u"以牙还牙", 50, speeds(101, 100), 50},
        {"以牙还牙 against a paralysed defender", u"以牙还牙", 50,
         [](DamageInput& in) { in.atkFinalBox[5] = 30, in.defFinalBox[5] = 100, in.exact.optDefStatus4 = true; }, 50},
        {"清醒 against paralysis", u"清醒", 60, [](DamageInput& in) { in.exact.optDefStatus4 = true; }, 120},
        {"清醒 otherwise", u"清醒", 60, [](DamageInput&) {}, 60},
        {"空元气 poisoned", u"空元气", 70,
         [](DamageInput& in) { in.optAtkStatus1 = false, in.exact.optAtkStatus2 = true; }, 140},
        {"气象球 in hail", u"气象球", 50, [](DamageInput& in) { in.weather = Weather::Hail; }, 100},
        {"觉醒力量", u"觉醒力量", 9999, [](DamageInput&) {}, 70},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        in.move.moveName = u16(c.move);
        in.move.movePower = c.listed;
        // Runs after the name and the listed power are in place, so a row can overrule either of
        // them.
        c.set(in);
        EXPECT_EQ(exact(in).shownPower, c.power) << c.what;
    }
    DamageInput ball = plainInput();
    ball.move.moveName = u16(u"气象球");
    // The weather changes the move's type along with its power. shownPower does not reveal the
    // type, so it is checked on its own.
    ball.weather = Weather::Hail;
    EXPECT_EQ(exact(ball).summary.calcType, u16(u"冰"));
    ball.move.moveName = u16(u"觉醒力量");  // individual values all odd: 邪恶
    EXPECT_EQ(exact(ball).summary.calcType, u16(u"邪恶"));
}

// Repeated uses step the window's move state exactly as the original formula,
// so switching between the two never puts it out of step.
TEST_F(Rules, RepeatedUsesStepLikeTheOriginal) {
    struct Series {
        const char16_t* move;
        double listed;
        // The shown power of each use in turn. 冰球 doubles over five uses and starts again at the
        // sixth. 连续切 stops growing at 160 and starts again at the seventh.
        std::vector<double> powers;
    };
    const Series series[] = {
        {u"冰球", 30, {30, 60, 120, 240, 480, 30}},
        {u"连续切", 10, {10, 20, 40, 80, 160, 160, 10}},
    };
    for (const Series& s : series) {
        DamageInput in = plainInput();
        in.move.moveName = u16(s.move);
        in.move.movePower = s.listed;
        in.move.moveAccuracy = 90;
        // Carries the move from one use to the next; computeExactDamage updates it in place.
        MoveState state = in.move;
        IgnoreBounds bounds;
        for (std::size_t k = 0; k < s.powers.size(); ++k) {
            // The state has to go back into the input before each use, or every pass would compute
            // the first use again. The original formula gets its own copy, so both start from the
            // same state and neither sees the other's step.
            in.move = state;
            MoveState viaOriginal = state;
            const DamageOutcome o = computeDamage(in, viaOriginal, bounds, *chart);
            const ExactOutcome x = computeExactDamage(in, state, bounds, *chart);
            ASSERT_TRUE(o.result && x.result);
            EXPECT_EQ(x.result->shownPower, s.powers[k]) << k;
            EXPECT_EQ(x.result->summary.calcAccuracy, o.result->calcAccuracy) << k;
            EXPECT_EQ(state.movePower, viaOriginal.movePower) << k;
            EXPECT_EQ(state.moveCounter, viaOriginal.moveCounter) << k;
        }
    }
}

TEST_F(Rules, HitsOfOneUse) {
    // 2-5 hits: 3/8, 3/8, 1/8, 1/8. 273 HP: two hits (at most 272) never
    // knock out, three (at least 345) always.
    DamageInput in = plainInput();
    in.move.moveName = u16(u"冰锥");
    in.move.moveMinHits = 2;
    in.move.moveMaxHits = 5;
    in.defFinalBox[0] = in.def.final[0] = 273;
    ExactResult x = exact(in);
    EXPECT_EQ(x.minHits, 2);
    EXPECT_EQ(x.maxHits, 5);
    // Two hits at the lowest roll, 2 x 115, up to five at the highest, 5 x 136.
    EXPECT_EQ(damageRangeText(x.summary), QStringLiteral("230～680"));
    EXPECT_EQ(exactKnockOutText(x), u16(u"乱数1发（62.5%）"));
    // The chance is held in percent, not as a fraction: 3/8 + 1/8 + 1/8 = 5/8 for three hits or
    // more.
    EXPECT_EQ(x.summary.koChance, 62.5);

    // 连续攻击: always five. 紧张 is the original's rule only, and the least
    // count the original raised to 5 for it still counts as 2-5.
    in.atk.ability = u16(u"连续攻击");
    EXPECT_EQ(exact(in).minHits, 5);
    in.atk.ability = u16(u"紧张");
    in.move.moveMinHits = 5;
    EXPECT_EQ(exact(in).minHits, 2);

    // 三连踢: powers 10, 20, 30, each hit rolled; no rolls line.
    in = plainInput();
    in.move.moveName = u16(u"三连踢");
    in.move.movePower = 10;
    in.move.moveMinHits = 1;
    in.move.moveMaxHits = 3;
    x = exact(in);
    EXPECT_FALSE(x.rolls);
    // The three powers give bases of 18, 35 and 52, each with its own + 2 and its own cut after
    // the roll: 15 + 29 + 44 = 88 up to 18 + 35 + 52 = 105. One hit at power 60 would give 130 to
    // 153 with 技师's raise, or 87 to 102 without it.
    EXPECT_EQ(damageRangeText(x.summary), QStringLiteral("88～105"));
    in.atk.ability = u16(u"技师");  // 15, 30, 45
    // 技师 is applied to each hit, not to the sum: 22 + 44 + 65 = 131 and 27 + 52 + 77 = 156.
    EXPECT_EQ(damageRangeText(exact(in).summary), QStringLiteral("131～156"));

    // 震级变化: the seven magnitudes weighted; only magnitude 4 (5%) leaves 19 HP.
    in = plainInput();
    in.move.moveName = u16(u"震级变化");
    in.move.moveType = u16(u"地面");
    in.move.movePower = 9999;
    // The weakest magnitude has power 10 and deals 15 to 18, one short of 19 at best. The next, at
    // power 30, deals at least 44, so the chance is exactly 100% less the 5%.
    in.defFinalBox[0] = 19;
    x = exact(in);
    EXPECT_FALSE(x.rolls);
    EXPECT_EQ(x.shownPower, 9999);
    EXPECT_EQ(damageRangeText(x.summary), QStringLiteral("15～254"));
    EXPECT_EQ(exactKnockOutText(x), u16(u"乱数1发（95.0%）"));
}

TEST_F(Rules, DamageNotFromPower) {
    struct Case {
        const char* what;
        const char16_t* move;
        std::function<void(DamageInput&)> set;
        const char16_t* range;
        // Whether the result has a list of rolls. It does where one use deals one fixed damage,
        // even 0, but not for the eleven damages of 幻象波浪 or for 角钻.
        bool rollsLine;
        const char16_t* knockOut;
    };
    const auto none = [](DamageInput&) {};
    // 幻象波浪 at level 100 deals 50 to 150 in steps of 10; four of the eleven, 120 to 150, reach 120
    // HP, hence 36.4%. 愤怒门牙 at 2 HP deals 1 and then the last 1, so two uses. 蛮干 takes 300 HP down
    // to the attacker's 100 and can go no lower by itself, so its count runs into 10发以上.
    const Case cases[] = {
        {"音爆", u"音爆", none, u"20～20", true, u"10发以上"},
        {"音爆 against 幽灵", u"音爆", [](DamageInput& in) { in.def.type1 = u16(u"幽灵"); }, u"0～0", true, u"无效"},
        {"音爆 against 属性之盾", u"音爆", [](DamageInput& in) { in.def.ability = u16(u"属性之盾"); }, u"0～0", true,
         u"无效"},
        {"黑夜魔影: the level, whatever the stats", u"黑夜魔影", [](DamageInput& in) { in.exact.chkCrit = true; },
         u"100～100", true, u"确定3发"},
        {"投掷地球 against 幽灵", u"投掷地球", [](DamageInput& in) { in.def.type1 = u16(u"幽灵"); }, u"0～0", true,
         u"无效"},
        {"幻象波浪: eleven damages", u"幻象波浪", [](DamageInput& in) { in.defFinalBox[0] = 120; }, u"50～150",
         false, u"乱数1发（36.4%）"},
        // The range floor(0.5)～floor(1.5); each of the eleven damages at least 1.
        {"幻象波浪 at Lv.1", u"幻象波浪", [](DamageInput& in) { in.atk.level = 1, in.defFinalBox[0] = 9; }, u"0～1",
         false, u"确定9发"},
        {"愤怒门牙 halves what remains", u"愤怒门牙", none, u"150～150", true, u"10发以上"},
        {"愤怒门牙 at 2 HP", u"愤怒门牙", [](DamageInput& in) { in.defFinalBox[0] = 2; }, u"1～1", true, u"确定2发"},
        {"蛮干 down to the attacker's HP", u"蛮干", [](DamageInput& in) { in.atkFinalBox[0] = 100; }, u"200～200",
         true, u"10发以上"},
        {"蛮干 at no more HP than the attacker", u"蛮干", none, u"0～0", true, u"无效"},
        {"角钻", u"角钻", none, u"300～300", false, u"确定1发"},
        {"角钻 against a higher level", u"角钻", [](DamageInput& in) { in.def.level = 101; }, u"0～0", false, u"无效"},
        {"角钻 against 幽灵", u"角钻", [](DamageInput& in) { in.def.type1 = u16(u"幽灵"); }, u"0～0", false, u"无效"},
        {"角钻 against 结实: no ability stops it", u"角钻", [](DamageInput& in) { in.def.ability = u16(u"结实"); },
         u"300～300", false, u"确定1发"},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        // The whole move comes from the game database here, with its type, category and hits, so
        // the rows need not give them.
        in.move = move(u16(c.move));
        c.set(in);
        const ExactResult x = exact(in);
        EXPECT_EQ(damageRangeText(x.summary), u16(c.range)) << c.what;
        EXPECT_EQ(x.rolls.has_value(), c.rollsLine) << c.what;
        EXPECT_EQ(exactKnockOutText(x), u16(c.knockOut)) << c.what;
        // These moves have no computed power, so the listed value must pass through unchanged.
        EXPECT_EQ(x.shownPower, 9999) << c.what;
    }
}

TEST_F(Rules, HitChance) {
    struct Case {
        const char* what;
        double accuracy;
        std::function<void(DamageInput&)> set;
        // The exact text, with its leading space and full-width percent sign. ∞ stands for a move
        // that cannot miss.
        const char16_t* shown;
    };
    // Stage -1 is x 3/4: 67.5 is cut to 67. Stage -6 is x 3/9: 30. Accuracy and evasion are joined
    // before the limit applies, so -6 and +6 together make -12 and count as -6. Accuracy +1 would
    // give 120 and is held at 100.
    const Case cases[] = {
        {"plain", 90, [](DamageInput&) {}, u" 90％"},
        {"accuracy -1", 90, [](DamageInput& in) { in.exact.accStage = -1; }, u" 67％"},
        {"evasion +6", 90, [](DamageInput& in) { in.exact.evaStage = 6; }, u" 30％"},
        {"the combined stage stops at -6", 90, [](DamageInput& in) { in.exact.evaStage = 6, in.exact.accStage = -6; },
         u" 30％"},
        {"accuracy +1 lands at most always", 90, [](DamageInput& in) { in.exact.accStage = 1; }, u" 100％"},
        {"复眼", 70, [](DamageInput& in) { in.atk.ability = u16(u"复眼"); }, u" 91％"},
        {"the defender's 沙隐术", 100,
         [](DamageInput& in) { in.def.ability = u16(u"沙隐术"), in.weather = Weather::Sandstorm; }, u" 80％"},
        {"the attacker's 沙隐术", 100,
         [](DamageInput& in) { in.atk.ability = u16(u"沙隐术"), in.weather = Weather::Sandstorm; }, u" 100％"},
        {"紧张 on physical", 100, [](DamageInput& in) { in.atk.ability = u16(u"紧张"); }, u" 80％"},
        {"无防守 on the defender", 50, [](DamageInput& in) { in.def.ability = u16(u"无防守"); }, u"∞"},
        {"paralysis", 100, [](DamageInput& in) { in.optAtkStatus1 = false, in.optAtkStatus4 = true; }, u" 75％"},
        {"轰天雷 in rain", 70,
         [](DamageInput& in) { in.move.moveName = u16(u"轰天雷"), in.weather = Weather::Rainy; }, u"∞"},
        {"轰天雷 in sun", 70,
         [](DamageInput& in) { in.move.moveName = u16(u"轰天雷"), in.weather = Weather::Sunny; }, u" 50％"},
        {"one-hit knock-out: 30 + the level difference, no stages", 30,
         [](DamageInput& in) {
             // The attacker's level of 100 against 90 adds 10 to the listed 30. The +6 is there to
             // show that stages are left out; if they counted, the result would be far above 40.
             in.move.moveName = u16(u"角钻"), in.move.movePower = 9999, in.def.level = 90, in.exact.accStage = 6;
         },
         u" 40％"},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        in.move.moveAccuracy = c.accuracy;
        c.set(in);
        EXPECT_EQ(hitChanceText(exact(in).summary), u16(c.shown)) << c.what;
    }
}

// The original formula's refusals, and two more: for moves whose power needs
// what the window does not know, and for more hits than a use can make;
// nothing changes on a refusal.
TEST_F(Rules, Refusals) {
    // An empty chart: looking up any type in it fails, which brings out the missing-type refusal.
    MemoryTypeChart noRows;
    struct Case {
        const char* what;
        std::function<void(DamageInput&)> set;
        QString remark;
        TypeChart* chart;
    };
    const Case cases[] = {
        {"no remaining HP", [](DamageInput& in) { in.hpRate = 0; }, kHpRateRemark, chart.get()},
        {"negative attack multiplier", [](DamageInput& in) { in.atkAddRate = -1; }, kAtkAddRateRemark, chart.get()},
        {"accuracy multiplier not a number",
         [](DamageInput& in) { in.accAddRate = std::numeric_limits<double>::quiet_NaN(); }, kAccAddRateRemark,
         chart.get()},
        {"踢倒", [](DamageInput& in) { in.move.moveName = u16(u"踢倒"), in.move.movePower = 9999; },
         u16(u"「踢倒」的威力取决于本计算器没有的数据，请用手动输入技能威力计算。"), chart.get()},
        {"围攻", [](DamageInput& in) { in.move.moveName = u16(u"围攻"); }, unknownPowerRemark(u16(u"围攻")),
         chart.get()},
        {"a chart without the type", [](DamageInput&) {}, missingChartRemark(u16(u"普通")), &noRows},
        {"eleven hits", [](DamageInput& in) { in.move.moveMinHits = 2, in.move.moveMaxHits = 11; }, kExactHitsRemark,
         chart.get()},
        {"the most hits a box gives", [](DamageInput& in) { in.move.moveMinHits = 32767; }, kExactHitsRemark,
         chart.get()},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        in.move.moveName = u16(u"冰球");  // a move that would step
        c.set(in);
        // With this box checked, a calculation that goes through writes the attack bounds. The
        // checks on the bounds below would prove nothing without it.
        in.chkIgnoreAtt = true;
        MoveState state = in.move;
        IgnoreBounds bounds;
        // A marker value. If it is still 7 afterwards, the refusal came before anything was
        // written to the bounds.
        bounds.ignAtkHigh = 7;
        const ExactOutcome out = computeExactDamage(in, state, bounds, *c.chart);
        EXPECT_FALSE(out.result) << c.what;
        EXPECT_EQ(out.remark, c.remark) << c.what;
        EXPECT_EQ(state.moveCounter, in.move.moveCounter) << c.what;
        EXPECT_EQ(bounds.ignAtkHigh, 7) << c.what;
    }

    // The limit itself is allowed; one of the rows above shows that eleven is refused. The two
    // together fix the edge on both sides.
    DamageInput ten = plainInput();
    ten.move.moveMinHits = ten.move.moveMaxHits = kMostExactHits;
    MoveState state = ten.move;
    IgnoreBounds bounds;
    const ExactOutcome out = computeExactDamage(ten, state, bounds, *chart);
    ASSERT_TRUE(out.result) << out.remark.toStdString();
    EXPECT_EQ(out.result->maxHits, kMostExactHits);
}

// While a side's ignore box is checked the range runs from the weakest
// attack against the strongest defence at roll 85 to the opposite at 100.
TEST_F(GameData, IgnoreBoundsSetTheRange) {
    DamageInput in = matchup(u"烈咬陆鲨", 100, u"沙隐术", u"幸福蛋", 100, u"自然回复", u"龙爪");
    in.chkIgnoreAtt = true;
    MoveState state = in.move;
    IgnoreBounds bounds;
    const ExactOutcome out = computeExactDamage(in, state, bounds, *chart);
    ASSERT_TRUE(out.result);
    // The bounds are cut, not rounded: 296 x 0.9 = 266.4 and 359 x 1.1 = 394.9, which rounding
    // would make 395.
    EXPECT_EQ(bounds.ignAtkLow, 266);   // floor(296 x 0.9)
    EXPECT_EQ(bounds.ignAtkHigh, 394);  // floor(359 x 1.1)
    // 42 x 80 x 266 / 50 = 17875, / 100 = 178, + 2 = 180, x 0.85 = 153, x 1.5 = 229;
    // 42 x 80 x 394 / 50 = 26476, / 100 = 264, + 2 = 266, x 1.5 = 399.
    EXPECT_EQ(damageRangeText(out.result->summary), QStringLiteral("229～399"));
    // The two ends belong to different stats, so there is no single set of rolls from which a
    // number of hits could be worked out.
    EXPECT_EQ(out.result->knockOut.kind, KnockOutKind::NotShown);
}

// Damage that follows the defender's HP, while its ignore box is checked:
// each end is dealt at one of the two bound HPs, and the range runs from the
// lower damage to the higher whichever HP gives it.
TEST_F(GameData, IgnoreBoundsOfDamageThatFollowsTheHp) {
    struct Case {
        const char16_t* move;
        // Gives the expected damage from the defender's current HP alone, so one loop can check
        // moves with quite different rules.
        std::function<double(double hp)> damage;  // at the current HP
        double curShare;                          // of the current HP at both ends; 0: not checked
    };
    const Case cases[] = {
        {u"愤怒门牙", [](double hp) { return std::floor(hp / 2); }, 0},
        {u"蛮干", [](double hp) { return hp - 100; }, 0},
        {u"地裂", [](double hp) { return hp; }, 100},
        {u"断头钳", [](double hp) { return hp; }, 100},
        {u"角钻", [](double hp) { return hp; }, 100},
        {u"绝对零度", [](double hp) { return hp; }, 100},
    };
    for (const Case& c : cases) {
        // The second pass also checks the attacker's box and halves the remaining share. The
        // expected damages still use an attacker HP of 100, because that box bounds the attacker's
        // stats and not its HP.
        for (const bool bothBoxes : {false, true}) {
            SCOPED_TRACE(testing::Message() << QString::fromUtf16(c.move).toStdString() << (bothBoxes ? ", both boxes" : ""));
            DamageInput in = matchup(u"烈咬陆鲨", 100, u"沙隐术", u"幸福蛋", 100, u"自然回复", c.move);
            // The 100 that the 蛮干 row subtracts; the two have to be changed together.
            setHp(in, true, 100, 300);
            in.chkIgnoreDef = true;
            in.chkIgnoreAtt = bothBoxes;
            in.hpRate = bothBoxes ? 0.5 : 1;
            MoveState state = in.move;
            IgnoreBounds bounds;
            const ExactOutcome out = computeExactDamage(in, state, bounds, *chart);
            ASSERT_TRUE(out.result);
            const DamageResult& r = out.result->summary;
            // The remaining share is applied to each bound and cut to whole HP before the move's
            // rule is used. Swapping the steps could move the result by a point.
            const double fewest = std::floor(bounds.ignHpLow * in.hpRate);
            const double most = std::floor(bounds.ignHpHigh * in.hpRate);
            // If the two HPs were equal, the checks on the lower and higher damage could not tell
            // which end came from which HP.
            ASSERT_LT(fewest, most);
            EXPECT_EQ(r.damageMin, c.damage(fewest));
            EXPECT_EQ(r.damageMax, c.damage(most));
            // The shares need an order of their own, as the lower damage can be the larger share.
            // Half of 4 HP is 2, or 50%, while half of 5 HP is cut to 2, or 40%.
            EXPECT_LE(r.maxHpShareMin, r.maxHpShareMax);
            EXPECT_LE(r.curHpShareMin, r.curHpShareMax);
            if (c.curShare > 0) {
                EXPECT_EQ(r.curHpShareMin, c.curShare);
                EXPECT_EQ(r.curHpShareMax, c.curShare);
            }
            EXPECT_EQ(out.result->knockOut.kind, KnockOutKind::NotShown);
        }
    }
}

// Entries far beyond the game's (a typed stat of 1e300, a typed range of
// thousands of hits) give a printable report in a moment.
TEST_F(Rules, AbsurdEntriesStayPrintable) {
    struct Case {
        const char* what;
        std::function<void(DamageInput&)> set;
    };
    const Case cases[] = {
        {"huge attack", [](DamageInput& in) { in.atkFinalBox[1] = 1e300; }},
        {"huge HP", [](DamageInput& in) { in.defFinalBox[0] = in.def.final[0] = 2e9; }},
        {"huge attack and HP", [](DamageInput& in) { in.atkFinalBox[1] = 1e12, in.defFinalBox[0] = 1e15; }},
        {"the most hits, a typed range",
         [](DamageInput& in) {
             in.move.moveName = QStringLiteral("手动");
             // A range from one hit to the limit makes the total depend on both the number of hits
             // and the rolls, the widest spread of sums that is still accepted.
             in.move.moveMinHits = 1, in.move.moveMaxHits = kMostExactHits;
         }},
        {"no hits", [](DamageInput& in) { in.move.moveMinHits = in.move.moveMaxHits = 0; }},
    };
    for (const Case& c : cases) {
        DamageInput in = plainInput();
        c.set(in);
        const QString report = formatExactReport(in, exact(in));
        // A value that overflowed or was divided by zero would be printed as one of these words,
        // so searching the finished text covers each number in the report at once. The same goes
        // for the next check.
        EXPECT_FALSE(report.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << c.what;
        EXPECT_FALSE(report.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << c.what;
        // An empty or broken-off report would pass the two checks above. The knock-out label shows
        // that the report got as far as that line.
        EXPECT_TRUE(report.contains(QStringLiteral("击倒："))) << c.what;
    }
}

}  // namespace
