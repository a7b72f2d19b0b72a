// One attacker against the competitive list: the rows, the defenders' set-up,
// refusals, and the table's order, filter, summary, clipboard and CSV texts.
#include "damage/versus.h"

#include "common/gametables.h"
#include "damage/exact.h"
#include "damage/exactreport.h"
#include "damage/report.h"
#include "damage/typechart.h"
#include "damage_fixture.h"
#include "data/database.h"
#include "support/gamedb.h"


#include <cmath>

using namespace ts;
using namespace ts::test;

namespace {

// Checks the table that sets one attacker against each creature and ability of the competitive
// list, in both the formula's and the game's computation. The fixture opens the database and reads
// the list once for its tests, which compute whole tables and compare them with the single
// calculation for a defender that againstRow sets up separately. The later tests need no database:
// they sort, filter, sum up and export a few hand-made rows. Rows made there point to their
// creature instead of holding it, so the creature has to outlive them. A row's order is its place
// in the computed table, which sorted and filtered views refer back to.
class Versus : public ::testing::Test {
protected:
    // The database has to be open before the list is read from it. Both objects are then shared by
    // the fixture's tests, which only read them.
    static void SetUpTestSuite() {
        db = new GameDatabase();
        QString error;
        ASSERT_TRUE(db->open(&error)) << error.toStdString();
        creatures = new std::vector<VersusCreature>();
        ASSERT_TRUE(readVersusCreatures(*db, creatures, &error)) << error.toStdString();
    }
    // Deleting a null pointer does nothing, so this also works when the set-up stopped before the
    // list was created.
    static void TearDownTestSuite() {
        delete creatures;
        delete db;
    }

    // Searches by number because the number is not the place in the list, which begins with
    // No.002. An unknown number fails the test but still returns the first creature, so the caller
    // has a valid reference.
    static const VersusCreature& creature(int number) {
        for (const VersusCreature& c : *creatures)
            if (c.number == number)
                return c;
        ADD_FAILURE() << "no creature " << number;
        return creatures->front();
    }

    // `attacker` against a row's defender set up by hand as the damage window
    // does it: the stats from the texts of its boxes (31 individual values),
    // a favourable nature on the hit defence.
    static DamageInput againstRow(const DamageInput& attacker, const VersusRow& row, const QString& level,
                                  const std::array<std::int32_t, 6>& effort, bool favourable = false) {
        const VersusCreature& c = creature(row.number);
        DamageInput in = attacker;
        // Starts from an empty defender, so nothing of a defender already in the attacker's input
        // gets into the comparison.
        in.def = Combatant{};
        in.def.name = c.name;
        // Taken from the row and not from the creature, which may have two abilities with a row
        // for each.
        in.def.ability = row.cell(VersusColumn::Ability);
        in.def.type1 = c.type1;
        in.def.type2 = c.type2;
        // Has to come before calcFinalAbility, which works the stats out from the multipliers. The
        // index follows the move: defence for a physical one, special defence for a special one.
        if (favourable)
            in.def.natureMul[std::size_t(hitDefenceIndex(attacker.move.moveCategory))] = 1.1;
        SideTexts texts;
        for (std::size_t s = 0; s < 6; ++s) {
            texts.base[s] = QString::number(c.base[s]);
            texts.iv[s] = QStringLiteral("31");
            texts.ev[s] = QString::number(effort[s]);
        }
        texts.level = level;
        texts.selectedEntry = c.entry;
        // Fills in.def.final from the texts; the loop below can copy the stats into the boxes only
        // after this call. The side is 1 for the defender, while garchompOutrage passes 0 for the
        // attacker.
        calcFinalAbility(1, texts, in.def);
        for (std::size_t s = 0; s < 6; ++s)
            in.defFinalBox[s] = in.def.final[s];
        in.defEntry = c.entry;
        return in;
    }

    // 烈咬陆鲨 at level 100, adamant (attack 1.1, special attack 0.9), effort
    // 255 in attack and speed, using 逆鳞 (120, dragon, physical): attack 394,
    // as the damage window computes it.
    static DamageInput garchompOutrage() {
        DamageInput in;
        const VersusCreature& c = creature(445);
        in.atk.name = c.name;
        in.atk.ability = c.abilities[0];
        in.atk.type1 = c.type1;
        in.atk.type2 = c.type2;
        // The places are HP, attack, defence, special attack, special defence, speed, the same
        // order as base, iv and ev. HP keeps 1.
        in.atk.natureMul = {1, 1.1, 1, 0.9, 1, 1};
        SideTexts texts;
        for (std::size_t k = 0; k < 6; ++k) {
            texts.base[k] = QString::number(c.base[k]);
            texts.iv[k] = QStringLiteral("31");
            texts.ev[k] = QStringLiteral("0");
        }
        // Overwrites two of the zeros set in the loop: place 1 is attack, place 5 is speed.
        texts.ev[1] = texts.ev[5] = QStringLiteral("255");
        texts.level = QStringLiteral("100");
        texts.selectedEntry = c.entry;
        calcFinalAbility(0, texts, in.atk);
        for (std::size_t k = 0; k < 6; ++k) {
            in.atkFinalBox[k] = in.atk.final[k];
            // The individual values are needed twice: as texts for the stats above, and as numbers
            // here, from which 觉醒力量 gets its type and power in a later test.
            in.atkIVBox[k] = 31;
        }
        in.move.moveName = QStringLiteral("逆鳞");
        in.move.moveType = QStringLiteral("龙");
        in.move.moveCategory = QStringLiteral("物理");
        in.move.movePower = 120;
        in.move.moveAccuracy = 100;
        // Exactly one hit, so the damage range of a row is that of a single hit.
        in.move.moveMinHits = in.move.moveMaxHits = 1;
        return in;
    }

