// Creature panels: scope, type and egg-group filters, search, pick and the
// ability choice.

#include "damage_window_fixture.h"
#include "support/gamedb.h"

#include <QDir>
#include <QFile>

namespace ts::test {
namespace {

using Creatures = DamageWindow;

QStringList entries(ListBox* l) {
    QStringList out;
    for (int i = 0; i < l->entryCount(); ++i)
        out << l->entryText(i);
    return out;
}

TEST_F(Creatures, TypeAndEggGroupFiltersClearEachOtherAndAllRefills) {
    DropDown* type = drop(QStringLiteral("cboAtkProp"));
    DropDown* egg = drop(QStringLiteral("cboAtkEggCatagory"));
    ListBox* mora = list(QStringLiteral("listAtkMora"));

    StatementLog log;
    choose(type, QStringLiteral("飞行"));
    EXPECT_EQ(mora->entryCount(), 65);
    EXPECT_TRUE(log.statements.contains(QStringLiteral("SELECT * FROM statRaceNational where 属性 like '%飞行%'")));

    choose(egg, QStringLiteral("飞行"));  // the egg group of the same name
    EXPECT_EQ(mora->entryCount(), 31);
    EXPECT_EQ(type->selectedIndex(), -1);
    EXPECT_TRUE(log.statements.contains(QStringLiteral("SELECT * FROM statRaceNational where 遗传组 like '%飞行%'")));

    choose(type, QStringLiteral("龙"));
    EXPECT_EQ(egg->selectedIndex(), -1);
    for (const QString& e : entries(mora))
        EXPECT_TRUE(e.contains(QStringLiteral("龙"))) << e.toStdString();

    choose(type, QStringLiteral("全部"));
    EXPECT_EQ(mora->entryCount(), 505);

    // The defender's panel is independent; its "全部" refills its own list.
    choose(drop(QStringLiteral("cboDefEggCatagory")), QStringLiteral("未发现"));
    EXPECT_LT(list(QStringLiteral("listDefMora"))->entryCount(), 505);
    EXPECT_EQ(mora->entryCount(), 505);
    choose(drop(QStringLiteral("cboDefEggCatagory")), QStringLiteral("全部"));
    EXPECT_EQ(list(QStringLiteral("listDefMora"))->entryCount(), 505);
}

TEST_F(Creatures, ScopeSwitchRefillsFromTheOtherTableAndPicksThere) {
    choose(drop(QStringLiteral("cboDefProp")), QStringLiteral("水"));
    pickDefender(QStringLiteral("130"));
    click(option(QStringLiteral("optDefUseful")));
    ListBox* mora = list(QStringLiteral("listDefMora"));
    EXPECT_EQ(mora->entryCount(), 295);
    EXPECT_EQ(mora->entryText(0), QStringLiteral("No.002 妙蛙草  フシギソウ  草+毒"));
    EXPECT_EQ(drop(QStringLiteral("cboDefProp"))->selectedIndex(), -1);
    EXPECT_EQ(text(QStringLiteral("DEFR(0)")), QStringLiteral("--"));  // the side is cleared

    // The pick looks its entry up in the table read when the window loaded.
    StatementLog log;
    pickDefender(QStringLiteral("445"));
    EXPECT_TRUE(log.statements.isEmpty()) << log.statements.join(u'|').toStdString();
    EXPECT_EQ(baseRow(QStringLiteral("DEFR")), (QStringList{"108", "130", "95", "80", "85", "102"}));
}

// Each scope picks from its own table (here the competitive one holds other
// base stats for 烈咬陆鲨).
class DifferentTables : public DamageWindow {
protected:
    const GameDatabaseCopy copy{{QStringLiteral("UPDATE statRaceBattle SET HP种族 = 1, 速度种族 = 2 WHERE MXID = 445")}};
};

TEST_F(DifferentTables, EachScopePicksFromItsOwnTable) {
    pickDefender(QStringLiteral("445"));
    EXPECT_EQ(baseRow(QStringLiteral("DEFR")), (QStringList{"108", "130", "95", "80", "85", "102"}));
    click(option(QStringLiteral("optDefUseful")));
    pickDefender(QStringLiteral("445"));
    EXPECT_EQ(baseRow(QStringLiteral("DEFR")), (QStringList{"1", "130", "95", "80", "85", "2"}));
    click(option(QStringLiteral("optDefAll")));
    pickDefender(QStringLiteral("445"));
    EXPECT_EQ(text(QStringLiteral("DEFR(0)")), QStringLiteral("108"));
}

TEST_F(Creatures, SearchMatchesChineseEscapedJapaneseAndNumber) {
    TextBox* search = box(QStringLiteral("txtSearchAtkMora"));
    QAbstractButton* go = button(QStringLiteral("cmdSearchAtkMora"));
    ListBox* mora = list(QStringLiteral("listAtkMora"));
    choose(drop(QStringLiteral("cboAtkProp")), QStringLiteral("电"));
    pickAttacker(QStringLiteral("025"));

    typeText(search, QStringLiteral("25"));
    click(go);
    EXPECT_EQ(entries(mora), QStringList{QStringLiteral("No.025 皮卡丘  ピカチュウ  电")});
    EXPECT_EQ(drop(QStringLiteral("cboAtkProp"))->selectedIndex(), -1);
    EXPECT_EQ(text(QStringLiteral("ATTR(0)")), QStringLiteral("--"));

    input(QStringLiteral("txtSearchAtkMora"), QStringLiteral("ガブ"));  // stored with escape sequences
    click(go);
    EXPECT_EQ(entries(mora), QStringList{QStringLiteral("No.445 烈咬陆鲨  ガブリアス  龙+地")});

    input(QStringLiteral("txtSearchAtkMora"), QStringLiteral("陆鲨"));
    click(go);
    EXPECT_EQ(mora->entryCount(), 3);

    input(QStringLiteral("txtSearchAtkMora"), QStringLiteral("No.445"));  // a number as the list shows it
    click(go);
    EXPECT_EQ(entries(mora), QStringList{QStringLiteral("No.445 烈咬陆鲨  ガブリアス  龙+地")});

    // Search text is data: quotes and wildcard characters match themselves.
    for (const QString& odd : {QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("a' OR '1'='1")}) {
        typeText(search, odd);
        click(go);
        EXPECT_EQ(mora->entryCount(), 0) << odd.toStdString();
    }

    // Empty text: the whole scope again.
    typeText(search, QString());
    click(go);
    EXPECT_EQ(mora->entryCount(), 505);
}

// Enter in the search box searches (and calculates nothing); a lone result is
// picked as a click would pick it.
TEST_F(Creatures, EnterSearchesAndPicksALoneResult) {
    input(QStringLiteral("txtSearchDefMora"), QStringLiteral("陆鲨"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(list(QStringLiteral("listDefMora"))->entryCount(), 3);
    EXPECT_EQ(list(QStringLiteral("listDefMora"))->selectedIndex(), -1);
    EXPECT_EQ(text(QStringLiteral("DEFR(0)")), QStringLiteral("--"));

    input(QStringLiteral("txtSearchDefMora"), QStringLiteral("烈咬"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(list(QStringLiteral("listDefMora"))->selectedText(), QStringLiteral("No.445 烈咬陆鲨  ガブリアス  龙+地"));
    EXPECT_EQ(text(QStringLiteral("DEFR(0)")), QStringLiteral("108"));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).name, QStringLiteral("烈咬陆鲨"));
    EXPECT_TRUE(text(QStringLiteral("txtRemark")).isEmpty());
}

TEST_F(Creatures, PickLoadsBaseStatsAbilitiesAndFinalStats) {
    pickAttacker(QStringLiteral("001"));
    EXPECT_EQ(baseRow(QStringLiteral("ATTR")), (QStringList{"45", "49", "49", "65", "65", "45"}));
    EXPECT_EQ(text(QStringLiteral("ATTRTotal")), QStringLiteral("318"));
    // One ability: option 2 reads "无" and cannot be chosen.
    EXPECT_EQ(text(QStringLiteral("optAttAbi1")), QStringLiteral("发芽"));
    EXPECT_EQ(text(QStringLiteral("optAttAbi2")), QStringLiteral("无"));
    EXPECT_FALSE(option(QStringLiteral("optAttAbi2"))->isEnabled());
    EXPECT_TRUE(option(QStringLiteral("optAttAbi1"))->isEnabled());
    // Level 100, 31 / 0 everywhere, neutral nature.
    EXPECT_EQ(row(QStringLiteral("ATTF")), (QStringList{"231", "134", "134", "166", "166", "126"}));
    const Combatant& atk = window->combatant(FrmDamage::kAtk);
    EXPECT_EQ(atk.name, QStringLiteral("妙蛙种子"));
    EXPECT_EQ(atk.ability, QStringLiteral("发芽"));
    EXPECT_EQ(atk.type1, QStringLiteral("草"));
    EXPECT_EQ(atk.type2, QStringLiteral("毒"));
}

TEST_F(Creatures, AbilityChoiceAndANewPickReturnToTheFirstAbility) {
    pickDefender(QStringLiteral("143"));
    EXPECT_EQ(text(QStringLiteral("optDefAbi2")), QStringLiteral("厚脂肪"));
    EXPECT_TRUE(option(QStringLiteral("optDefAbi2"))->isEnabled());
    click(option(QStringLiteral("optDefAbi2")));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).ability, QStringLiteral("厚脂肪"));

    pickDefender(QStringLiteral("016"));
    EXPECT_TRUE(option(QStringLiteral("optDefAbi1"))->isSelected());
    EXPECT_EQ(text(QStringLiteral("optDefAbi1")), QStringLiteral("锐利目光"));
    EXPECT_EQ(text(QStringLiteral("optDefAbi2")), QStringLiteral("蹒跚"));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).ability, QStringLiteral("锐利目光"));
}

