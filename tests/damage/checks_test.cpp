// The checks made before a damage calculation.
#include "damage/checks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ts;

namespace {

// The controls right after the window opens: nothing chosen, defaults in
// the boxes, final-stat boxes disabled.
DamageCheckInputs freshWindow() {
    // Fields not assigned here keep the struct's own defaults, so the tests built on this also pin
    // those: unset indexes count as nothing chosen, and the default remaining HP and multipliers
    // must pass.
    DamageCheckInputs in;
    in.atkLevel = in.defLevel = QStringLiteral("100");
    in.atkEffortTotal = in.defEffortTotal = QStringLiteral("0");
    in.atkEffort.fill(QStringLiteral("0"));
    in.defEffort.fill(QStringLiteral("0"));
    in.atkIndividual.fill(QStringLiteral("31"));
    in.defIndividual.fill(QStringLiteral("31"));
    // "--" is not a positive integer and would be refused in an enabled box. It passes here
    // because the final-stat boxes start disabled and disabled ones are skipped.
    in.atkFinal.fill(QStringLiteral("--"));
    in.defFinal.fill(QStringLiteral("--"));
    return in;
}

// Both creatures and a physical move chosen, every box valid.
DamageCheckInputs validInputs() {
    DamageCheckInputs in = freshWindow();
    in.atkMoraIndex = 3;
    // Index 0 is deliberate: the first entry of the list counts as a choice, so only an unset
    // index may be refused.
    in.defMoraIndex = 0;
    in.atkSkillIndex = 10;
    // These match the other boxes for a base of 100 at level 100, IV 31 and no effort: HP is 200 +
    // 31 + 100 + 10 = 341, the other stats are 200 + 31 + 5 = 236.
    in.atkFinal = {QStringLiteral("341"), QStringLiteral("236"), QStringLiteral("236"),
                   QStringLiteral("236"), QStringLiteral("236"), QStringLiteral("236")};
    in.defFinal = in.atkFinal;
    // Enabled so that a bad final stat put in by a test is really looked at; with the flags off it
    // would be accepted.
    in.atkFinalEnabled.fill(true);
    in.defFinalEnabled.fill(true);
    in.moveCategory = QStringLiteral("物理");
    return in;
}

// The nature text that must be refused. Only the whole string counts: the case table shows that
// one hyphen fewer is accepted.
const QString kSeparator = QStringLiteral("----------------------------------");

// The default texts must raise nothing themselves, which leaves the three missing choices. The
// second expectation proves that validInputs() is a clean base; without that, the single-edit
// cases below would mean nothing.
TEST(DamageChecks, FreshWindowGivesExactlyThreeMessages) {
    EXPECT_EQ(checkDamageInputs(freshWindow()),
              (QStringList{QStringLiteral("请选择攻击方精灵。"), QStringLiteral("请选择防守方精灵。"),
                           QStringLiteral("请选择攻击技能。")}));
    EXPECT_TRUE(checkDamageInputs(validInputs()).isEmpty());
}

// Manual entry swaps one check for another: the missing move (-1) is no longer reported, and the
// unset type is reported in its place. Choosing a type then clears the list although the move
// index is still -1.
TEST(DamageChecks, ManualEntryAsksForItsTypeInstead) {
    DamageCheckInputs in = validInputs();
    in.atkSkillIndex = -1;
    in.manualInput = true;
    EXPECT_EQ(checkDamageInputs(in), QStringList{QStringLiteral("请选择手动输入技能的属性。")});
    in.manualTypeIndex = 4;
    EXPECT_TRUE(checkDamageInputs(in).isEmpty());
}

// Each case makes one edit to valid inputs and expects the complete list, so it proves both that
// the right message appears and that no other check reacts to the same edit. Limits are tried from
// both sides, such as 510 and 511 for the effort total.
TEST(DamageChecks, SingleFailuresAndTheirBoundaries) {
    using Edit = void (*)(DamageCheckInputs&);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; kSeparator is
        // usable in them because it has namespace scope.
        Edit edit;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"attacker level 0", [](DamageCheckInputs& in) { in.atkLevel = QStringLiteral("0"); }, "请正确输入攻击方精灵等级。"},
        {"attacker level 101", [](DamageCheckInputs& in) { in.atkLevel = QStringLiteral("101"); },
         "请正确输入攻击方精灵等级。"},
        {"attacker level text", [](DamageCheckInputs& in) { in.atkLevel = QStringLiteral("abc"); },
         "请正确输入攻击方精灵等级。"},
        {"attacker level 1", [](DamageCheckInputs& in) { in.atkLevel = QStringLiteral("1"); }, nullptr},
        {"defender level -1", [](DamageCheckInputs& in) { in.defLevel = QStringLiteral("-1"); },
         "请正确输入防守方精灵等级。"},
        {"defender level 100.5", [](DamageCheckInputs& in) { in.defLevel = QStringLiteral("100.5"); },
         "请正确输入防守方精灵等级。"},
        {"attacker separator nature", [](DamageCheckInputs& in) { in.atkPersona = kSeparator; },
         "请正确选择攻击方精灵性格。"},
        {"defender separator nature", [](DamageCheckInputs& in) { in.defPersona = kSeparator; },
         "请正确选择防守方精灵性格。"},
        {"a nature", [](DamageCheckInputs& in) { in.atkPersona = QStringLiteral("固执"); }, nullptr},
        {"one hyphen short of the separator", [](DamageCheckInputs& in) { in.atkPersona = kSeparator.mid(1); },
         nullptr},
        {"attacker effort total 510", [](DamageCheckInputs& in) { in.atkEffortTotal = QStringLiteral("510"); }, nullptr},
        {"attacker effort total 511", [](DamageCheckInputs& in) { in.atkEffortTotal = QStringLiteral("511"); },
         "每只精灵的努力值上限为510，请重新输入攻击方努力。"},
        {"defender effort total 511", [](DamageCheckInputs& in) { in.defEffortTotal = QStringLiteral("511"); },
         "每只精灵的努力值上限为510，请重新输入防守方努力。"},
        {"attacker HP effort 255", [](DamageCheckInputs& in) { in.atkEffort[0] = QStringLiteral("255"); }, nullptr},
        {"attacker HP effort 256", [](DamageCheckInputs& in) { in.atkEffort[0] = QStringLiteral("256"); },
         "单项努力值的范围为0-255，请重新输入攻击方HP努力。"},
        {"defender speed effort -1", [](DamageCheckInputs& in) { in.defEffort[5] = QStringLiteral("-1"); },
         "单项努力值的范围为0-255，请重新输入防守方速度努力。"},
        {"attacker attack IV 32", [](DamageCheckInputs& in) { in.atkIndividual[1] = QStringLiteral("32"); },
         "单项个体值的范围为0-31，请重新输入攻击方物攻个体。"},
        {"defender speed IV -1", [](DamageCheckInputs& in) { in.defIndividual[5] = QStringLiteral("-1"); },
         "单项个体值的范围为0-31，请重新输入防守方速度个体。"},
        {"IV 0", [](DamageCheckInputs& in) { in.defIndividual[2] = QStringLiteral("0"); }, nullptr},
        {"attacker defence stat 0", [](DamageCheckInputs& in) { in.atkFinal[2] = QStringLiteral("0"); },
         "实际能力值必须为正整数，请重新输入攻击方物防。"},
        {"defender special defence stat text", [](DamageCheckInputs& in) { in.defFinal[4] = QStringLiteral("x"); },
         "实际能力值必须为正整数，请重新输入防守方特防。"},
        {"disabled stat 0",
         [](DamageCheckInputs& in) {
             in.atkFinal[2] = QStringLiteral("0");
             // The same 0 is refused in the "attacker defence stat 0" case; this flag is the only
             // difference and turns the refusal off.
             in.atkFinalEnabled[2] = false;
         },
         nullptr},
        {"status move", [](DamageCheckInputs& in) { in.moveCategory = QStringLiteral("变化"); },
         "变化系技能无法进行伤害计算，请重新选择技能。"},
        {"special move", [](DamageCheckInputs& in) { in.moveCategory = QStringLiteral("特殊"); }, nullptr},
        {"remaining HP 0", [](DamageCheckInputs& in) { in.hpRate = 0; }, "请正确输入守方HP百分比。"},
        {"remaining HP -10%", [](DamageCheckInputs& in) { in.hpRate = -0.1; }, "请正确输入守方HP百分比。"},
        {"remaining HP 1%", [](DamageCheckInputs& in) { in.hpRate = 0.01; }, nullptr},
        {"attack multiplier -1", [](DamageCheckInputs& in) { in.atkAddRate = -1; }, "请正确输入攻击加成倍率。"},
        {"attack multiplier NaN", [](DamageCheckInputs& in) { in.atkAddRate = std::nan(""); }, "请正确输入攻击加成倍率。"},
        {"attack multiplier 0", [](DamageCheckInputs& in) { in.atkAddRate = 0; }, nullptr},
        {"accuracy multiplier -0.5", [](DamageCheckInputs& in) { in.accAddRate = -0.5; }, "请正确输入命中加成倍率。"},
        {"accuracy multiplier NaN", [](DamageCheckInputs& in) { in.accAddRate = std::nan(""); }, "请正确输入命中加成倍率。"},
        {"accuracy multiplier 0", [](DamageCheckInputs& in) { in.accAddRate = 0; }, nullptr},
    };
    for (const Case& k : cases) {
        // A new copy for every case keeps one edit from leaking into the next.
        DamageCheckInputs in = validInputs();
        k.edit(in);
        // A null message becomes an empty list, so accepted cases go through the same comparison
        // as refused ones.
        const QStringList expected = k.message ? QStringList{QString::fromUtf8(k.message)} : QStringList();
        EXPECT_EQ(checkDamageInputs(in), expected) << k.what;
    }
}