    // The damage window's checks with attacker and move chosen and valid.
    static DamageCheckInputs acceptedChecks() {
        // The starting point for the refusal tests, which spoil one or two of these fields. An
        // index of 0 means that something is chosen; -1 would mean that nothing is.
        DamageCheckInputs checks;
        checks.atkMoraIndex = checks.defMoraIndex = checks.atkSkillIndex = 0;
        checks.atkLevel = checks.defLevel = QStringLiteral("100");
        checks.atkEffortTotal = checks.defEffortTotal = QStringLiteral("510");
        checks.atkEffort.fill(QStringLiteral("0"));
        checks.defEffort.fill(QStringLiteral("0"));
        checks.atkIndividual.fill(QStringLiteral("31"));
        checks.defIndividual.fill(QStringLiteral("31"));
        checks.moveCategory = QStringLiteral("物理");
        return checks;
    }

    // Passes checks that are accepted, so a remark in the result can only come from the attacker,
    // the settings or the chart. Each call gets a chart of its own on the shared database.
    static VersusTable table(const DamageInput& attacker, const VersusSettings& settings = {}) {
        DatabaseTypeChart chart(*db);
        return computeVersusTable(acceptedChecks(), attacker, settings, *creatures, chart);
    }

    // The held item of the game database with that name.
    static ItemData item(const QString& name) {
        std::vector<HeldItem> items;
        QString error;
        // EXPECT and not ASSERT, because the fatal form can only be used in functions returning
        // void.
        EXPECT_TRUE(readHeldItems(*db, &items, &error)) << error.toStdString();
        for (const HeldItem& i : items)
            if (i.name == name)
                return i;
        ADD_FAILURE() << "no item " << name.toStdString();
        return {};
    }

    // Number and ability together pick the row, since a creature with two abilities has two rows.
    // The pointer leads into t.rows, so the table must outlive it. A missing row gives null
    // besides the failure, which callers check before using it.
    static const VersusRow* find(const VersusTable& t, int number, const QString& ability) {
        for (const VersusRow& row : t.rows)
            if (row.number == number && row.cell(VersusColumn::Ability) == ability)
                return &row;
        ADD_FAILURE() << "no row " << number << " " << ability.toStdString();
        return nullptr;
    }

