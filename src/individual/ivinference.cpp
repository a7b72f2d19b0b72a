/*
 * Works backwards from a creature's observed stats to the range of individual values that could
 * have produced each one. inferIndividualValues first lets checkMessages refuse bad entries and
 * only then turns the texts into integers, since the range formulas divide by the level. Each
 * stat's range is computed, cut to 0..31 where it overlaps that span, stored and added to the
 * running sums. The sums give the total, from which ivVerdict picks the closing rows of the
 * report.
 */
#include "individual/ivinference.h"

#include "common/gametables.h"
#include "common/numbers.h"
#include "individual/ivnatures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ts {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Added before flooring to round a quotient up approximately.
constexpr double kRoundUp = 0.999;
constexpr double kIvMax = 31;

// --- Checks -------------------------------------------------------------------

// The messages of the failed checks, each followed by CRLF; empty when all pass.
QString checkMessages(const IvEntries& e) {
    // Each check appends on its own and none stops the others, so three efforts out of range give
    // three messages.
    QString messages;
    auto fail = [&messages](const QString& message) { messages += message + kCrLf; };

    // An entry above 0 but at most 0.5 rounds to level 0, which the formulas
    // divide by; it is refused like 0.
    const double level = textValue(e.level);
    if (level <= 0.5 || level > 100)
        fail(QStringLiteral("请正确输入MX等级，谢谢。"));
    if (textValue(e.baseTotal) == 0)
        fail(QStringLiteral("请选择想要计算的精灵种类，谢谢。"));
    for (const QString& effort : e.effort) {
        const double value = textValue(effort);
        if (value < 0)
            fail(QStringLiteral("MX单项努力值必须为0-255之间的整数，请正确输入MX努力值，谢谢。"));
        else if (value > 255)
            fail(QStringLiteral("MX单项努力值超过上限255，请重新输入，谢谢。"));
    }
    const double effortTotal = textValue(e.effortTotal);
    if (effortTotal < 0)
        fail(QStringLiteral("MX努力值和必须为0-510之间的整数，请正确输入MX努力值，谢谢。"));
    else if (effortTotal > 510)
        fail(QStringLiteral("MX努力值超过上限510，请重新输入，谢谢。"));
    const double actualTotal = textValue(e.actualTotal);
    if (actualTotal < 0 || actualTotal > 5000)
        fail(QStringLiteral("请正确输入MX实际能力，谢谢。"));
    // The separator's multipliers are all 0 and statRange divides by them. Only the text is
    // tested, so the caller must keep natureEntry and natureMul in step.
    if (e.natureEntry == kIvNatureSeparator)
        fail(QStringLiteral("请正确选择MX性格，谢谢。"));
    return messages;
}

// --- Ranges -------------------------------------------------------------------

// The entries as the formulas take them: rounded to integers (ties to even),
// saturating at the ends of the integer range.
struct Inputs {
    std::int16_t level = 0;
    std::array<std::int32_t, 6> baseStat{};
    std::array<std::int32_t, 6> effortValue{};
    std::array<std::int32_t, 6> actualStat{};
};

Inputs readInputs(const IvEntries& e) {
    Inputs in;
    in.level = toInt16(textValue(e.level));
    for (std::size_t i = 0; i < 6; ++i) {
        in.baseStat[i] = toInt32(textValue(e.baseStat[i]));
        in.effortValue[i] = toInt32(textValue(e.effort[i]));
        in.actualStat[i] = toInt32(textValue(e.actualStat[i]));
    }
    return in;
}

struct Range {
    double min;
    double max;
};

// Both terms are exact in 64 bits, so saturated entries cannot overflow them.
Range hpRange(const Inputs& in) {
    // Undoing the last steps of the HP rule leaves d, the floored (2*base + iv + q) * level / 100.
    // At level 50 an HP of 175 gives 115.
    const std::int64_t d = std::int64_t(in.actualStat[0]) - 10 - in.level;
    const double twiceBase = 2.0 * in.baseStat[0];
    const std::int32_t q = in.effortValue[0] / 4;
    // Before flooring, the product lay from d to just under d + 1, which gives the two ends. With
    // d 115, level 50, base 100 and no effort they are 230 - 200 = 30 and floor(231.998 - 200) =
    // 31.
    return {std::floor(double(d * 100) / in.level - twiceBase - q),
            std::floor((double(d) + kRoundUp) * 100 / in.level - twiceBase - q)};
}

