// Stat boxes: totals and recomputation on every change, normalisation on focus
// loss, the typed-over mark, presets, nature, refresh and the ignore boxes.

#include "damage_window_fixture.h"

namespace ts::test {
namespace {

// Tests run against base stats 108 130 95 80 85 102, with individual values of 31, effort 0 and
// level 100 unless a test changes them. The suffixes 0 to 5 run HP, attack, defence, special
// attack, special defence, speed. The final stats expected here follow floor((2 * base +
// individual + floor(effort / 4)) * level / 100) + 5, or + level + 10 for HP: attack is 260 + 31 +
// 5 = 296 and HP is 216 + 31 + 110 = 357.
class Stats : public DamageWindow {
protected:
    // 烈咬陆鲨: base 108 130 95 80 85 102.
    void pickGarchomp() { pickAttacker(QStringLiteral("445")); }
};

TEST_F(Stats, AKeystrokeUpdatesTheTotalAndRecomputesOnlyItsStat) {
    pickGarchomp();
    enter(QStringLiteral("ATTF1"), QStringLiteral("999"));  // a mark that a recomputation would remove
    // Five boxes still hold 31, so the total is 5 * 31 + 2 = 157.
    typeText(box(QStringLiteral("ATTI3")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("ATTITotal")), QStringLiteral("157"));
    EXPECT_EQ(text(QStringLiteral("ATTF3")), QStringLiteral("167"));  // 160 + 2 + 5
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("999"));
    EXPECT_TRUE(marked(QStringLiteral("ATTF1")));

    typeText(box(QStringLiteral("ATTE0")), QStringLiteral("252"));
    EXPECT_EQ(text(QStringLiteral("ATTETotal")), QStringLiteral("252"));
    EXPECT_EQ(text(QStringLiteral("ATTF0")), QStringLiteral("420"));  // 216 + 31 + 63 + 110
}

// Every family of boxes normalises its text when it loses the focus (the
// rule itself is tested in the core).
TEST_F(Stats, LeavingABoxKeepsTheWholeNumberBelowItsValue) {
    pickGarchomp();
    struct Case { const char* box; const char* typed; const char* shown; };
    // The rule is a floor and not a cut towards zero: -.5 becomes -1, where truncation would give
    // 0. The cases cover a final stat, an individual value, a level and an effort box.
    for (const Case& c : {Case{"ATTF5", "12.7", "12"}, {"ATTI4", "9.", "9"}, {"txtDefLv", "7.9", "7"},
                          {"ATTE2", "-.5", "-1"}}) {
        enter(QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromLatin1(c.shown)) << c.box << " " << c.typed;
    }
    // The normalised text is a change like any other: the effort total follows it.
    EXPECT_EQ(text(QStringLiteral("ATTETotal")), QStringLiteral("-1"));
}

TEST_F(Stats, AFractionShowsInTheTotalUntilTheBoxIsLeft) {
    pickDefender(QStringLiteral("445"));
    enter(QStringLiteral("DEFE1"), QStringLiteral("252"));
    // typeText leaves the focus in the box, so the fraction is still there for the total: 252 +
    // 2.5. The combatant record holds whole numbers and rounds instead.
    typeText(box(QStringLiteral("DEFE0")), QStringLiteral("2.5"));
    EXPECT_EQ(text(QStringLiteral("DEFETotal")), QStringLiteral("254.5"));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).ev[0], 2);  // half to even
    typeText(box(QStringLiteral("DEFE0")), QStringLiteral("3.5"));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).ev[0], 4);
    EXPECT_EQ(text(QStringLiteral("DEFF0")), QStringLiteral("358"));  // 4 counts as one quarter
    // Rounding while typing and flooring on leaving can disagree. 3.5 counted as 4 and gave HP one
    // extra point, but the box settles on 3, and floor(3 / 4) = 0 takes that point away again.
    leave(box(QStringLiteral("DEFE0")));
    EXPECT_EQ(text(QStringLiteral("DEFE0")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("DEFETotal")), QStringLiteral("255"));
    EXPECT_EQ(text(QStringLiteral("DEFF0")), QStringLiteral("357"));
}