// The total is read from its own text, not added up from the six boxes, so each step has to set
// both. The sums are kept consistent by hand: 252 + 252 + 6 = 510, then 255 + 255 + 1 = 511, then
// 255 + 300 + 1 = 556.
TEST(DamageChecks, TotalAndSingleEffortAreCheckedApart) {
    DamageCheckInputs in = validInputs();
    in.atkEffort = {QStringLiteral("252"), QStringLiteral("252"), QStringLiteral("6"),
                    QStringLiteral("0"),   QStringLiteral("0"),   QStringLiteral("0")};
    in.atkEffortTotal = QStringLiteral("510");
    EXPECT_TRUE(checkDamageInputs(in).isEmpty());
    // Each value is within 0-255, so only the total of 511 may be reported.
    in.atkEffort = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("1"),
                    QStringLiteral("0"),   QStringLiteral("0"),   QStringLiteral("0")};
    in.atkEffortTotal = QStringLiteral("511");
    EXPECT_EQ(checkDamageInputs(in), QStringList{QStringLiteral("每只精灵的努力值上限为510，请重新输入攻击方努力。")});
    // 300 breaks the single limit as well. Stat 1 is 物攻, and its message follows the one for the
    // total.
    in.atkEffort[1] = QStringLiteral("300");
    in.atkEffortTotal = QStringLiteral("556");
    EXPECT_EQ(checkDamageInputs(in), (QStringList{QStringLiteral("每只精灵的努力值上限为510，请重新输入攻击方努力。"),
                                                  QStringLiteral("单项努力值的范围为0-255，请重新输入攻击方物攻努力。")}));
}

