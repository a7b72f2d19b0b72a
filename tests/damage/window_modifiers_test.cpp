// Battle modifiers: the free multipliers and the stat stages.

#include "damage_window_fixture.h"

namespace ts::test {
namespace {

using Modifiers = DamageWindow;

// Checks how the free multipliers and the stat stages turn into the factors of BattleRates. Each
// input is paired with a check box: ticked, the rate follows the text or entry; unticked, the rate
// is 1 while the input keeps its content, so ticking again restores the rate. The tests hold one
// reference to the rates and read it after each action, so rates() has to return the live record
// and not a copy.
TEST_F(Modifiers, FreeMultipliersFollowTheirBoxWhileChecked) {
    const BattleRates& r = window->rates();
    click(check(QStringLiteral("chkAtkAdd")));
    EXPECT_TRUE(box(QStringLiteral("txtAtkAdd"))->isEnabled());
    EXPECT_EQ(r.atkAddRate, 1.0);
    struct Case { const char* typed; const char* shown; double rate; };
    // The committed text is rewritten as the number that was read: ".5" becomes "0.5" and "1.0"
    // becomes "1". Text that is no number gives 0, which is a rate of 0 and not the neutral 1;
    // negative numbers pass through unclamped.
    for (const Case& c : {Case{"1.5", "1.5", 1.5}, {"abc", "0", 0}, {".5", "0.5", 0.5}, {"-1", "-1", -1}, {"1.0", "1", 1}}) {
        enter(QStringLiteral("txtAtkAdd"), QString::fromLatin1(c.typed));
        EXPECT_EQ(text(QStringLiteral("txtAtkAdd")), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(r.atkAddRate, c.rate) << c.typed;
    }
    enter(QStringLiteral("txtAtkAdd"), QStringLiteral("1.5"));
    click(check(QStringLiteral("chkAtkAdd")));  // unchecked: the text stays, the rate is 1
    EXPECT_EQ(r.atkAddRate, 1.0);
    EXPECT_FALSE(box(QStringLiteral("txtAtkAdd"))->isEnabled());
    EXPECT_EQ(text(QStringLiteral("txtAtkAdd")), QStringLiteral("1.5"));
    click(check(QStringLiteral("chkAtkAdd")));
    EXPECT_EQ(r.atkAddRate, 1.5);

    click(check(QStringLiteral("chkAccAdd")));
    enter(QStringLiteral("txtAccAdd"), QStringLiteral(".8"));
    EXPECT_EQ(r.accAddRate, 0.8);
    EXPECT_EQ(r.atkAddRate, 1.5);

    click(check(QStringLiteral("chkHpNotFull")));
    // This box holds a percentage, unlike the two multipliers above: 50 gives 50 / 100 = 0.5.
    enter(QStringLiteral("txtHpNotFull"), QStringLiteral("50"));
    EXPECT_EQ(r.hpRate, 0.5);
    // Typing a new value and clicking the check box commits the text first.
    typeText(box(QStringLiteral("txtHpNotFull")), QStringLiteral("25"));
    click(check(QStringLiteral("chkHpNotFull")));
    EXPECT_EQ(text(QStringLiteral("txtHpNotFull")), QStringLiteral("25"));
    EXPECT_EQ(r.hpRate, 1.0);
    click(check(QStringLiteral("chkHpNotFull")));
    EXPECT_EQ(r.hpRate, 0.25);
}

TEST_F(Modifiers, StageListsSetTheirRateOnlyWhileTheSideIsSwitchedOn) {
    const BattleRates& r = window->rates();
    // The two sides have separate switches; this one opens the attacker's three lists and leaves
    // the defender's closed.
    click(check(QStringLiteral("chkAttInc")));
    for (const char* name : {"IncreaseATK", "IncreaseSTK", "IncreaseACC"})
        EXPECT_TRUE(drop(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(drop(QStringLiteral("IncreaseDEF"))->isEnabled());

    // Each case points straight at a field of the live rates, so the value is read after the
    // choice and not when the table is built.
    struct Case { const char* list; const char* entry; const double* rate; double expected; };
    // Attack stages count in halves: +2 is (2+2)/2 = 2, -1 is 2/(2+1), +6 is 8/2 = 4 and -6 is
    // 2/8. Accuracy counts in thirds, so +1 is (3+1)/3.
    for (const Case& c : {Case{"IncreaseATK", "+2", &r.incAtkRate, 2}, {"IncreaseATK", "-1", &r.incAtkRate, 2.0 / 3},
                          {"IncreaseATK", "+6", &r.incAtkRate, 4}, {"IncreaseSTK", "-6", &r.incStkRate, 2.0 / 8},
                          {"IncreaseACC", "+1", &r.incAccRate, 4.0 / 3}}) {
        choose(drop(QString::fromLatin1(c.list)), QString::fromLatin1(c.entry));
        EXPECT_EQ(*c.rate, c.expected) << c.list << " " << c.entry;
    }
    click(check(QStringLiteral("chkDefInc")));
    choose(drop(QStringLiteral("IncreaseDGE")), QStringLiteral("-6"));
    // Evasion uses thirds like accuracy, 3/(3+6), while special defence below uses halves, (2+3)/2
    // = 2.5.
    EXPECT_EQ(r.incDgeRate, 3.0 / 9);
    choose(drop(QStringLiteral("IncreaseSDF")), QStringLiteral("+3"));
    EXPECT_EQ(r.incSdfRate, 2.5);

    click(check(QStringLiteral("chkAttInc")));  // off: rates 1, entries kept
    EXPECT_EQ(r.incAtkRate, 1.0);
    EXPECT_EQ(r.incAccRate, 1.0);
    EXPECT_EQ(drop(QStringLiteral("IncreaseATK"))->selectedText(), QStringLiteral("+6"));
    EXPECT_FALSE(drop(QStringLiteral("IncreaseATK"))->isEnabled());
    // Switching the attacker off leaves the defender's rates alone.
    EXPECT_EQ(r.incDgeRate, 3.0 / 9);
    click(check(QStringLiteral("chkAttInc")));
    // Nothing is chosen again here; the rates come from the kept entries, +6, -6 and +1.
    EXPECT_EQ(r.incAtkRate, 4.0);
    EXPECT_EQ(r.incStkRate, 0.25);
    EXPECT_EQ(r.incAccRate, 4.0 / 3);
}

}  // namespace
}  // namespace ts::test
