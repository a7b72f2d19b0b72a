#include "damage/knockout.h"

#include "common/numbers.h"
#include "common/textbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace ts {

namespace {

// Whole numbers up to 2^53 are exact in a double: weights below it are counts.
constexpr double kExactLimit = 9007199254740992.0;
// Distinct remaining HPs are at most the HP itself, a few hundred in the game:
// more than this come only from absurd entries, and a hit's walk stops there
// rather than hang (the hits of a use are bounded by the computation).
constexpr std::size_t kMostStates = std::size_t(1) << 16;
// The widest band of HPs counted in an array rather than sorted.
constexpr double kWidestBand = 1 << 16;

bool exactCount(double total) {
    return total <= kExactLimit;
}

bool wholeNumber(double v) {
    return std::floor(v) == v;
}

// Adds up the weights of equal HPs, which are next to each other.
void mergeSorted(std::vector<std::pair<double, double>>& cases) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (out > 0 && cases[out - 1].first == cases[i].first)
            cases[out - 1].second += cases[i].second;
        else
            cases[out++] = cases[i];
    }
    cases.resize(out);
}

// Sorts by HP and adds up the weights of equal HPs.
void mergeByHp(std::vector<std::pair<double, double>>& cases) {
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    mergeSorted(cases);
}

}  // namespace

int chanceTenths(const Chance& c) {
    if (c.none())
        return 0;
    if (c.certain())
        return 1000;
    int tenths;
    if (exactCount(c.total) && wholeNumber(c.total) && wholeNumber(c.favourable)) {
        // favourable * 1000 stays below 2^63.
        const auto f = std::uint64_t(c.favourable) * 1000;
        const auto t = std::uint64_t(c.total);
        tenths = int(f / t + (2 * (f % t) >= t ? 1 : 0));
    } else {
        // A little tolerance: the doubles carry rounding errors far below it.
        tenths = int(std::floor(c.favourable / c.total * 1000 + 0.5 + 1e-9));
    }
    return std::clamp(tenths, 1, 999);
}

QString chancePercentText(const Chance& c) {
    TextBuilder text;
    appendChancePercentText(text, c);
    return text.toString();
}

void appendChancePercentText(TextBuilder& out, const Chance& c) {
    const int tenths = chanceTenths(c);
    appendNumberText(out, tenths / 10);
    out += u'.';
    appendNumberText(out, tenths % 10);
}

HitTable HitTable::ofDamages(std::span<const double> damages, double weight) {
    HitTable t;
    t.cases.reserve(damages.size());
    for (double d : damages)
        t.cases.emplace_back(d, weight);
    // A hit's rolls come in order; the weights are all alike, so equal
    // damages add up the same in any order.
    if (std::is_sorted(damages.begin(), damages.end()))
        mergeSorted(t.cases);
    else
        mergeByHp(t.cases);
    t.total = weight * double(damages.size());
    return t;
}

HitTable HitTable::halfOfRemaining() {
    HitTable t;
    t.kind = Kind::HalfOfRemaining;
    t.total = 1;
    return t;
}

HitTable HitTable::downToHp(double hp) {
    HitTable t;
    t.kind = Kind::DownTo;
    t.total = 1;
    t.downTo = hp;
    return t;
}

void HitTable::merge(const HitTable& other, double scale) {
    for (const auto& [damage, weight] : other.cases)
        cases.emplace_back(damage, weight * scale);
    mergeByHp(cases);
    total += other.total * scale;
}

double HitTable::damageAt(double hp, double damage) const {
    switch (kind) {
    case Kind::HalfOfRemaining: return std::max(1.0, std::floor(hp / 2));
    case Kind::DownTo: return hp > downTo ? hp - downTo : 0;
    default: return damage;
    }
}

UseShape UseShape::single(HitTable hit) {
    UseShape u;
    u.hits.push_back(std::move(hit));
    u.endWeights = {1};
    return u;
}

bool UseShape::dependsOnHp() const {
    return std::any_of(hits.begin(), hits.end(), [](const HitTable& h) { return h.dependsOnHp(); });
}