    static GameDatabase* db;
    static std::vector<VersusCreature>* creatures;
};

GameDatabase* Versus::db = nullptr;
std::vector<VersusCreature>* Versus::creatures = nullptr;

TEST_F(Versus, ReadsTheCompetitiveListAndTheEffortPresets) {
    ASSERT_EQ(creatures->size(), 295u);
    const VersusCreature& first = creatures->front();
    EXPECT_EQ(first.entry, QStringLiteral("No.002 妙蛙草  フシギソウ  草+毒"));
    EXPECT_EQ(first.number, 2);
    EXPECT_EQ(first.types, QStringLiteral("草+毒"));
    // An empty second entry means the creature has one ability; the row count in a later test
    // relies on it.
    EXPECT_EQ(first.abilities, (std::array<QString, 2>{QStringLiteral("发芽"), QString()}));
    EXPECT_EQ(first.base, (std::array<std::int32_t, 6>{60, 62, 63, 80, 80, 60}));

    std::vector<EffortPreset> presets;
    QString error;
    ASSERT_TRUE(readEffortPresets(*db, &presets, &error));
    ASSERT_EQ(presets.size(), 17u);
    EXPECT_EQ(presets[0].name, QStringLiteral("全零"));
    // Six times 85 is 510, the effort total that acceptedChecks enters too.
    EXPECT_EQ(presets[1].effort, (std::array<std::int32_t, 6>{85, 85, 85, 85, 85, 85}));
}

// The table goes after the file was opened and found complete.
TEST_F(Versus, AMissingTableNamesTheFileAndTheTable) {
    test::GameDatabaseCopy copy;
    GameDatabase broken;
    QString error;
    const bool opened = broken.open(&error);
    ASSERT_TRUE(opened) << error.toStdString();
    // Dropping the table only now makes readVersusCreatures fail, and not open().
    test::changeDatabase(copy.path(), {QStringLiteral("DROP TABLE statRaceBattle")});
    std::vector<VersusCreature> read;
    EXPECT_FALSE(readVersusCreatures(broken, &read, &error));
    EXPECT_TRUE(error.contains(GameDatabase::kFileName) && error.contains(QStringLiteral("statRaceBattle")))
        << error.toStdString();
}

// A hand-worked row (the damage window's own example): 暴飞龙 defends with 196
// (HP 331); base floor(42 * 120 * 394 / 196 / 50 + 2) = 204; dragon on dragon
// 2, same type 1.5: 612, times 217/255 gives 520.
TEST_F(Versus, OneRowPerCreatureAndAbilityWithTheReportsTexts) {
    const VersusTable t = table(garchompOutrage());
    ASSERT_TRUE(t.remarks.isEmpty()) << t.remarks.join(u'|').toStdString();
    // Counts the expected rows from the list itself: 295 creatures, of which 146 have a second
    // ability, give 441. The fixed number below also notices a change in the data.
    int abilities = 0;
    for (const VersusCreature& c : *creatures)
        abilities += c.abilities[1].isEmpty() ? 1 : 2;
    EXPECT_EQ(int(t.rows.size()), abilities);
    EXPECT_EQ(t.rows.size(), 441u);

    const VersusRow* salamence = find(t, 373, QStringLiteral("威吓"));
    ASSERT_TRUE(salamence);
    // The shares are rounded down: 520 / 331 is 157.1 % and 612 / 331 is 184.9 %, shown as 157 and
    // 184. The hit chance is padded with a space while the knock-out chance is not.
    EXPECT_EQ(salamence->cells(),
              (std::array<QString, kVersusColumnCount>{
                  QStringLiteral("No.373"), QStringLiteral("暴飞龙"), QStringLiteral("龙+飞行"), QStringLiteral("威吓"),
                  QStringLiteral("331"), QStringLiteral("196"), QStringLiteral("520～612"),
                  QStringLiteral("157％～184％"), QStringLiteral("100％"), QStringLiteral(" 100％")}));

    // Both abilities of a creature, in the stored order, one after the other.
    const VersusRow* snorlax = find(t, 143, QStringLiteral("免疫"));
    ASSERT_TRUE(snorlax);
    // order can be used as an index because the table has not been rearranged, so order + 1 is the
    // row computed next.
    EXPECT_EQ(t.rows[std::size_t(snorlax->order + 1)].cell(VersusColumn::Ability), QStringLiteral("厚脂肪"));
    // The fixed-HP creature keeps 1 HP; its ability stops the move.
    const VersusRow* shedinja = find(t, 292, QStringLiteral("属性之盾"));
    ASSERT_TRUE(shedinja);
    EXPECT_EQ(shedinja->cell(VersusColumn::Hp), QStringLiteral("1"));
    EXPECT_EQ(shedinja->cell(VersusColumn::Damage), QStringLiteral("0～0"));
}

// Every row equals what the damage calculation shows for that defender set up
// as the damage window does it: the stats from the texts of its boxes, the
// type chart read anew, the report printed.
TEST_F(Versus, EveryRowEqualsTheReportOfTheSameDefenderSetUpByHand) {
    // The cases differ in level, effort, nature, weather and the kind of move, so that each
    // setting has to reach the rows. Effort place 0 is HP and place 2 defence.
    struct Case {
        const char* what;
        QString level;
        std::array<std::int32_t, 6> effort;
        bool favourable;
        bool special;
        Weather weather;
    } cases[] = {
        {"physical, level 100, no effort", QStringLiteral("100"), {}, false, false, Weather::Normal},
        {"physical, favourable, HP and defence", QStringLiteral("50"), {255, 0, 255, 0, 0, 0}, true, false,
         Weather::Sunny},
        {"special (hidden power), favourable", QStringLiteral("77"), {85, 85, 85, 85, 85, 85}, true, true,
         Weather::Rainy},
    };
    for (const Case& k : cases) {
        DamageInput attacker = garchompOutrage();
        attacker.weather = k.weather;
        // Moves the hit defence from place 2 to place 4. The type is entered as 普通 although the
        // individual values make it fire, so the rows must use the computed type.
        if (k.special) {
            attacker.move.moveName = QStringLiteral("觉醒力量");
            attacker.move.moveType = QStringLiteral("普通");
            attacker.move.moveCategory = QStringLiteral("特殊");
            attacker.move.movePower = 9999;
            attacker.atkIVBox = {31, 30, 31, 30, 31, 30};  // fire, 70
        }
        VersusSettings settings;
        settings.levelText = k.level;
        settings.effort = k.effort;
        settings.favourableNature = k.favourable;
        const VersusTable t = table(attacker, settings);
        ASSERT_EQ(t.rows.size(), 441u) << k.what;

        for (const VersusRow& row : t.rows) {
            const DamageInput in = againstRow(attacker, row, k.level, k.effort, k.favourable);
            DatabaseTypeChart chart(*db);
            // The calculation gets a move state of its own for each row, and the report is printed
            // from that same object afterwards, so nothing one defender leaves in it reaches the
            // next.
            MoveState move = in.move;
            IgnoreBounds bounds;
            const DamageOutcome outcome = computeDamage(in, move, bounds, chart);
            ASSERT_TRUE(outcome.result);
            const QStringList lines = formatDamageReport(in, move, *outcome.result).split(QStringLiteral("\r\n"));
            const QString at =
                QStringLiteral("%1 %2 (%3)").arg(row.number).arg(in.def.ability, QString::fromUtf8(k.what));
            EXPECT_EQ(QStringLiteral("伤害范围：") + row.cell(VersusColumn::Damage) + QStringLiteral("  命中率：") +
                          row.cell(VersusColumn::Hit),
                      lines[2])
                << at.toStdString();
            EXPECT_EQ(QStringLiteral("伤害百分比(最大HP)：") + row.cell(VersusColumn::MaxHpShare), lines[3])
                << at.toStdString();
            EXPECT_EQ(QStringLiteral("秒杀几率(现有HP)：") + row.cell(VersusColumn::KnockOut), lines[5])
                << at.toStdString();
            EXPECT_EQ(row.cell(VersusColumn::Hp), QString::number(in.def.final[0])) << at.toStdString();
            // The column shows the stat that the move hits: place 4, special defence, for the
            // special case and place 2, defence, for the others.
            EXPECT_EQ(row.cell(VersusColumn::Defence), QString::number(in.def.final[k.special ? 4 : 2]))
                << at.toStdString();
        }
    }
}

// Only the attacker's side of the damage window counts: its defender, the
// defender's stages, status, field effects, remaining HP and both ignore
// boxes make no difference.
TEST_F(Versus, TheDamageWindowsDefenderSideIsNotUsed) {
    const VersusTable plain = table(garchompOutrage());
    // Each defender field changed here would alter or prevent an ordinary calculation, so equal
    // tables mean that the table replaces or ignores them.
    DamageInput in = garchompOutrage();
    in.def.name = QStringLiteral("乙");
    in.def.ability = QStringLiteral("属性之盾");
    in.defFinalBox = {1, 1, 1, 1, 1, 1};
    in.hpRate = 0.01;
    in.incDefRate = in.incSdfRate = in.incDgeRate = 4;
    in.optDefStatus1 = false;
    in.chkDefStatus7 = in.chkDefStatus8 = in.chkDefStatus9 = in.chkDefStatus10 = true;
    in.chkIgnoreAtt = in.chkIgnoreDef = true;
    DamageCheckInputs checks = acceptedChecks();
    // No defender chosen and a defender level of 0. The same faults on the attacker's side are
    // refused in the next test; here they must not lead to a remark.
    checks.defMoraIndex = -1;
    checks.defLevel = QStringLiteral("0");
    checks.hpRate = 0;
    DatabaseTypeChart chart(*db);
    const VersusTable t = computeVersusTable(checks, in, {}, *creatures, chart);
    // A fatal check, because the loop below indexes both tables with the same i.
    ASSERT_EQ(t.rows.size(), plain.rows.size());
    for (std::size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(t.rows[i].cells(), plain.rows[i].cells()) << i;

    // The attacker's own conditions do count.
    in.weather = Weather::Rainy;
    // The input still carries the changed defender side, which the loop has just shown to have no
    // effect, so a difference from the plain table comes from the attacker's conditions.
    in.incAtkRate = 2;
    const VersusTable boosted = computeVersusTable(checks, in, {}, *creatures, chart);
    EXPECT_NE(boosted.rows[0].cell(VersusColumn::Damage), plain.rows[0].cell(VersusColumn::Damage));
}

TEST_F(Versus, RefusalsLeaveTheTableEmptyWithTheirRemarks) {
    // edit spoils a fresh copy of the accepted checks and default settings, and remarks lists the
    // texts expected in order. The level must be a whole number from 1 to 100: "0", "101", "5x",
    // "1.5" and an empty text are refused, while "1" passes.
    struct Case {
        const char* what;
        void (*edit)(DamageCheckInputs&, VersusSettings&);
        QStringList remarks;
    } cases[] = {
        {"nothing chosen",
         [](DamageCheckInputs& c, VersusSettings&) { c.atkMoraIndex = c.atkSkillIndex = -1; },
         {QStringLiteral("请选择攻击方精灵。"), QStringLiteral("请选择攻击技能。")}},
        {"status move", [](DamageCheckInputs& c, VersusSettings&) { c.moveCategory = QStringLiteral("变化"); },
         {QStringLiteral("变化系技能无法进行伤害计算，请重新选择技能。")}},
        {"level 0", [](DamageCheckInputs&, VersusSettings& s) { s.levelText = QStringLiteral("0"); },
         {kVersusLevelRemark}},
        {"level 101", [](DamageCheckInputs&, VersusSettings& s) { s.levelText = QStringLiteral("101"); },
         {kVersusLevelRemark}},
        {"level text", [](DamageCheckInputs&, VersusSettings& s) { s.levelText = QStringLiteral("5x"); },
         {kVersusLevelRemark}},
        {"level empty", [](DamageCheckInputs&, VersusSettings& s) { s.levelText.clear(); }, {kVersusLevelRemark}},
        {"attacker and level",
         [](DamageCheckInputs& c, VersusSettings& s) {
             // Two faults at once: both remarks are reported, the attacker's before the table's
             // own, instead of stopping at the first.
             c.atkLevel = QStringLiteral("0");
             s.levelText = QStringLiteral("1.5");
         },
         {QStringLiteral("请正确输入攻击方精灵等级。"), kVersusLevelRemark}},
        {"level 1", [](DamageCheckInputs&, VersusSettings& s) { s.levelText = QStringLiteral("1"); }, {}},
    };
    for (const Case& k : cases) {
        DamageCheckInputs checks = acceptedChecks();
        VersusSettings settings;
        k.edit(checks, settings);
        DatabaseTypeChart chart(*db);
        const VersusTable t = computeVersusTable(checks, garchompOutrage(), settings, *creatures, chart);
        EXPECT_EQ(t.remarks, k.remarks) << k.what;
        // Rows and remarks exclude each other: a table has rows exactly when there is no remark.
        EXPECT_EQ(t.rows.empty(), !k.remarks.isEmpty()) << k.what;
    }

    // A chart without the move's type refuses every row alike.
    MemoryTypeChart empty;
    // The refusal would be the same for 441 defenders, yet the remark is expected once and no row
    // remains.
    const VersusTable t = computeVersusTable(acceptedChecks(), garchompOutrage(), {}, *creatures, empty);
    EXPECT_TRUE(t.rows.empty());
    EXPECT_EQ(t.remarks, QStringList{QStringLiteral("数据库中缺少属性「龙」的克制数据。")});
}

// In the game's computation every row equals the game's report for that
// defender set up by hand, holding nothing; the knock-out line is the
// column "击倒" and orders it. The attacker's item and the critical hit count,
// and so does the weather between uses; 气象球 in the rain stays 普通 against
// the defenders whose ability keeps the weather off.
TEST_F(Versus, InTheGamesComputationEveryRowEqualsTheGamesReportOfTheSameDefender) {
    // Each case brings in something that the game's computation has to take from the attacker or
    // the field: held item, critical hit, sandstorm, or a move that depends on the weather.
    // atkItem is a name that is looked up in the database.
    struct Case {
        const char* what;
        QString level;
        std::array<std::int32_t, 6> effort;
        const char16_t* atkItem;
        bool crit;
        Weather weather;
        bool weatherBall = false;
    } cases[] = {
        {"level 100, no effort", QStringLiteral("100"), {}, u"无", false, Weather::Normal},
        {"level 50, HP and defence, 生命宝珠, critical", QStringLiteral("50"), {252, 0, 252, 0, 0, 0}, u"生命宝珠",
         true, Weather::Normal},
        {"level 100, HP and defence, sandstorm", QStringLiteral("100"), {252, 0, 252, 0, 0, 0}, u"无", false,
         Weather::Sandstorm},
        {"气象球 in the rain", QStringLiteral("100"), {}, u"无", false, Weather::Rainy, true},
    };
    DatabaseTypeChart chart(*db);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DamageInput attacker = garchompOutrage();
        attacker.weather = k.weather;
        attacker.exact.atkItem = item(QString::fromUtf16(k.atkItem));
        attacker.exact.chkCrit = k.crit;
        if (k.weatherBall) {
            attacker.move.moveName = QStringLiteral("气象球");
            attacker.move.moveType = QStringLiteral("普通");
            attacker.move.moveCategory = QStringLiteral("特殊");
            attacker.move.movePower = 50;
        }
        VersusSettings settings;
        settings.levelText = k.level;
        settings.effort = k.effort;
        // Switches the table to the game's computation; its rows then carry the exact part that is
        // read below.
        settings.exact = true;
        const VersusTable t = table(attacker, settings);
        ASSERT_TRUE(t.exact);
        ASSERT_EQ(t.rows.size(), 441u);

        // These counters make sure that the cases meet what they were made for. Without them, the
        // comparison could pass without one sandstorm line or one defender that keeps the weather
        // off.
        int counted = 0, calm = 0;
        for (const VersusRow& row : t.rows) {
            const DamageInput in = againstRow(attacker, row, k.level, k.effort);
            calm += in.def.ability == u"无关天气" || in.def.ability == u"气闸";
            MoveState move = in.move;
            // As in the test of the formula, move state and bounds are new for each row, so the
            // reference does not depend on the order of the rows.
            IgnoreBounds bounds;
            const ExactOutcome outcome = computeExactDamage(in, move, bounds, chart);
            ASSERT_TRUE(outcome.result) << outcome.remark.toStdString();
            const QStringList lines = formatExactReport(in, *outcome.result).split(QStringLiteral("\r\n"));
            const std::string at = QStringLiteral("%1 %2").arg(row.number).arg(in.def.ability).toStdString();
            EXPECT_EQ(QStringLiteral("伤害范围：") + row.cell(VersusColumn::Damage) + QStringLiteral("  命中率：") +
                          row.cell(VersusColumn::Hit),
                      lines[2])
                << at;
            EXPECT_EQ(QStringLiteral("伤害百分比(最大HP)：") + row.cell(VersusColumn::MaxHpShare), lines[3]) << at;
            EXPECT_EQ(QStringLiteral("秒杀几率(现有HP)：") + row.cell(VersusColumn::KnockOut), lines[5]) << at;
            // value(7) gives an empty string if the report is shorter, so a missing line fails the
            // comparison instead of reading past the end of the list.
            EXPECT_EQ(QStringLiteral("击倒：") + row.cell(VersusColumn::KnockOuts), lines.value(7)) << at;
            // Checked fatally because the next line dereferences it.
            ASSERT_TRUE(row.exact);
            // The row keeps only its knock-out line, yet sorting by it has to agree with the key
            // made from the complete result.
            EXPECT_EQ(knockOutSortKey(row.exact->line), exactKnockOutSortKey(*outcome.result)) << at;
            counted += row.cell(VersusColumn::KnockOuts).contains(QStringLiteral("含沙暴"));
        }
        if (k.weather == Weather::Sandstorm) {
            EXPECT_GT(counted, 0) << "the sandstorm between uses is counted where it decides";
        }
        if (k.weatherBall) {
            EXPECT_GT(calm, 0) << "some defender keeps the rain off";
        }
    }
}

// In the game's computation the damage window's defender side plays no part
// either: its stages, status, screens, item and entry damage. The original
// formula's table reads nothing that only the game's computation reads.
TEST_F(Versus, InTheGamesComputationTheDamageWindowsDefenderSideIsNotUsed) {
    VersusSettings exact;
    exact.exact = true;
    const VersusTable plain = table(garchompOutrage(), exact);
    DamageInput in = garchompOutrage();
    // A reference into in, so the settings below change the input that is passed to table.
    ExactInput& x = in.exact;
    x.defStage = x.spDefStage = 6;
    x.evaStage = -6;
    x.optDefStatus2 = x.optDefStatus3 = x.optDefStatus4 = true;
    x.chkReflect = x.chkLightScreen = true;
    x.defItem = item(QStringLiteral("气势披带"));
    x.chkStealthRock = true;
    x.cboSpikes = 3;
    const VersusTable t = table(in, exact);
    ASSERT_EQ(t.rows.size(), plain.rows.size());
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        EXPECT_EQ(t.rows[i].cells(), plain.rows[i].cells()) << i;
        // Compared on its own because KnockOuts is not among the cells() of the ordinary columns.
        EXPECT_EQ(t.rows[i].cell(VersusColumn::KnockOuts), plain.rows[i].cell(VersusColumn::KnockOuts)) << i;
    }
    // The request leaves the defender side out altogether: two inputs that differ only there give
    // equal requests.
    EXPECT_EQ(versusRequest(acceptedChecks(), in, exact), versusRequest(acceptedChecks(), garchompOutrage(), exact));