// The free multipliers are checked after everything else, attack before
// accuracy.
TEST(DamageChecks, FreeMultipliersComeLast) {
    DamageCheckInputs in = validInputs();
    in.atkLevel = QStringLiteral("0");
    // The remaining HP is the last check before the multipliers and the level is an early one, so
    // this pair shows that the multipliers come after both ends of the table.
    in.hpRate = 0;
    in.atkAddRate = -1;
    in.accAddRate = -1;
    EXPECT_EQ(checkDamageInputs(in), (QStringList{QStringLiteral("请正确输入攻击方精灵等级。"),
                                                  QStringLiteral("请正确输入守方HP百分比。"),
                                                  QStringLiteral("请正确输入攻击加成倍率。"),
                                                  QStringLiteral("请正确输入命中加成倍率。")}));
}

// Every check failing at once (checks 3 and 4 exclude each other).
DamageCheckInputs everyCheckFailing() {
    // Starts from the bare struct instead of validInputs() so that both creatures and the move
    // stay unchosen. The free multipliers keep their accepted defaults; a test that wants their
    // messages sets them itself.
    DamageCheckInputs in;
    // Selects the missing-move message; with true, the missing-type message would stand in its
    // place.
    in.manualInput = false;
    in.atkLevel = in.defLevel = QStringLiteral("0");
    in.atkPersona = in.defPersona = kSeparator;
    in.atkEffortTotal = in.defEffortTotal = QStringLiteral("1000");
    // The attacker's values lie just above the upper limits and the defender's just below zero, so
    // both ends of each range are covered in one run.
    in.atkEffort.fill(QStringLiteral("256"));
    in.defEffort.fill(QStringLiteral("-1"));
    in.atkIndividual.fill(QStringLiteral("32"));
    in.defIndividual.fill(QStringLiteral("-1"));
    in.atkFinal.fill(QStringLiteral("0"));
    in.defFinal.fill(QStringLiteral("--"));
    // Without these flags the twelve final-stat messages would vanish, since disabled boxes are
    // not checked.
    in.atkFinalEnabled.fill(true);
    in.defFinalEnabled.fill(true);
    in.moveCategory = QStringLiteral("变化");
    in.hpRate = 0;
    return in;
}