double UseShape::lowestTotal() const {
    double sum = 0;
    for (std::size_t k = 0; k < hits.size(); ++k) {
        sum += hits[k].lowest();
        if (endWeights[k] > 0)
            return sum;
    }
    return sum;
}

double UseShape::highestTotal() const {
    double sum = 0;
    double best = 0;
    for (std::size_t k = 0; k < hits.size(); ++k) {
        sum += hits[k].highest();
        if (endWeights[k] > 0)
            best = sum;
    }
    return best;
}

double afterChange(double hp, double change, double maxHp) {
    if (hp <= 0)
        return hp;
    if (change > 0)
        return std::max(hp, std::min(maxHp, hp + change));
    return hp + change;
}

RemainingHp::RemainingHp(double hp) : RemainingHp(hp, 0, false) {}

RemainingHp::RemainingHp(double hp, double maxHp, bool sash) : m_maxHp(maxHp) {
    if (hp > 0)
        (sash ? m_sashStates : m_states).emplace_back(hp, 1.0);
    else
        m_knockedOut = 1;
}

void RemainingHp::takeHit(const HitTable& hit) {
    if (m_overflow)
        return;
    m_knockedOut *= hit.total;
    m_total *= hit.total;
    if (!landInBand(hit))
        landAndSort(hit);
    // After the others: a case the sash saves joins them with this hit taken.
    hitSashStates(hit);
    normaliseWhenInexact();
}

void RemainingHp::hitSashStates(const HitTable& hit) {
    if (m_sashStates.empty())
        return;
    States next;
    double saved = 0;
    for (const auto& [hp, weight] : m_sashStates) {
        const bool full = hp >= m_maxHp;
        const auto land = [&](double w, double damage) {
            const double left = hp - hit.damageAt(hp, damage);
            if (left > 0)
                next.emplace_back(left, w);
            else if (full)
                saved += w;
            else
                m_knockedOut += w;
        };
        if (hit.dependsOnHp())
            land(weight, 0);
        else
            for (const auto& [damage, count] : hit.cases)
                land(weight * count, damage);
    }
    mergeByHp(next);
    m_sashStates = std::move(next);
    if (saved > 0) {
        m_sashUsed = true;
        m_states.emplace_back(1.0, saved);
    }
    mergeStates();  // the saved cases among the others
}

void RemainingHp::change(double change) {
    if (m_overflow || change == 0)
        return;
    // The change keeps the order of the HPs; those it makes equal merge.
    const auto apply = [&](States& states) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const double left = afterChange(states[i].first, change, m_maxHp);
            const double weight = states[i].second;
            if (left <= 0)
                m_knockedOut += weight;
            else if (out > 0 && states[out - 1].first == left)
                states[out - 1].second += weight;
            else
                states[out++] = {left, weight};
        }
        states.resize(out);
    };
    apply(m_states);
    apply(m_sashStates);
}

// The usual case, whole HPs within a narrow band: the weights add up by HP in
// an array, which leaves them in order. False (nothing changed) otherwise.
bool RemainingHp::landInBand(const HitTable& hit) {
    if (hit.dependsOnHp() || m_states.empty())
        return false;
    const double lowest = m_states.front().first - hit.highest();
    const double band = m_states.back().first - hit.lowest() - lowest + 1;
    if (!(band <= kWidestBand))
        return false;
    const auto whole = [](const auto& pair) { return wholeNumber(pair.first); };
    if (!std::all_of(m_states.begin(), m_states.end(), whole) || !std::all_of(hit.cases.begin(), hit.cases.end(), whole))
        return false;
    // The room of the weights by HP stays for the next hit, of this walk or another.
    thread_local std::vector<double> room;
    std::vector<double>& byHp = room;
    byHp.assign(std::size_t(band), 0.0);
    double knockedOut = 0;
    // The damages are ascending: those that knock a case out come last.
    const auto cases = hit.cases.begin();
    const std::size_t caseCount = hit.cases.size();
    std::size_t standing = 0;  // damages that leave the case standing, more as the HP grows
    for (const auto& [hp, weight] : m_states) {
        while (standing < caseCount && hp - cases[std::ptrdiff_t(standing)].first > 0)
            ++standing;
        for (std::size_t c = 0; c < standing; ++c) {
            const auto& [damage, count] = cases[std::ptrdiff_t(c)];
            byHp[std::size_t(hp - damage - lowest)] += weight * count;
        }
        for (std::size_t c = standing; c < caseCount; ++c)
            knockedOut += weight * cases[std::ptrdiff_t(c)].second;
    }
    const std::size_t most = std::min(byHp.size(), m_states.size() * caseCount);  // HPs left at most
    m_states.clear();
    m_states.reserve(most);
    for (std::size_t i = 0; i < byHp.size(); ++i)
        if (byHp[i] > 0)
            m_states.emplace_back(lowest + double(i), byHp[i]);
    m_knockedOut += knockedOut;
    capStates();
    return true;
}