    // The attacker's item and critical hit count, in the game's computation only.
    x.atkItem = item(QStringLiteral("讲究头带"));
    // Set after the comparison of the requests, because the item and the critical hit belong to
    // the attacker and do change the table in the game's computation.
    x.chkCrit = true;
    EXPECT_NE(table(in, exact).rows[0].cell(VersusColumn::Damage), plain.rows[0].cell(VersusColumn::Damage));
    const VersusSettings original;
    // Without exact, even the attacker's item and critical hit drop out, so the requests are equal
    // although the inputs now differ on both sides.
    EXPECT_EQ(versusRequest(acceptedChecks(), in, original),
              versusRequest(acceptedChecks(), garchompOutrage(), original));
    const VersusTable formula = table(in, original);
    EXPECT_FALSE(formula.exact);
    // Rows of the formula carry no exact part, so whoever reads one has to check for it first.
    EXPECT_FALSE(formula.rows[0].exact);
    EXPECT_EQ(formula.rows[0].cells(), table(garchompOutrage()).rows[0].cells());
}

// The chart below counts its reads.
class CountingChart : public TypeChart {
public:
    // Counts first and then passes the call on, so a lookup that finds no row would be counted
    // too.
    std::optional<ChartRow> row(const QString& type) override {
        ++reads;
        return inner.row(type);
    }
    MemoryTypeChart inner = neutralChart();
    int reads = 0;
};

