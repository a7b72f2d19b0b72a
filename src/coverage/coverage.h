#pragma once
// The coverage computation: for every creature of the competitive list, the
// best multiplier that the ticked attacking types reach against its types, per
// ability, filed into ten categories; the legend values per defending type;
// and the text of the report file EffectOutput.txt.
//
// Plain values in, plain values out: the window and the database reader
// gather the inputs (coverage/coveragerun.h).

#include "common/gametables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ts {

// Attacking types 0..17: the seventeen types in type order, then "无".
inline constexpr int kAttackTypeCount = 18;
// Attacking type indexes the ability rules test.
inline constexpr int kAttackGround = 3;
inline constexpr int kAttackFire = 9;
inline constexpr int kAttackWater = 10;
inline constexpr int kAttackElectric = 12;
inline constexpr int kAttackIce = 13;
inline constexpr int kAttackNoType = 17;

// The report covers exactly this many creatures: the first rows of statRaceBattle.
inline constexpr int kCoverageCreatureCount = 295;
inline constexpr int kCategoryCount = 10;

// Caption of chkEffect(a), also the 攻击属性 of its chart row: the type names
// in type order, then "无".
const QString& attackTypeName(int a);

// The chart row of each ticked attacking type; no value for an unticked one.
using TickedChart = std::array<std::optional<ChartRow>, kAttackTypeCount>;
// effectTable[d][a]: multiplier of attacking type a against defending type d;
// 0 for an unticked type.
using EffectTable = std::array<std::array<double, kAttackTypeCount>, kTypeCount>;

EffectTable makeEffectTable(const TickedChart& chart);

// The values of one creature row that the computation reads.
struct CreatureRow {
    QString creatureType1;                 // 属性1
    QString creatureType2;                 // 属性2 (a non-type word such as "无" for a single type)
    std::array<QString, 2> abilityName;    // 特性1, 特性2 (empty when Null)
    QString linkText;                      // 链接字符串
};

// The multiplier after the defender's ability: the first rule that applies
// decides, otherwise DamageEffect comes back unchanged. calcSkillType is the
// attacking type index 0..17.
double CheckAbility(const QString& calcDEFAbility, double DamageEffect, int calcSkillType);

// bestEffect(0), bestEffect(1): the best multiplier of the ticked types per
// ability slot (0 when nothing is ticked).
std::array<double, 2> bestEffects(const CreatureRow& creature, const EffectTable& effectTable);

// The ten report categories, from six-fold to no effect.
struct EffectCategory {
    QString heading;    // e.g. "两倍效果："
    double multiplier;  // e.g. 2, 8.0 / 3
};
extern const std::array<EffectCategory, kCategoryCount> kEffectCategories;

// legendEffect per defending type: the best raw chart value of the ticked
// types, abilities left aside.
ChartRow legendEffects(const EffectTable& effectTable);

// Legend colour of a multiplier as a 24-bit value with red in the low byte:
// grey for 0, green for 0.5, white for 1, yellow for 2, black otherwise
// (exact comparison).
std::uint32_t ChangeColor(double Index);

// The hidden box lines: per attacking type 0..17, its 17 effectTable values,
// each as sign position (blank or "-"), the value without a zero before the
// point (".5") and one trailing blank.
QStringList chartLines(const EffectTable& effectTable);
QString chartValueText(double value);

// The report file's text as it is written, line by line. The calculation
// writes sections one after another; each creature line is offered to every
// section and kept only by the one whose multiplier it equals.
class EffectReport {
public:
    void writeHeader();
    // Writes the heading of category numTimes without ending the line and
    // returns its multiplier; any other value writes nothing and returns 0.
    double SeparateEffect(std::int16_t numTimes);
    void endLine();
    // Starts section sectionIndex: its heading line.
    void beginSection(std::int16_t sectionIndex);
    // Writes mxName as a line of the current section when DamageEffect is the
    // section's multiplier (exact comparison), and counts it.
    void outputEffect(double DamageEffect, const QString& mxName);
    void endSection();
    void writeStatistics();

    const QString& text() const { return m_text; }
    const std::array<std::int16_t, kCategoryCount>& categoryCount() const { return m_categoryCount; }
    std::int16_t totalCount() const { return m_totalCount; }

private:
    QString m_text;
    double m_currentEffect = 0;
    std::int16_t m_sectionIndex = 0;
    std::array<std::int16_t, kCategoryCount> m_categoryCount{};
    std::int16_t m_totalCount = 0;
};

// The complete report for these creature rows (the calculation passes the
// first 295 rows of statRaceBattle, in stored order). Each creature is
// evaluated once; its lines are offered to every section in turn.
EffectReport makeCoverageReport(const EffectTable& effectTable, const std::vector<CreatureRow>& creatures);

}  // namespace ts