TEST_F(Stats, ATypedOverFinalStatIsLightYellowUntilItMatchesOrIsRecomputed) {
    pickGarchomp();
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("296"));
    EXPECT_FALSE(marked(QStringLiteral("ATTF1")));
    typeText(box(QStringLiteral("ATTF1")), QStringLiteral("999"));
    EXPECT_TRUE(marked(QStringLiteral("ATTF1")));
    EXPECT_EQ(box(QStringLiteral("ATTF1"))->backColor(), QColor(255, 255, 192));
    // The mark depends on the value, not on the act of typing: entering the computed 296 by hand
    // clears it.
    typeText(box(QStringLiteral("ATTF1")), QStringLiteral("296"));
    EXPECT_FALSE(marked(QStringLiteral("ATTF1")));

    typeText(box(QStringLiteral("ATTF1")), QStringLiteral("999"));
    // A change to the stat's own effort overwrites the typed 999 and drops the mark: 260 + 31 + 63
    // + 5 = 359.
    enter(QStringLiteral("ATTE1"), QStringLiteral("252"));
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("359"));
    EXPECT_FALSE(marked(QStringLiteral("ATTF1")));

    typeText(box(QStringLiteral("ATTF2")), QStringLiteral("1"));
    // No input of the stat has changed here, so it is the button alone that brings back 190 + 31 +
    // 5 = 226.
    click(button(QStringLiteral("cmdRefreshAtk")));
    EXPECT_EQ(text(QStringLiteral("ATTF2")), QStringLiteral("226"));
    EXPECT_FALSE(marked(QStringLiteral("ATTF2")));
}

TEST_F(Stats, LevelChangeRecomputesTheSideOnlyWithACreature) {
    // The level entered before the pick is not lost: it is used once a creature is there. At level
    // 50 attack is floor(291 / 2) + 5 = 150 and HP is floor(247 / 2) + 60 = 183.
    enter(QStringLiteral("txtAtkLv"), QStringLiteral("50"));
    EXPECT_EQ(row(QStringLiteral("ATTF")), QStringList(6, QStringLiteral("--")));
    pickGarchomp();
    EXPECT_EQ(row(QStringLiteral("ATTF")), (QStringList{"183", "150", "115", "100", "105", "122"}));
    enter(QStringLiteral("txtAtkLv"), QStringLiteral("100"));
    EXPECT_EQ(row(QStringLiteral("ATTF")), (QStringList{"357", "296", "226", "196", "206", "240"}));
}

TEST_F(Stats, EffortPresetsFillTheRowAndReapplyWhenChosenAgain) {
    pickGarchomp();
    DropDown* preset = drop(QStringLiteral("cboCommonEffortAtk"));
    choose(preset, QStringLiteral("平均"));
    EXPECT_EQ(row(QStringLiteral("ATTE")), QStringList(6, QStringLiteral("85")));
    EXPECT_EQ(text(QStringLiteral("ATTETotal")), QStringLiteral("510"));
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("317"));  // 260 + 31 + 21 + 5

    // 255 / 4 floors to 63, the same as for 252, so attack reaches 359 and speed 204 + 31 + 63 + 5
    // = 303.
    choose(preset, QStringLiteral("物攻·速度"));
    EXPECT_EQ(row(QStringLiteral("ATTE")), (QStringList{"0", "255", "0", "0", "0", "255"}));
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("359"));
    EXPECT_EQ(text(QStringLiteral("ATTF5")), QStringLiteral("303"));

    enter(QStringLiteral("ATTE1"), QStringLiteral("4"));
    // The list's selection does not change here, so a handler that reacted only to a new index
    // would leave the 4 in place.
    choose(preset, QStringLiteral("物攻·速度"));  // the entry already shown
    EXPECT_EQ(text(QStringLiteral("ATTE1")), QStringLiteral("255"));
    EXPECT_EQ(text(QStringLiteral("ATTETotal")), QStringLiteral("510"));

    choose(preset, QStringLiteral("全零"));
    EXPECT_EQ(row(QStringLiteral("ATTE")), QStringList(6, QStringLiteral("0")));
    EXPECT_EQ(text(QStringLiteral("ATTETotal")), QStringLiteral("0"));
}

TEST_F(Stats, HiddenPowerFillsTheAttackersIndividualValues) {
    // No attacker: the boxes and total change, changed stats are computed on base 0.
    choose(drop(QStringLiteral("cboHiddenPower")), QStringLiteral("火焰"));
    // HP and attack stay at 31 in this spread. HP is therefore not recomputed and keeps its
    // dashes, while defence drops to 30 and becomes 0 + 30 + 5 = 35.
    EXPECT_EQ(row(QStringLiteral("ATTI")), (QStringList{"31", "31", "30", "30", "31", "30"}));
    EXPECT_EQ(text(QStringLiteral("ATTITotal")), QStringLiteral("183"));
    EXPECT_EQ(text(QStringLiteral("ATTF2")), QStringLiteral("35"));
    EXPECT_EQ(text(QStringLiteral("ATTF0")), QStringLiteral("--"));
    EXPECT_EQ(row(QStringLiteral("DEFI")), QStringList(6, QStringLiteral("31")));

    pickGarchomp();
    // The preset writes the whole row: defence and special attack return from 30 to 31, and only
    // speed ends a point lower, at 204 + 30 + 5 = 239.
    choose(drop(QStringLiteral("cboHiddenPower")), QStringLiteral("冰"));
    EXPECT_EQ(row(QStringLiteral("ATTI")), (QStringList{"31", "31", "31", "31", "31", "30"}));
    EXPECT_EQ(row(QStringLiteral("ATTF")), (QStringList{"357", "296", "226", "196", "206", "239"}));
}