TEST_F(Versus, ReadsTheTypeChartOncePerTable) {
    CountingChart chart;
    const VersusTable t = computeVersusTable(acceptedChecks(), garchompOutrage(), {}, *creatures, chart);
    EXPECT_EQ(t.rows.size(), 441u);
    // The 441 rows share the attacking type 龙, so one read of its row serves every defender.
    EXPECT_EQ(chart.reads, 1);
}

// The repeated-use counter and the written-back power of the move state are
// the same for every row: each starts from the window's move state.
TEST_F(Versus, EveryRowStartsFromTheSameMoveState) {
    DamageInput in = garchompOutrage();
    in.move.moveName = QStringLiteral("冰球");
    in.move.moveType = QStringLiteral("冰");
    in.move.movePower = 30;
    in.move.moveAccuracy = 90;
    // Power 30 doubled twice is 120, and 90 * 0.9 * 0.9 is 72.9, shown rounded down as 72. If a
    // row passed its counter on to the next, the accuracy would fall from row to row.
    in.move.moveCounter = 2;  // the third use: power 120, accuracy 72.9
    const VersusTable t = table(in);
    ASSERT_FALSE(t.rows.empty());
    for (const VersusRow& row : t.rows)
        ASSERT_EQ(row.cell(VersusColumn::Hit), QStringLiteral(" 72％")) << row.number;
}