// Undoes the nature, then the 5, then the level. A stat of 133 with multiplier 1.1 gives 120.9 +
// 0.999, floored to 121; forwards, 121 * 1.1 = 133.1 floors back to 133.
Range statRange(const Inputs& in, std::size_t i, double natureMul) {
    // The stat before the nature multiplier, rounded up approximately.
    const double t = std::floor(in.actualStat[i] / natureMul + kRoundUp);
    const double twiceBase = 2.0 * in.baseStat[i];
    const std::int32_t q = in.effortValue[i] / 4;
    return {std::floor((t - 5) * 100 / in.level - twiceBase - q),
            std::floor((t - 5 + kRoundUp) * 100 / in.level - twiceBase - q)};
}

// Cuts a range that overlaps 0..31 down to 0..31. A range wholly outside is
// left as computed and the stat is faulty: returns false.
bool clampToIvRange(Range& r) {
    // Touching the span at one end counts as overlap: -3..0 becomes 0..0, while -3..-1 is faulty.
    if (r.max < 0 || r.min > kIvMax)
        return false;
    r.min = std::max(r.min, 0.0);
    r.max = std::min(r.max, kIvMax);
    return true;
}

// --- Report -------------------------------------------------------------------

QString rangeLines(const IvResult& result, const std::array<bool, 6>& faulty) {
    QString text = QStringLiteral("计算结果：") + kCrLf;
    for (std::size_t i = 0; i < 6; ++i) {
        if (faulty[i])
            text += QStringLiteral("此") + kStatWords[i] + QStringLiteral("个体值有误，请注意--->");
        text += kStatWords[i] + QStringLiteral("个体值：") + numberText(result.ivMin[i]) + QStringLiteral("～") +
                numberText(result.ivMax[i]) + kCrLf;
    }
    return text + kCrLf;
}

}  // namespace


QString ivVerdict(double total, bool rangeFault) {
    auto lines = [](std::initializer_list<const char16_t*> rows) {
        QString text;
        for (const char16_t* row : rows)
            text += QString::fromUtf16(row) + kCrLf;
        return text;
    };
    const QString impossible = lines({u"判断：正常来讲这是不可能的。", u"证明：一定是哪里出了问题。",
                                      u"结论：请重新试验一遍，若依旧如此，请报告BUG。"});
    // 186 = 6 * 31, the largest possible total.
    if (total < 0)
        return lines({u"条件：精灵个体值是负数。"}) + impossible;
    if (total > 186)
        return lines({u"条件：精灵个体超出了最大值。"}) + impossible;
    // Has to come before the bands: a faulty stat enters the total uncut, and the total can still
    // fall within 0..186.
    if (rangeFault)
        return lines({u"精灵某项个体有误，因此无法判断好坏。", u"请检查输入后重新计算，谢谢。"});
    // Each band excludes its upper bound: a total of 40 gets the second text, 148 the last.
    if (total < 40)
        return lines({u"这么弱的精灵还真是少见啊……留下作个纪念怎么样？"});
    if (total < 75)
        return lines({u"唉，如果还有可能的话，就请另培养一只吧……"});
    if (total < 110)
        return lines({u"只是一般而已……如果愿意，建议另选一支培养的-_-||"});
    if (total < 148)
        return lines({u"不错啊，比一般的精灵要好一些了，好好训练吧～"});
    return lines({u"这么强的精灵很难得的，请细心训练，不要浪费了这个机会啊^_^"});
}

IvResult inferIndividualValues(const IvEntries& entries) {
    IvResult result;
    result.comment = checkMessages(entries);
    if (!result.comment.isEmpty())
        return result;

    const Inputs in = readInputs(entries);
    std::array<bool, 6> faulty{};
    double sumMin = 0;
    double sumMax = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        Range r = i == 0 ? hpRange(in) : statRange(in, i, entries.natureMul[i]);
        // Changes r in place, so it must run before the ends are stored and summed.
        faulty[i] = !clampToIvRange(r);
        result.ivMin[i] = r.min;
        result.ivMax[i] = r.max;
        result.middleText[i] = numberText(std::floor((r.min + r.max) / 2));
        sumMin += r.min;
        sumMax += r.max;
    }
    // Halves the summed ends instead of adding the floored middles: six ranges of 30..31 give (180
    // + 186) / 2 = 183, while their middles add up to 180.
    const double total = std::floor((sumMin + sumMax) / 2);
    result.totalText = numberText(total);

    const bool rangeFault = std::find(faulty.begin(), faulty.end(), true) != faulty.end();
    result.comment = rangeLines(result, faulty) + QStringLiteral("个体值总和：") + signSpaceText(sumMin) +
                     QStringLiteral("～") + signSpaceText(sumMax) + kCrLf + ivVerdict(total, rangeFault);
    // One stat point spans 100 / level individual values, about 5 at level 20. The results are
    // kept all the same.
    if (in.level <= 20)
        result.comment += kCrLf + QStringLiteral("提醒：精灵等级过低，因此所测的个体值可能不准确，建议将等级提升到20级以上再进行计算。");
    result.computed = true;
    return result;
}

}  // namespace ts