// 46 messages in table order, the remaining-HP refusal last.
TEST(DamageChecks, AllFailuresInTableOrder) {
    const DamageCheckInputs in = everyCheckFailing();

    // The order is that of the stat indexes 0 to 5 in the input arrays, and the messages must
    // follow it.
    const char* words[] = {"HP", "物攻", "物防", "特攻", "特防", "速度"};
    QStringList expected = {
        QStringLiteral("请选择攻击方精灵。"),         QStringLiteral("请选择防守方精灵。"),
        QStringLiteral("请选择攻击技能。"),           QStringLiteral("请正确输入攻击方精灵等级。"),
        QStringLiteral("请正确输入防守方精灵等级。"), QStringLiteral("请正确选择攻击方精灵性格。"),
        QStringLiteral("请正确选择防守方精灵性格。"),
    };
    // Each side gives 19 messages: the total, then six efforts, six IVs and six final stats. They
    // are grouped by kind, not by stat, and the attacker's block is complete before the defender's
    // begins.
    for (const char* side : {"攻击方", "防守方"}) {
        const QString s = QString::fromUtf8(side);
        expected << QStringLiteral("每只精灵的努力值上限为510，请重新输入") + s + QStringLiteral("努力。");
        for (const char* w : words)
            expected << QStringLiteral("单项努力值的范围为0-255，请重新输入") + s + QString::fromUtf8(w) +
                            QStringLiteral("努力。");
        for (const char* w : words)
            expected << QStringLiteral("单项个体值的范围为0-31，请重新输入") + s + QString::fromUtf8(w) +
                            QStringLiteral("个体。");
        for (const char* w : words)
            expected << QStringLiteral("实际能力值必须为正整数，请重新输入") + s + QString::fromUtf8(w) +
                            QStringLiteral("。");
    }
    expected << QStringLiteral("变化系技能无法进行伤害计算，请重新选择技能。") << QStringLiteral("请正确输入守方HP百分比。");
    // 7 before the sides + 2 * 19 + 2 after them = 47. It guards the list built here, so a slip in
    // the loops shows up before the real comparison.
    ASSERT_EQ(expected.size(), 47);
    EXPECT_EQ(checkDamageInputs(in), expected);
}

// The checks that concern the attacker's side (the attacker, the move and the
// multipliers on the attack) are told from the defender's (whose messages
// name 守方): with every check failing, the attacker's side keeps its own
// messages in table order.
TEST(DamageChecks, AttackerSideChecksAreThoseOfTheAttackerAndTheMove) {
    DamageCheckInputs in = everyCheckFailing();

    QStringList attacker;
    QStringList defender;
    // Splits the failures by their concern and keeps their order, which gives an independent
    // result to hold against attackerSideCheckMessages().
    for (const FailedCheck& f : failedDamageChecks(in))
        (f.concern == CheckConcern::AttackerSide ? attacker : defender) << f.message;
    EXPECT_EQ(attackerSideCheckMessages(in), attacker);
    // Every failure went into one of the two lists, so this compares failedDamageChecks() with
    // checkDamageInputs(): both must report the same number.
    EXPECT_EQ(attacker.size() + defender.size(), checkDamageInputs(in).size());
    // 守方 is part of 防守方 and also stands alone in the remaining-HP message, so one search
    // recognises every defender message.
    for (const QString& message : attacker)
        EXPECT_FALSE(message.contains(QStringLiteral("守方")))
            << message.toStdString();
    for (const QString& message : defender)
        EXPECT_TRUE(message.contains(QStringLiteral("守方")))
            << message.toStdString();
    EXPECT_EQ(attacker.first(), QStringLiteral("请选择攻击方精灵。"));
    // The remaining HP comes later in the full list but belongs to the defender, which makes the
    // move category the attacker's last message.
    EXPECT_EQ(attacker.last(), QStringLiteral("变化系技能无法进行伤害计算，请重新选择技能。"));
    // 24 in all, which leaves 23 of the 47 for the defender.
    EXPECT_EQ(attacker.size(), 1 + 1 + 1 + 1 + 19 + 1);  // creature, move, level, nature, side's stats, category

    // Manual entry without a type concerns the move; the free multipliers
    // concern the attack.
    in.manualInput = true;
    // One multiplier is negative and the other NaN. NaN compares false with everything, so a bare
    // "less than zero" test would let it through.
    in.atkAddRate = -1;
    in.accAddRate = std::nan("");
    const QStringList withMultipliers = attackerSideCheckMessages(in);
    EXPECT_TRUE(withMultipliers.contains(QStringLiteral("请选择手动输入技能的属性。")));
    // Takes the last two entries, so it checks the position and order of the multiplier messages
    // and not just their presence.
    EXPECT_EQ(withMultipliers.mid(withMultipliers.size() - 2),
              (QStringList{QStringLiteral("请正确输入攻击加成倍率。"), QStringLiteral("请正确输入命中加成倍率。")}));
}

}  // namespace