// --- The table built from rows ------------------------------------------------

// One creature of a hand-made table, with one ability.
VersusCreature sampleCreature(int number, const char* name, const char* types, const char* ability) {
    // Leaves entry, base stats and the two separate types at their defaults, since makeRow
    // supplies the numbers of hand-made rows directly.
    VersusCreature c;
    c.number = number;
    c.name = QString::fromUtf8(name);
    c.types = QString::fromUtf8(types);
    c.abilities[0] = QString::fromUtf8(ability);
    return c;
}

// Names in pinyin order 阿柏怪 (a), 波克基斯 (bo), 草苗龟 (cao); their code
// points run 波 < 草 < 阿.
const std::vector<VersusCreature>& sampleCreatures() {
    // 阿柏怪 is in the list twice with different abilities, which gives the sort tests rows that tie
    // by number, name and types.
    static const std::vector<VersusCreature> creatures = {
        sampleCreature(24, "阿柏怪", "毒", "威吓"),       sampleCreature(468, "波克基斯", "普通+飞行", "活力"),
        sampleCreature(388, "草苗龟", "草", "茂盛"),      sampleCreature(24, "阿柏怪", "毒", "蜕皮"),
        sampleCreature(130, "暴鲤龙", "水+飞行", "威吓")};
    return creatures;
}

// Stores the address of creature, so a temporary must not be passed. HP rises with order and
// defence falls, which makes sorting by the two columns give opposite results. The lower damage is
// 85 % of the upper, rounded down, while the lower share keeps its fraction.
VersusRow makeRow(int order, const VersusCreature& creature, double damageMax, double shareMax, double ko,
                  double hit) {
    VersusRow row;
    row.order = order;
    row.creature = &creature;
    row.number = creature.number;
    row.hp = 100 + order;
    row.defence = 200 - order;
    row.hitsDefence = true;
    row.result.damageMin = std::floor(damageMax * 0.85);
    row.result.damageMax = damageMax;
    row.result.maxHpShareMin = shareMax * 0.85;
    row.result.maxHpShareMax = shareMax;
    row.result.koChance = ko;
    row.result.hitChance = hit;
    return row;
}

std::vector<VersusRow> sampleRows() {
    // Rows 0 and 3 tie in damage at 120, but their shares, 60.5 and 60.4, differ only behind the
    // decimal point. Row 1 does no damage, row 2 is a certain knock-out, and row 4 a possible one
    // at 37 %.
    const std::vector<VersusCreature>& c = sampleCreatures();
    return {makeRow(0, c[0], 120, 60.5, 0, 100), makeRow(1, c[1], 0, 0, 0, 9999),
            makeRow(2, c[2], 300, 110, 100, 95), makeRow(3, c[3], 120, 60.4, 0, 100),
            makeRow(4, c[4], 250, 99.9, 37, 130)};
}

// An index holds positions in rows. Turning them into each row's order lets the tests state what
// they expect without regard to where the rows lie.
std::vector<int> orderOf(const std::vector<VersusRow>& rows, const VersusIndex& index) {
    std::vector<int> order;
    for (int i : index)
        order.push_back(rows[std::size_t(i)].order);
    return order;
}

TEST(VersusRows, SortByEveryColumnWithTiesInTableOrder) {
    // For damage, descending: 300, 250, then the two rows with 120 as 0 before 3, and last the row
    // with 0. Ties keep the table order in both directions, so a descending order is not simply
    // the ascending one reversed.
    struct Case {
        VersusColumn column;
        bool descending;
        std::vector<int> order;
    } cases[] = {
        {VersusColumn::Number, false, {0, 3, 4, 2, 1}},
        {VersusColumn::Number, true, {1, 2, 4, 0, 3}},  // ties keep the table order either way
        {VersusColumn::Name, false, {0, 3, 4, 1, 2}},   // pinyin: a, a, bao, bo, cao
        {VersusColumn::Types, false, {2, 0, 3, 1, 4}},  // cao, du, du, pu, shui
        {VersusColumn::Ability, true, {0, 4, 3, 2, 1}},
        {VersusColumn::Hp, true, {4, 3, 2, 1, 0}},
        {VersusColumn::Defence, true, {0, 1, 2, 3, 4}},
        {VersusColumn::Damage, true, {2, 4, 0, 3, 1}},
        {VersusColumn::MaxHpShare, true, {2, 4, 0, 3, 1}},  // by the upper end, unfloored: 60.5 above 60.4
        {VersusColumn::MaxHpShare, false, {1, 3, 0, 4, 2}},
        {VersusColumn::KnockOut, true, {2, 4, 0, 1, 3}},
        {VersusColumn::Hit, true, {1, 4, 0, 3, 2}},  // "∞" above 130 above 100
    };
    const std::vector<VersusRow> rows = sampleRows();
    for (const Case& k : cases) {
        VersusIndex index = allVersusRows(rows);
        std::reverse(index.begin(), index.end());  // the order the index held before plays no part
        sortVersusIndex(rows, index, k.column, k.descending);
        EXPECT_EQ(orderOf(rows, index), k.order) << int(k.column) << (k.descending ? " descending" : " ascending");
    }
}