void RemainingHp::landAndSort(const HitTable& hit) {
    std::vector<std::pair<double, double>> next;
    next.reserve(m_states.size() * std::max<std::size_t>(hit.cases.size(), 1));
    auto land = [&](double hp, double weight, double damage) {
        const double left = hp - hit.damageAt(hp, damage);
        if (left <= 0)
            m_knockedOut += weight;
        else
            next.emplace_back(left, weight);
    };
    for (const auto& [hp, weight] : m_states) {
        if (hit.dependsOnHp())
            land(hp, weight, 0);
        else
            for (const auto& [damage, count] : hit.cases)
                land(hp, weight * count, damage);
    }
    m_states = std::move(next);
    mergeStates();
}

void RemainingHp::takeUse(const UseShape& use) {
    if (use.hits.size() == 1) {
        takeHit(use.hits.front());
        return;
    }
    // Every way the use can end is brought to one common total: exactly, by
    // the totals of the hits it did not make, while that total is a count;
    // else as probabilities.
    const double ends = std::accumulate(use.endWeights.begin(), use.endWeights.end(), 0.0);
    double common = m_total * ends;
    for (const HitTable& hit : use.hits)
        common *= hit.total;
    const bool exact = exactCount(common);

    RemainingHp running = *this;
    RemainingHp mixed;
    mixed.m_maxHp = m_maxHp;
    mixed.m_total = exact ? common : 1;
    for (std::size_t k = 0; k < use.hits.size(); ++k) {
        running.takeHit(use.hits[k]);
        const double end = use.endWeights[k];
        if (end <= 0)
            continue;
        double scale = end;
        if (exact)
            for (std::size_t j = k + 1; j < use.hits.size(); ++j)
                scale *= use.hits[j].total;
        else
            scale = end / ends / running.m_total;
        mixed.add(running, scale);
    }
    mixed.m_overflow = running.m_overflow;
    // The last hit ends some use, so whatever the sash did on the way counts.
    mixed.m_sashUsed = running.m_sashUsed;
    mixed.mergeStates();
    *this = std::move(mixed);
}

void RemainingHp::add(const RemainingHp& other, double scale) {
    for (const auto& [hp, weight] : other.m_states)
        m_states.emplace_back(hp, weight * scale);
    for (const auto& [hp, weight] : other.m_sashStates)
        m_sashStates.emplace_back(hp, weight * scale);
    m_knockedOut += other.m_knockedOut * scale;
}

void RemainingHp::mergeStates() {
    mergeByHp(m_states);
    mergeByHp(m_sashStates);
    capStates();
}

void RemainingHp::capStates() {
    if (m_states.size() + m_sashStates.size() > kMostStates) {
        m_overflow = true;
        m_states.clear();
        m_sashStates.clear();
    }
}

void RemainingHp::normaliseWhenInexact() {
    if (exactCount(m_total))
        return;
    for (auto& state : m_states)
        state.second /= m_total;
    for (auto& state : m_sashStates)
        state.second /= m_total;
    m_knockedOut /= m_total;
    m_total = 1;
}

Chance RemainingHp::knockedOut() const {
    if (m_overflow)
        return {0, 1, false};
    // Once the weights are probabilities their sums are off by a few units
    // in the last place, so the knocked-out weight alone could fall short of
    // the total with every case down, or reach it with one still standing.
    // Whether a knock-out is certain is read from the cases instead. (None is
    // exact already: weights are positive, so any knocked-out case counts.)
    if (!anyStanding())
        return {m_total, m_total, true};
    return {std::min(m_knockedOut, std::nextafter(m_total, 0.0)), m_total, true};
}

