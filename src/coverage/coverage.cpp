/*
 * Works out how hard the ticked attacking types can hit each creature and writes the result as a
 * report text. makeEffectTable turns the chart rows into a table indexed by defender first;
 * bestEffects multiplies its entries for a creature's types, passes each product through
 * CheckAbility and keeps the maximum per ability slot. makeCoverageReport turns these maxima into
 * lines and offers them to an EffectReport section by section. Matching a line to a section is an
 * exact comparison of doubles, so the ability rules and the category multipliers must yield
 * identical values.
 */
#include "coverage/coverage.h"

#include "common/numbers.h"

#include <cmath>

namespace ts {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

}  // namespace

// Index 17 lies just past the type names and takes the same branch as an index out of range,
// giving kNoType.
const QString& attackTypeName(int a) {
    return a >= 0 && a < kTypeCount ? kTypeNames[std::size_t(a)] : kNoType;
}

// 4 / 1.5 and 2 / 1.5 (the "坚硬岩石" and "过滤器" rule) give exactly these doubles.
const std::array<EffectCategory, kCategoryCount> kEffectCategories = {{
    {QStringLiteral("六倍效果："), 6},
    {QStringLiteral("四倍效果："), 4},
    {QStringLiteral("8/3效果："), 8.0 / 3},
    {QStringLiteral("两倍效果："), 2},
    {QStringLiteral("4/3效果："), 4.0 / 3},
    {QStringLiteral("1倍效果："), 1},
    {QStringLiteral("1/2效果："), 0.5},
    {QStringLiteral("1/4效果："), 0.25},
    {QStringLiteral("1/8效果："), 0.125},
    {QStringLiteral("没有效果："), 0},
}};

// Swaps the indexes: chart[a][d] becomes table[d][a], so that a defender's values lie together.
// Unticked types are filled with 0, which can't raise a maximum that starts at 0.
EffectTable makeEffectTable(const TickedChart& chart) {
    EffectTable table{};
    for (int a = 0; a < kAttackTypeCount; ++a) {
        const auto& row = chart[std::size_t(a)];
        for (int d = 0; d < kTypeCount; ++d)
            table[std::size_t(d)][std::size_t(a)] = row ? (*row)[std::size_t(d)] : 0.0;
    }
    return table;
}

// The rules are tried in order and at most one applies. They produce the uneven categories: a 4
// becomes 8/3 and a 2 becomes 4/3 under 过滤器, while a fire hit of 4 on 干燥皮肤 becomes 6. An empty or
// unlisted ability leaves the value as it is.
double CheckAbility(const QString& calcDEFAbility, double DamageEffect, int calcSkillType) {
    const QString& ability = calcDEFAbility;
    const int type = calcSkillType;
    if ((ability == QStringLiteral("蓄电") || ability == QStringLiteral("电力引擎")) && type == kAttackElectric)
        return 0;
    if (ability == QStringLiteral("蓄水") && type == kAttackWater)
        return 0;
    if (ability == QStringLiteral("引火") && type == kAttackFire)
        return 0;
    if (ability == QStringLiteral("浮游") && type == kAttackGround)
        return 0;
    if (ability == QStringLiteral("厚脂肪") && (type == kAttackIce || type == kAttackFire))
        return DamageEffect / 2;
    // Only super-effective hits and hits without a type get through.
    if (ability == QStringLiteral("属性之盾") && DamageEffect < 2 && type != kAttackNoType)
        return 0;
    if (ability == QStringLiteral("耐热") && type == kAttackFire)
        return DamageEffect / 2;
    if ((ability == QStringLiteral("坚硬岩石") || ability == QStringLiteral("过滤器")) && DamageEffect >= 2)
        return DamageEffect / 1.5;
    if (ability == QStringLiteral("干燥皮肤") && type == kAttackFire)
        return DamageEffect * 1.5;
    if (ability == QStringLiteral("干燥皮肤") && type == kAttackWater)
        return 0;
    return DamageEffect;
}

std::array<double, 2> bestEffects(const CreatureRow& creature, const EffectTable& effectTable) {
    // The defending types the creature's two type names match, in type order;
    // a name that is no type (the second type of a single-typed creature)
    // matches none.
    std::array<int, kTypeCount> matched{};
    // One test covers both names, so a type named twice is still counted once. With two matched
    // types the chart values multiply: 2 and 2 give 4, 2 and 0.5 give 1.
    int matchedCount = 0;
    for (int d = 0; d < kTypeCount; ++d) {
        const QString& name = kTypeNames[std::size_t(d)];
        if (creature.creatureType1 == name || creature.creatureType2 == name)
            matched[std::size_t(matchedCount++)] = d;
    }

    std::array<double, 2> bestEffect{0, 0};
    for (int a = 0; a < kAttackTypeCount; ++a) {
        double chart = 1;
        for (int i = 0; i < matchedCount; ++i)
            chart = chart * effectTable[std::size_t(matched[std::size_t(i)])][std::size_t(a)];
        // Each slot gets its own maximum after its ability is applied, because the strongest raw
        // type may be the one that ability cancels. If every hit is cancelled, the slot stays at
        // the starting 0.
        for (std::size_t k = 0; k < 2; ++k) {
            const double e = CheckAbility(creature.abilityName[k], chart, a);
            if (bestEffect[k] < e)
                bestEffect[k] = e;
        }
    }
    return bestEffect;
}