TEST(VersusRows, FilterByNameTypeAbilityOrNumber) {
    // Surrounding spaces, a "No." in upper or lower case and leading zeros make no difference to a
    // number, so "024" finds 24. Other text may be a part of the name, types or ability. An empty
    // or blank filter keeps every row.
    struct Case {
        const char* filter;
        std::vector<int> order;
    } cases[] = {
        {"", {0, 1, 2, 3, 4}},
        {"  ", {0, 1, 2, 3, 4}},
        {"阿柏", {0, 3}},
        {"飞行", {1, 4}},
        {"威吓", {0, 4}},
        {"24", {0, 3}},
        {"024", {0, 3}},
        {"No.388", {2}},
        {"no.388 ", {2}},
        {"38", {}},  // a number matches whole numbers only
        {"水+飞", {4}},
        {"草苗龟x", {}},
    };
    for (const Case& k : cases) {
        std::vector<int> matched;
        // The rows returned by sampleRows() live until the loop ends, and only their order is kept
        // beyond it.
        for (const VersusRow& row : sampleRows())
            if (versusRowMatches(row, QString::fromUtf8(k.filter)))
                matched.push_back(row.order);
        EXPECT_EQ(matched, k.order) << k.filter;
    }
}

TEST(VersusRows, SummaryCountsTheRowsShown) {
    const std::vector<VersusRow> rows = sampleRows();
    // Row 2 at 100 % is the certain knock-out, row 4 at 37 % the possible one, and row 1 with
    // damage 0 has no effect. Rows 0 and 3 do damage without a chance to knock out and count only
    // in the total.
    EXPECT_EQ(versusSummary(rows, allVersusRows(rows)), QStringLiteral("一击必杀：1  可能一击：1  无效：1  共 5 行"));
    // Only rows named by the index are counted, so the summary follows the filter.
    EXPECT_EQ(versusSummary(rows, {2, 4}), QStringLiteral("一击必杀：1  可能一击：1  无效：0  共 2 行"));
    EXPECT_EQ(versusSummary(rows, {}), QStringLiteral("一击必杀：0  可能一击：0  无效：0  共 0 行"));
    // Damage 0 shown is no effect, whatever the chance; 0～1 is not.
    const VersusCreature& c = sampleCreatures()[0];
    // An upper damage of 0.5 is shown as 0 and counts as no effect, while 1.5 is shown as 1 and
    // does not.
    const std::vector<VersusRow> small = {makeRow(0, c, 0.5, 0, 0, 100), makeRow(1, c, 1.5, 0, 0, 100)};
    EXPECT_EQ(versusSummary(small, allVersusRows(small)), QStringLiteral("一击必杀：0  可能一击：0  无效：1  共 2 行"));
}

TEST(VersusRows, ClipboardTextIsTabSeparatedWithTheHeaderFirst) {
    // Tab, carriage return and line feed would break the columns and lines of the text. Each
    // becomes one space, so "\r\n" turns into two.
    const VersusCreature odd = sampleCreature(388, "草苗龟", "草", "a\tb\r\nc");
    const std::vector<VersusRow> rows = {sampleRows()[3], makeRow(2, odd, 300, 110, 100, 95)};
    // The index holds position 1 alone, so the first row must not appear. The shares are rounded
    // down: 110 * 0.85 is 93.5, shown as 93.
    EXPECT_EQ(versusClipboardText(rows, {1}),
              QStringLiteral("编号\t精灵\t属性\t特性\tHP\t防御\t伤害范围\t最大HP%\t秒杀几率\t命中率\r\n"
                             "No.388\t草苗龟\t草\ta b  c\t102\t198\t255～300\t93％～110％\t100％\t 95％\r\n"));
}

// Rows of the game's computation with their knock-out lines: 确定1发,
// 乱数2发 (50 %), 确定2发, 无效, 10发以上.
std::vector<VersusRow> exactSampleRows() {
    std::vector<VersusRow> rows = sampleRows();
    // Line i goes to row i, so there must be as many lines as sample rows. Two lines need 2 uses,
    // one certain and one at 1/2, so that the chance has to decide between them.
    const KnockOut lines[] = {{KnockOutKind::Uses, 1, Chance::always()},
                              {KnockOutKind::Uses, 2, Chance{1, 2, true}},
                              {KnockOutKind::Uses, 2, Chance::always(), {QStringLiteral("沙暴")}},
                              {KnockOutKind::NoDamage, 0, Chance::never()},
                              {KnockOutKind::TenOrMore, 0, Chance::never()}};
    // Each row gets a one-use chance of 1/16, which is 6.25 % and is shown as 6.3. It differs from
    // the koChance of the sample rows, so the texts reveal which of the two was used.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].exact = VersusKnockOut{Chance{1, 16, true}, lines[i]};
    return rows;
}