std::optional<RemainingHp::LastUse> RemainingHp::lastUse(const UseShape& use, std::span<const HpChange> after) const {
    if (m_overflow || !m_sashStates.empty() || m_states.empty() || use.hits.size() != 1)
        return std::nullopt;
    const HitTable& hit = use.hits.front();
    if (hit.dependsOnHp() || hit.cases.empty())
        return std::nullopt;
    // Whole HPs and whole weights within an exact total: every sum below is
    // a whole number below 2^53, the same in whatever order it is added.
    const double total = m_total * hit.total;
    if (!exactCount(total) || !wholeNumber(total) || !wholeNumber(m_knockedOut))
        return std::nullopt;
    const auto whole = [](const auto& pair) { return wholeNumber(pair.first) && wholeNumber(pair.second); };
    if (!std::all_of(m_states.begin(), m_states.end(), whole) || !std::all_of(hit.cases.begin(), hit.cases.end(), whole))
        return std::nullopt;
    // As many cases as the walk would keep never reach its limit.
    if (!(m_states.back().first - m_states.front().first + hit.highest() - hit.lowest() < double(kMostStates)))
        return std::nullopt;

    // Every change keeps the order of the HPs, so the highest HP left tells
    // whether any case stands, and the cases knocked out are those left with
    // at most some HP, `knockedOutUpTo`.
    LastUse last;
    double highest = m_states.back().first - hit.lowest();
    for (std::size_t i = 0; i < after.size() && highest > 0; ++i) {
        last.changesReached = i + 1;
        highest = afterChange(highest, after[i].change, m_maxHp);
    }
    const auto knocksOut = [&](double hp) {
        for (const HpChange& c : after)
            hp = afterChange(hp, c.change, m_maxHp);
        return hp <= 0;
    };
    double knockedOutUpTo = 0;  // knocked out: still, and no more than ...
    double standing = m_states.back().first - hit.lowest() + 1;  // ... standing (a bound, or the first HP that stands)
    while (standing - knockedOutUpTo > 1) {
        const double mid = std::floor((knockedOutUpTo + standing) / 2);
        (knocksOut(mid) ? knockedOutUpTo : standing) = mid;
    }

    // Of the ascending damages, those from some index on knock a case out,
    // an index that grows with the HP: their counts, added from the highest
    // down, are taken off as it grows.
    double counts = 0;
    for (const auto& [damage, count] : hit.cases)
        counts += count;
    double knockedOut = m_knockedOut * hit.total;
    std::size_t first = 0;
    for (const auto& [hp, weight] : m_states) {
        const double least = hp - knockedOutUpTo;  // the least damage that knocks this case out
        for (; first < hit.cases.size() && hit.cases[first].first < least; ++first)
            counts -= hit.cases[first].second;
        knockedOut += weight * counts;
    }
    last.chance = highest > 0 ? Chance{std::min(knockedOut, std::nextafter(total, 0.0)), total, true}
                              : Chance{total, total, true};
    return last;
}

Chance knockOutChanceAfter(const UseShape& use, double hp, int uses) {
    RemainingHp left(hp);
    for (int i = 0; i + 1 < uses && left.anyStanding(); ++i)
        left.takeUse(use);
    if (uses > 0 && left.anyStanding()) {
        if (const auto last = left.lastUse(use))
            return last->chance;
        left.takeUse(use);
    }
    return left.knockedOut();
}

Chance oneUseKnockOut(const UseShape& use, double hp) {
    if (!use.dependsOnHp()) {
        if (use.highestTotal() < hp)
            return Chance::never();
        if (use.lowestTotal() >= hp)
            return Chance::always();
    }
    return knockOutChanceAfter(use, hp, 1);
}