ChartRow legendEffects(const EffectTable& effectTable) {
    ChartRow legend{};
    // Takes the maximum over single table entries, with no product of two types as in bestEffects.
    for (std::size_t d = 0; d < legend.size(); ++d) {
        double legendEffect = 0;
        for (double value : effectTable[d])
            if (value > legendEffect)
                legendEffect = value;
        legend[d] = legendEffect;
    }
    return legend;
}

std::uint32_t ChangeColor(double Index) {
    if (Index == 0)
        return 8421504;   // grey
    if (Index == 0.5)
        return 65280;     // green
    if (Index == 1)
        return 16777215;  // white
    if (Index == 2)
        return 65535;     // yellow
    return 0;             // black
}

QString chartValueText(double value) {
    // The sign is written separately, so the digits come from the absolute value: 0.5 gives " .5 "
    // and -0.5 gives "-.5 ". A plain "0" has no point and keeps its zero.
    QString digits = numberText(std::fabs(value));
    if (digits.startsWith(QStringLiteral("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + u' ';
}

QStringList chartLines(const EffectTable& effectTable) {
    QStringList lines;
    for (std::size_t a = 0; a < kAttackTypeCount; ++a) {
        QString line;
        for (std::size_t d = 0; d < kTypeCount; ++d)
            line += chartValueText(effectTable[d][a]);
        lines << line;
    }
    return lines;
}

// --- The report --------------------------------------------------------------

void EffectReport::writeHeader() {
    m_text += QStringLiteral("全国图鉴  精灵中文名称  精灵日文名称  属性") + kLineEnd + kLineEnd;
}

// The line is left open because the two callers continue differently: beginSection ends it at
// once, writeStatistics first adds the count.
double EffectReport::SeparateEffect(std::int16_t numTimes) {
    if (numTimes < 0 || numTimes >= kCategoryCount)
        return 0;
    const EffectCategory& category = kEffectCategories[std::size_t(numTimes)];
    m_text += category.heading;
    return category.multiplier;
}

void EffectReport::endLine() {
    m_text += kLineEnd;
}

// Must come before the outputEffect calls of its section, which compare with the multiplier stored
// here. sectionIndex has to be 0 to 9, since outputEffect uses it unchecked as an index into
// m_categoryCount.
void EffectReport::beginSection(std::int16_t sectionIndex) {
    m_sectionIndex = sectionIndex;
    m_currentEffect = SeparateEffect(sectionIndex);
    endLine();
}

void EffectReport::outputEffect(double DamageEffect, const QString& mxName) {
    if (DamageEffect != m_currentEffect)
        return;
    m_text += mxName + kLineEnd;
    ++m_categoryCount[std::size_t(m_sectionIndex)];
}

void EffectReport::endSection() {
    endLine();
}

// Needs all sections finished, as it reads their counts. The total counts lines, not creatures:
// one listed under two abilities adds 2.
void EffectReport::writeStatistics() {
    m_text += QStringLiteral("结果统计(共295只)：") + kLineEnd;
    m_totalCount = 0;
    for (std::int16_t i = 0; i < kCategoryCount; ++i) {
        SeparateEffect(i);
        const std::int16_t count = m_categoryCount[std::size_t(i)];
        m_text += QString::number(count) + QStringLiteral("只") + kLineEnd;
        m_totalCount = std::int16_t(m_totalCount + count);
    }
    m_text += QStringLiteral("共计(包含重复)：") + QString::number(m_totalCount) + QStringLiteral("只") + kLineEnd;
    m_text += kLineEnd;
    m_text += QStringLiteral("检查完毕！") + kLineEnd;
}

namespace {

// The lines a creature offers to each section: none, one without an ability
// name when both abilities give the same best, else one per named ability.
struct CreatureLine {
    double effect;
    QString text;
};

// A creature whose second ability is empty gets no line for that slot, although bestEffects
// computed a value for it as if it had no ability. With 浮游 alone and ground as the only ticked
// type, at a chart value of 2, the maxima are 0 and 2, and only the 0 line with "(浮游)" is made.
std::vector<CreatureLine> creatureLines(const CreatureRow& creature, const EffectTable& effectTable) {
    const std::array<double, 2> best = bestEffects(creature, effectTable);
    if (best[0] == best[1])
        return {{best[0], creature.linkText}};
    std::vector<CreatureLine> lines;
    for (std::size_t k = 0; k < 2; ++k) {
        const QString& ability = creature.abilityName[k];
        if (k == 0 || !ability.isEmpty())
            lines.push_back({best[k], creature.linkText + u'(' + ability + u')'});
    }
    return lines;
}

}  // namespace

EffectReport makeCoverageReport(const EffectTable& effectTable, const std::vector<CreatureRow>& creatures) {
    // Holds the lines in the order of the creatures, which therefore is also their order within
    // each section.
    std::vector<std::vector<CreatureLine>> evaluated;
    evaluated.reserve(creatures.size());
    for (const CreatureRow& creature : creatures)
        evaluated.push_back(creatureLines(creature, effectTable));

    EffectReport report;
    report.writeHeader();
    for (std::int16_t sectionIndex = 0; sectionIndex < kCategoryCount; ++sectionIndex) {
        report.beginSection(sectionIndex);
        for (const auto& lines : evaluated)
            for (const CreatureLine& line : lines)
                report.outputEffect(line.effect, line.text);
        report.endSection();
    }
    report.writeStatistics();
    return report;
}

}  // namespace ts