TEST_F(Creatures, FixedHpCreatureAlwaysHasOneHp) {
    pickDefender(QStringLiteral("292"));
    EXPECT_EQ(text(QStringLiteral("DEFF0")), QStringLiteral("1"));
    enter(QStringLiteral("DEFE0"), QStringLiteral("252"));
    enter(QStringLiteral("txtDefLv"), QStringLiteral("50"));
    EXPECT_EQ(text(QStringLiteral("DEFF0")), QStringLiteral("1"));
    EXPECT_EQ(window->combatant(FrmDamage::kDef).final[0], 1);
}

// The database changes under the open window: a pick whose read fails (a
// column gone, the file cut short) says so with the file and the reason and
// loads nothing. The creature tables are held since the window loaded, so a
// creature pick still loads its creature.
class ChangedDatabase : public DamageWindow {
protected:
    QString failure(const char* reason) const {
        return QStringLiteral("无法读取游戏数据库文件“%1”（%2）。").arg(QDir::toNativeSeparators(path), QString::fromUtf8(reason));
    }
    const GameDatabaseCopy copy;  // made before the window loads
    const QString path = copy.path();
};

TEST_F(ChangedDatabase, APickWhoseReadFailsSaysWhyAndLoadsNothing) {
    MessageCatcher catcher;
    changeDatabase(path, {QStringLiteral("ALTER TABLE statTSSkill DROP COLUMN 威力")});
    pickMove(QStringLiteral("逆鳞"));
    settle();
    EXPECT_EQ(catcher.messages, QStringList{failure("缺少列 威力")});
    EXPECT_TRUE(text(QStringLiteral("lblSkillExp")).isEmpty());

    catcher.messages.clear();
    pickAttacker(QStringLiteral("445"));
    EXPECT_EQ(baseRow(QStringLiteral("ATTR")).first(), QStringLiteral("108"));
    QFile file(path);
    ASSERT_TRUE(file.resize(8192));
    pickDefender(QStringLiteral("373"));
    settle();
    EXPECT_TRUE(catcher.messages.isEmpty());
    EXPECT_EQ(baseRow(QStringLiteral("DEFR")), (QStringList{"95", "135", "80", "110", "80", "100"}));

    choose(drop(QStringLiteral("cboAtkProp")), QStringLiteral("水"));
    settle();
    EXPECT_EQ(catcher.messages, QStringList{failure("文件已损坏")});
    EXPECT_EQ(list(QStringLiteral("listAtkMora"))->entryCount(), 0);
}

}  // namespace
}  // namespace ts::test