KnockOut knockOutOf(const UseShape& use, double hp) {
    if (use.dependsOnHp()) {
        // The damage follows the remaining HP: walk the uses one by one.
        RemainingHp left(hp);
        for (int n = 1; n <= kMostUsesCounted; ++n) {
            left.takeUse(use);
            const Chance c = left.knockedOut();
            if (!c.none())
                return {KnockOutKind::Uses, n, c};
        }
        return {KnockOutKind::TenOrMore, 0, {}};
    }
    const double best = use.highestTotal();
    if (best <= 0)
        return {KnockOutKind::NoDamage, 0, {}};
    int n = 1;
    while (n <= kMostUsesCounted && double(n) * best < hp)
        ++n;
    if (n > kMostUsesCounted)
        return {KnockOutKind::TenOrMore, 0, {}};
    if (double(n) * use.lowestTotal() >= hp)
        return {KnockOutKind::Uses, n, Chance::always()};
    return {KnockOutKind::Uses, n, knockOutChanceAfter(use, hp, n)};
}

namespace {

// How many of the changes between uses, from the first on, some case came
// to. They are reached in order: a change that leaves no case standing
// leaves none for the changes after it.
struct Reached {
    std::size_t onEntry = 0, endOfTurn = 0;

    static void mark(std::size_t& reached, std::size_t index) { reached = std::max(reached, index + 1); }
};

QStringList countedNames(const BetweenUses& between, const Reached& reached, bool sashUsed) {
    QStringList names;
    for (std::size_t i = 0; i < reached.onEntry; ++i)
        names << between.onEntry[i].name;
    for (std::size_t i = 0; i < reached.endOfTurn; ++i)
        names << between.endOfTurn[i].name;
    if (sashUsed)
        names << between.focusSash;
    return names;
}

// Every case, use by use, with the changes between uses.
class Walk {
public:
    Walk(double hp, const BetweenUses& between)
        : m_between(between), m_left(hp, between.maxHp, !between.focusSash.isEmpty()) {
        for (std::size_t i = 0; i < between.onEntry.size(); ++i)
            step(between.onEntry[i], m_reached.onEntry, i);
    }
    void use(const UseShape& use) {
        if (!m_left.anyStanding())
            return;
        m_left.takeUse(use);
        for (std::size_t i = 0; i < m_between.endOfTurn.size(); ++i)
            step(m_between.endOfTurn[i], m_reached.endOfTurn, i);
    }
    // The chance after a last use; the cases are not needed after it.
    Chance lastUse(const UseShape& use) {
        if (m_left.anyStanding()) {
            if (const auto last = m_left.lastUse(use, m_between.endOfTurn)) {
                m_reached.endOfTurn = std::max(m_reached.endOfTurn, last->changesReached);
                return last->chance;
            }
        }
        this->use(use);
        return knockedOut();
    }
    Chance knockedOut() const { return m_left.knockedOut(); }
    QStringList counted() const { return countedNames(m_between, m_reached, m_left.sashUsed()); }

private:
    void step(const HpChange& c, std::size_t& reached, std::size_t index) {
        if (!m_left.anyStanding())
            return;
        Reached::mark(reached, index);
        m_left.change(c.change);
    }

    const BetweenUses& m_between;
    RemainingHp m_left;
    Reached m_reached;
};

// The lowest and the highest HP over all cases, without the sash: every hit
// and every change keeps the order of HPs, so they follow the highest and the
// lowest total of each use. (The sash only ever leaves more HP.)
class Extremes {
public:
    Extremes(double hp, const BetweenUses& between) : m_between(between), m_lowest(hp), m_highest(hp) {
        for (std::size_t i = 0; i < between.onEntry.size(); ++i)
            step(between.onEntry[i], m_reached.onEntry, i);
    }
    void use(const UseShape& use) {
        m_lowest -= use.highestTotal();
        m_highest -= use.lowestTotal();
        for (std::size_t i = 0; i < m_between.endOfTurn.size(); ++i)
            step(m_between.endOfTurn[i], m_reached.endOfTurn, i);
    }
    bool canKnockOut() const { return m_lowest <= 0; }
    bool knocksOut() const { return m_highest <= 0; }
    QStringList counted() const { return countedNames(m_between, m_reached, false); }

private:
    void step(const HpChange& c, std::size_t& reached, std::size_t index) {
        if (m_highest <= 0)
            return;
        Reached::mark(reached, index);
        m_lowest = afterChange(m_lowest, c.change, m_between.maxHp);
        m_highest = afterChange(m_highest, c.change, m_between.maxHp);
    }

