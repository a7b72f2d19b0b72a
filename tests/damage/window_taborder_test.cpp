// The keyboard order of the damage calculator: Tab goes through the window in
// reading order, each side's regions together, the stat grids row by row.
// (Of a group of option buttons Tab visits the selected one; the arrow keys
// move within the group.)

#include "damage_window_fixture.h"
#include "support/qtprint.h"

namespace ts::test {
namespace {

class DamageTabOrder : public DamageWindow {
protected:
    void SetUp() override {
        DamageWindow::SetUp();
        // A pick enables each side's stat boxes, presets, status and ability.
        pickAttacker(QStringLiteral("445"));
        pickDefender(QStringLiteral("373"));
        pickMove(QStringLiteral("逆鳞"));
    }

    // "ATTI" -> ATTI0 .. ATTI5
    static QStringList rowOf(const char* prefix) {
        QStringList names;
        for (int k = 0; k < 6; ++k)
            names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k);
        return names;
    }
    static QStringList names(std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* name : list)
            out << QString::fromLatin1(name);
        return out;
    }

    static QStringList attacker() {
        return names({"optAtkAll", "cboAtkProp", "cboAtkEggCatagory", "txtSearchAtkMora", "cmdSearchAtkMora",
                      "listAtkMora", "cboAtkPersona", "txtAtkLv"}) +
               rowOf("ATTI") + rowOf("ATTE") + rowOf("ATTF") +
               names({"cmdRefreshAtk", "cboCommonEffortAtk", "optAtkStatus1", "chkAtkStatus5", "chkAtkStatus6",
                      "optAttAbi1"});
    }
    static QStringList defender() {
        return names({"optDefAll", "cboDefProp", "cboDefEggCatagory", "txtSearchDefMora", "cmdSearchDefMora",
                      "listDefMora", "cboDefPersona", "txtDefLv"}) +
               rowOf("DEFI") + rowOf("DEFE") + rowOf("DEFF") +
               names({"cmdRefreshDef", "cboCommonEffortDef", "optDefStatus1", "chkDefStatus9", "chkDefStatus8",
                      "chkDefStatus7", "chkDefStatus10", "optDefAbi1"});
    }
    static QStringList conditionsAndReport() {
        return names({"optWNormal", "chkExact", "chkAtkAdd", "chkAccAdd", "chkHpNotFull", "chkAttInc", "chkDefInc",
                      "chkIgnoreAtt", "chkIgnoreDef", "chkManualInput", "chkIncludePowerless", "cmdSwitch",
                      "cmdCalc", "txtOutPut", "txtRemark"});
    }
};

TEST_F(DamageTabOrder, GoesThroughEachSideThenTheMoveTheConditionsAndTheReport) {
    const QStringList expected =
        attacker() + defender() +
        names({"cboProperty", "cboPower", "cboAccuracy", "txtSearchSkill", "cmdSearchSkill", "cboHiddenPower",
               "listAtkSkill"}) +
        conditionsAndReport();
    EXPECT_EQ(tabOrderFrom(get(QStringLiteral("optAtkAll"))), expected);
}

// A player typing effort values goes from one to the next with one Tab.
TEST_F(DamageTabOrder, FromTheLevelGoesAlongTheIndividualThenEffortThenFinalRow) {
    const QStringList walked = tabOrderFrom(get(QStringLiteral("txtAtkLv")));
    ASSERT_GE(walked.size(), 19);
    EXPECT_EQ(walked.mid(1, 18), rowOf("ATTI") + rowOf("ATTE") + rowOf("ATTF"));
}

// With the move typed in by hand and both sides' stat stages switched on, the
// hand-entry panel takes the move panel's place and the stages are reached.
TEST_F(DamageTabOrder, ReachesTheHandEntryPanelAndTheStatStages) {
    click(check(QStringLiteral("chkManualInput")));
    click(check(QStringLiteral("chkAttInc")));
    click(check(QStringLiteral("chkDefInc")));
    const QStringList expected =
        attacker() + defender() +
        names({"listManual", "txtManual", "optManual1", "txtManualAcc", "txtManualMin", "txtManualMax",
               "IncreaseATK", "IncreaseSTK", "IncreaseACC", "IncreaseDEF", "IncreaseSDF", "IncreaseDGE"}) +
        conditionsAndReport();
    EXPECT_EQ(tabOrderFrom(get(QStringLiteral("optAtkAll"))), expected);
}

// In the game's computation each side's item follows its ability, and the
// game's conditions follow the weather.
TEST_F(DamageTabOrder, InTheGamesComputationReachesTheItemsAndTheGamesConditions) {
    click(check(QStringLiteral("chkExact")));
    QStringList conditions = conditionsAndReport();
    conditions.removeOne(QStringLiteral("chkExact"));
    const QStringList expected =
        attacker() + names({"cboAtkItem"}) + defender() + names({"cboDefItem"}) +
        names({"cboProperty", "cboPower", "cboAccuracy", "txtSearchSkill", "cmdSearchSkill", "cboHiddenPower",
               "listAtkSkill"}) +
        conditions.mid(0, 1) +
        names({"chkExact", "chkCrit", "chkReflect", "chkLightScreen", "chkStealthRock", "cboSpikes"}) +
        conditions.mid(1);
    EXPECT_EQ(tabOrderFrom(get(QStringLiteral("optAtkAll"))), expected);
}

}  // namespace
}  // namespace ts::test