TEST_F(Stats, NatureLoadsMultipliersAndASeparatorChangesNothing) {
    DropDown* nature = drop(QStringLiteral("cboAtkPersona"));
    // The multipliers are stored in the combatant record even without a creature, and the later
    // pick applies them. They are indexed like the boxes, so 1 is attack and 3 is special attack.
    choose(nature, 1);  // 固执 +物攻-特攻, before any creature: nothing recomputed
    EXPECT_EQ(window->combatant(FrmDamage::kAtk).natureMul[1], 1.1);
    EXPECT_EQ(window->combatant(FrmDamage::kAtk).natureMul[3], 0.9);
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("--"));

    pickGarchomp();
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("325"));  // floor(296 * 1.1)
    EXPECT_EQ(text(QStringLiteral("ATTF3")), QStringLiteral("176"));  // floor(196 * 0.9)

    // The separator must not reset the multipliers to 1.0, which would put attack back to 296.
    choose(nature, 4);  // the separator
    EXPECT_EQ(window->combatant(FrmDamage::kAtk).natureMul[1], 1.1);
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("325"));

    // A new nature replaces the whole set: attack falls back from 325 to 296, and speed becomes
    // 240 * 1.1 = 264.
    choose(nature, 22);  // 开朗 +速度-特攻
    EXPECT_EQ(row(QStringLiteral("ATTF")), (QStringList{"357", "296", "226", "176", "206", "264"}));
}

// Either nature list finds a nature by its Chinese, Japanese or English name;
// the choice loads it as a choice from the list does. Separators are never found.
TEST_F(Stats, NatureListsFindANatureByAnyOfItsNames) {
    pickGarchomp();
    for (const QString& typed : {QStringLiteral("固执"), QStringLiteral("いじっぱり"), QStringLiteral("adamant")}) {
        DropDown* nature = drop(QStringLiteral("cboAtkPersona"));
        // Moves the selection off 1 first, so that a name that is not found cannot pass on the
        // result of the previous round.
        choose(nature, 0);
        typeText(nature, typed);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(nature->selectedIndex(), 1) << typed.toStdString();
        EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("325")) << typed.toStdString();  // floor(296 * 1.1)
    }
    DropDown* nature = drop(QStringLiteral("cboDefPersona"));
    // Matching ignores case: the entry spells the name CALM. Return commits the typed text as a
    // choice, and the multipliers load although no defender is picked.
    typeText(nature, QStringLiteral("Calm"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(nature->selectedText(), QStringLiteral("沉着 おだやか   CALM    +特防-物攻"));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).natureMul[1], 0.9);

    // Hyphens also occur inside entries, as in +特防-物攻, but they are not part of a name, so this
    // text must not move the selection to a separator.
    typeText(nature, QStringLiteral("-"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(nature->selectedIndex(), 15);
}

TEST_F(Stats, IgnoreBoxesRecomputeAndLockOnlyTheirOwnSide) {
    pickGarchomp();
    pickDefender(QStringLiteral("373"));
    typeText(box(QStringLiteral("ATTF1")), QStringLiteral("999"));
    // Checking the box discards the typed 999 as well as locking the row.
    click(check(QStringLiteral("chkIgnoreAtt")));
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("296"));
    click(check(QStringLiteral("chkIgnoreDef")));
    // Locked and disabled are separate states: a locked box refuses typing but stays enabled. The
    // attacker's row is checked again to show that the second box did not release it.
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(box(QStringLiteral("ATTF%1").arg(k))->isLocked());
        EXPECT_TRUE(box(QStringLiteral("DEFF%1").arg(k))->isEnabled());
        EXPECT_TRUE(box(QStringLiteral("DEFF%1").arg(k))->isLocked());
    }
    typeText(box(QStringLiteral("ATTF1")), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("ATTF1")), QStringLiteral("296"));  // locked: typing is refused

    // Each side's lock follows its own box, so the attacker's row stays locked until chkIgnoreAtt
    // is cleared too.
    click(check(QStringLiteral("chkIgnoreDef")));
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(box(QStringLiteral("DEFF%1").arg(k))->isLocked());
        EXPECT_TRUE(box(QStringLiteral("ATTF%1").arg(k))->isLocked());
    }
    click(check(QStringLiteral("chkIgnoreAtt")));
    EXPECT_FALSE(box(QStringLiteral("ATTF1"))->isLocked());
}

}  // namespace
}  // namespace ts::test