    const BetweenUses& m_between;
    double m_lowest, m_highest;
    Reached m_reached;
};

}  // namespace

KnockOut knockOutOf(const UseShape& first, const UseShape& use, double hp, const BetweenUses& between) {
    const UseShape* uses[2] = {&first, &use};
    const auto nth = [&](int n) -> const UseShape& { return *uses[n == 1 ? 0 : 1]; };
    if (!first.dependsOnHp() && !use.dependsOnHp()) {
        if (first.highestTotal() <= 0 && use.highestTotal() <= 0)
            return {KnockOutKind::NoDamage, 0, {}, {}};
        // The first n whose best case knocks out, found without the cases.
        Extremes extremes(hp, between);
        int n = 1;
        for (; n <= kMostUsesCounted; ++n) {
            extremes.use(nth(n));
            if (extremes.canKnockOut())
                break;
        }
        if (n > kMostUsesCounted)
            return {KnockOutKind::TenOrMore, 0, {}, extremes.counted()};
        if (between.focusSash.isEmpty()) {
            if (extremes.knocksOut())
                return {KnockOutKind::Uses, n, Chance::always(), extremes.counted()};
            Walk walk(hp, between);
            for (int k = 1; k < n; ++k)
                walk.use(nth(k));
            const Chance chance = walk.lastUse(nth(n));
            return {KnockOutKind::Uses, n, chance, walk.counted()};
        }
    }
    // The damage follows the remaining HP, or the sash can put a knock-out
    // off: walk the uses one by one.
    Walk walk(hp, between);
    for (int n = 1; n <= kMostUsesCounted; ++n) {
        walk.use(nth(n));
        const Chance c = walk.knockedOut();
        if (!c.none())
            return {KnockOutKind::Uses, n, c, walk.counted()};
    }
    return {KnockOutKind::TenOrMore, 0, {}, walk.counted()};
}

Chance oneUseKnockOut(const UseShape& use, double hp, const BetweenUses& between) {
    if (between.focusSash.isEmpty())
        return oneUseKnockOut(use, hp);
    RemainingHp left(hp, between.maxHp, true);
    left.takeUse(use);
    return left.knockedOut();
}

QString knockOutLineText(const KnockOut& k) {
    TextBuilder text;
    bool chance = false;
    switch (k.kind) {
    case KnockOutKind::NoDamage: return QStringLiteral("无效");
    case KnockOutKind::TenOrMore: text += u"10发以上"; break;
    case KnockOutKind::Uses:
        text += k.chance.certain() ? QStringView(u"确定") : QStringView(u"乱数");
        appendNumberText(text, k.uses);
        text += u'发';
        chance = k.chance.known && !k.chance.certain();
        break;
    default: return {};
    }
    // "（6.3%，含隐形岩、吃剩的东西）": the chance and what was counted, each when there.
    if (chance || !k.counted.isEmpty()) {
        text += u'（';
        if (chance) {
            appendChancePercentText(text, k.chance);
            text += u'%';
        }
        for (qsizetype i = 0; i < k.counted.size(); ++i) {
            if (i == 0)
                text += chance ? QStringView(u"，含") : QStringView(u"含");
            else
                text += u'、';
            text += k.counted[i];
        }
        text += u'）';
    }
    return text.toString();
}

double knockOutSortKey(const KnockOut& k) {
    switch (k.kind) {
    case KnockOutKind::Uses: {
        // Within [n, n + 0.5]: a certain knock-out first.
        const double p = k.chance.known ? k.chance.favourable / k.chance.total : 0.5;
        return k.uses + (1 - p) / 2;
    }
    case KnockOutKind::TenOrMore: return kMostUsesCounted + 1;
    case KnockOutKind::NoDamage: return kMostUsesCounted + 2;
    default: return kMostUsesCounted + 3;
    }
}

}  // namespace ts