// "击倒" orders by the number of uses, then the higher chance; "10发以上" and
// "无效" come last. It goes into the copied and exported texts after the
// others, and the one-use chance there is the game's.
TEST(VersusRows, TheKnockOutLineOrdersAndIsCopiedAndExported) {
    const std::vector<VersusRow> rows = exactSampleRows();
    VersusIndex index = allVersusRows(rows);
    sortVersusIndex(rows, index, VersusColumn::KnockOuts, false);
    // Row 0 needs one use. Rows 2 and 1 need two, the certain one first. Row 4 needs ten or more,
    // and row 3 does no damage.
    EXPECT_EQ(orderOf(rows, index), (std::vector<int>{0, 2, 1, 4, 3}));
    sortVersusIndex(rows, index, VersusColumn::KnockOuts, true);
    // The exact reverse, since no two of these lines tie.
    EXPECT_EQ(orderOf(rows, index), (std::vector<int>{3, 4, 1, 2, 0}));
    // The two knock-out columns start in opposite directions: few uses first here, but high
    // chances first for KnockOut.
    EXPECT_FALSE(isDescendingFirst(VersusColumn::KnockOuts));
    EXPECT_TRUE(isDescendingFirst(VersusColumn::KnockOut));

    // The last argument adds the column 击倒. Row 2 has a koChance of 100, yet 6.3％ appears, taken
    // from its exact part.
    EXPECT_EQ(versusClipboardText(rows, {2}, true),
              QStringLiteral("编号\t精灵\t属性\t特性\tHP\t防御\t伤害范围\t最大HP%\t秒杀几率\t命中率\t击倒\r\n"
                             "No.388\t草苗龟\t草\t茂盛\t102\t198\t255～300\t93％～110％\t6.3％\t 95％\t确定2发（含沙暴）\r\n"));
    // With the extra column, 击倒 stands after the texts as shown and before the plain numbers. The
    // share and hit columns thus appear twice, once as text and once as a number.
    EXPECT_EQ(versusCsv(rows, {1}, true), QByteArrayLiteral("\xEF\xBB\xBF") + QStringLiteral("编号,精灵,属性,特性,HP,防御,伤害范围,最大HP%,秒杀几率,命中率,击倒,"
                                  "最小伤害,最大伤害,最小HP%,最大HP%,秒杀几率%,命中率%\r\n"
                                  "No.468,波克基斯,普通+飞行,活力,101,199,0～0,0％～0％,6.3％,∞,乱数2发（50.0%）,"
                                  "0,0,0,0,6.3,\r\n").toUtf8());
}

// Spreadsheets get numbers besides the texts as shown: the same values, plain.
TEST(VersusRows, CsvHasAByteOrderMarkCrLfQuotesWhereNeededAndTheNumbers) {
    // Holds a comma, a line break and quotation marks, the three things that force a CSV field
    // into quotes; marks inside the field are doubled.
    const VersusCreature odd = sampleCreature(468, "波克,基斯", "two\r\nlines", "say \"hi\"");
    std::vector<VersusRow> rows = {makeRow(1, odd, 0, 0, 0, 9999), sampleRows()[4], sampleRows()[2]};
    // Fractions and a negative value show how the numbers are written: 84.9 becomes 84, 95.7
    // becomes 95, and -3 is kept and not raised to 0.
    rows[1].result.maxHpShareMin = 84.9;
    rows[2].result.damageMin = -3;
    rows[2].result.hitChance = 95.7;
    const QString header = QStringLiteral(
        "编号,精灵,属性,特性,HP,防御,伤害范围,最大HP%,秒杀几率,命中率,最小伤害,最大伤害,最小HP%,最大HP%,秒杀几率%,命中率%\r\n");
    // A hit chance shown as ∞ has no number, so the last field stays empty, for 9999 as well as
    // for 130. The numeric fields carry the same rounded values as the texts, without signs or
    // padding.
    const QString text = header + QStringLiteral(
        "No.468,\"波克,基斯\",\"two\r\nlines\",\"say \"\"hi\"\"\",101,199,0～0,0％～0％,0％,∞,0,0,0,0,0,\r\n"
        "No.130,暴鲤龙,水+飞行,威吓,104,196,212～250,84％～99％,37％,∞,212,250,84,99,37,\r\n"
        "No.388,草苗龟,草,茂盛,102,198,-3～300,93％～110％,100％, 95％,-3,300,93,110,100,95\r\n");
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the Chinese texts.
    EXPECT_EQ(versusCsv(rows, allVersusRows(rows)), QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8());
    // With no row shown, the file still has its mark and header.
    EXPECT_EQ(versusCsv(rows, {}), QByteArrayLiteral("\xEF\xBB\xBF") + header.toUtf8());
}

// The file name and the caption say whose table it is; characters that
// cannot stand in a file name do not reach it.
TEST(VersusRows, CaptionAndFileNameNameTheAttackerTheMoveAndTheLevel) {
    VersusRequest request;
    request.attacker.atk.name = QStringLiteral("烈咬陆鲨");
    request.attacker.move.moveName = QStringLiteral("地震");
    request.level = 50;
    EXPECT_EQ(versusCaption(request), QStringLiteral("对全体伤害计算 — Lv.50 烈咬陆鲨 地震"));
    EXPECT_EQ(versusCsvFileName(request), QStringLiteral("对全体伤害表_烈咬陆鲨_地震_Lv50.csv"));
    // Each forbidden character becomes one underscore: the seven between c and d give seven, and
    // runs are not shortened.
    request.attacker.move.moveName = QStringLiteral("a/b:c*?\"<>|\\d");
    EXPECT_EQ(versusCsvFileName(request), QStringLiteral("对全体伤害表_烈咬陆鲨_a_b_c_______d_Lv50.csv"));
    // A request with a remark stands for a refused table, so caption and file name fall back to
    // the general ones although attacker and move are still set.
    request.remarks << kVersusLevelRemark;
    EXPECT_EQ(versusCaption(request), QStringLiteral("对全体伤害计算"));
    EXPECT_EQ(versusCsvFileName(request), QStringLiteral("对全体伤害表.csv"));
}

}  // namespace
