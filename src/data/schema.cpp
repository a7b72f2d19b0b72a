/*
 * Holds the table and column names that the calculators expect of the game database. Small helpers
 * join literal names with the shared name arrays into lists, and each calculator's function
 * returns a list of tables with their columns. These lists are built on the first call and then
 * shared by reference for the life of the program. They copy strings defined at namespace scope,
 * some in other files, so a call during static initialization could meet strings not yet
 * constructed.
 */
#include "data/schema.h"

#include "common/gametables.h"

namespace ts {

namespace {

// Each name is read up to its terminating zero, so only null-terminated literals may be passed.
QStringList listOf(std::initializer_list<const char16_t*> names) {
    QStringList list;
    for (const char16_t* name : names)
        list << QString::fromUtf16(name);
    return list;
}

// Puts one leading column before a shared array of any length, so a name added to the array
// reaches each list built from it.
template <std::size_t N>
QStringList listOf(const QString& first, const std::array<QString, N>& rest) {
    QStringList list{first};
    for (const QString& name : rest)
        list << name;
    return list;
}

// The columns of the two creature tables that the damage calculator reads.
QStringList creatureColumns() {
    // Both creature tables are checked against this one list, so a column added here is required
    // of statRaceNational and statRaceBattle alike.
    QStringList columns = listOf({u"链接字符串", u"MXID", u"中文姓名", u"日文姓名", u"属性", u"遗传组", u"属性1",
                                  u"属性2", u"特性1", u"特性2"});
    for (const QString& column : kBaseStatColumns)
        columns << column;
    return columns;
}

// Used by the damage and the coverage lists, so both ask for the same chart: 攻击属性 and then one
// column for each entry of kTypeNames.
TableColumns typeChart() {
    return {QStringLiteral("statProperty"), listOf(QStringLiteral("攻击属性"), kTypeNames)};
}

}  // namespace

// statItem is left out here on purpose of the check: it appears only in the damage calculator's
// list.
const QStringList& gameTables() {
    static const QStringList tables = {
        QStringLiteral("statCommonEffort"),       QStringLiteral("statHiddenPower"),
        QStringLiteral("statIndividualNational"), QStringLiteral("statIndividualNew"),
        QStringLiteral("statPersonality"),        QStringLiteral("statProperty"),
        QStringLiteral("statRaceBattle"),         QStringLiteral("statRaceNational"),
        QStringLiteral("statTSSkill"),            QStringLiteral("statTSSkillPowerful"),
    };
    return tables;
}

const QString kHeldItemTable = QStringLiteral("statItem");

const TableColumns& heldItemColumns() {
    static const TableColumns columns = {
        kHeldItemTable, listOf({u"链接字符串", u"中文道具名", u"日文道具名", u"英文道具名", u"效果", u"效果值", u"类别",
                                u"能力", u"属性", u"专属精灵", u"投掷威力", u"自然之恩属性", u"自然之恩威力"})};
    return columns;
}

const std::array<QString, 6> kEffortColumns = {QStringLiteral("HP努力"),   QStringLiteral("物攻努力"),
                                               QStringLiteral("物防努力"), QStringLiteral("特攻努力"),
                                               QStringLiteral("特防努力"), QStringLiteral("速度努力")};
// Same stat order as kEffortColumns but different names (攻击个体 against 物攻努力), so one index serves
// both arrays while the arrays cannot stand in for each other.
const std::array<QString, 6> kHiddenPowerColumns = {QStringLiteral("HP个体"),   QStringLiteral("攻击个体"),
                                                    QStringLiteral("防御个体"), QStringLiteral("特攻个体"),
                                                    QStringLiteral("特防个体"), QStringLiteral("速度个体")};
// There is no HP column, so element i belongs to stat i + 1: 速度 at index 4 is stat 5. Indexing
// this array with a stat number directly would be off by one.
const std::array<QString, 5> kNatureColumns = {QStringLiteral("攻击"), QStringLiteral("防御"), QStringLiteral("特攻"),
                                               QStringLiteral("特防"), QStringLiteral("速度")};

// Of the three calculator lists, this one alone names the move, nature, preset and item tables;
// the two statIndividual tables are needed only by ivCalculatorColumns().
const QList<TableColumns>& damageCalculatorColumns() {
    static const QList<TableColumns> columns = {
        {QStringLiteral("statRaceNational"), creatureColumns()},
        {QStringLiteral("statRaceBattle"), creatureColumns()},
        {QStringLiteral("statTSSkill"), listOf({u"链接字符串", u"中文招名", u"日文招名", u"英文招名", u"属性", u"威力",
                                                u"命中", u"PP", u"类别", u"特别效果", u"最小连击", u"最大连击"})},
        {QStringLiteral("statTSSkillPowerful"),
         listOf({u"链接字符串", u"属性", u"威力", u"命中", u"中文招名", u"日文招名", u"英文招名"})},
        {QStringLiteral("statPersonality"), listOf(QStringLiteral("链接字符串"), kNatureColumns)},
        {QStringLiteral("statCommonEffort"), listOf(QStringLiteral("分配方式"), kEffortColumns)},
        {QStringLiteral("statHiddenPower"), listOf(QStringLiteral("觉醒力量属性"), kHiddenPowerColumns)},
        typeChart(),
        heldItemColumns(),
    };
    return columns;
}

const QList<TableColumns>& ivCalculatorColumns() {
    static const QList<TableColumns> columns = [] {
        // Gives ID, the base stats, then the two names. Both tables take a copy of this one list,
        // so they cannot drift apart.
        const QStringList species = listOf(QStringLiteral("ID"), kBaseStatColumns) + listOf({u"中文姓名", u"日文姓名"});
        return QList<TableColumns>{{QStringLiteral("statIndividualNational"), species},
                                   {QStringLiteral("statIndividualNew"), species}};
    }();
    return columns;
}

const QList<TableColumns>& coverageCalculatorColumns() {
    static const QList<TableColumns> columns = {
        typeChart(),
        {QStringLiteral("statRaceBattle"), listOf({u"属性1", u"属性2", u"特性1", u"特性2", u"链接字符串"})},
    };
    return columns;
}

}  // namespace ts
