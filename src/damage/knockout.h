#pragma once
// Knock-outs counted the way the game deals damage: the defender's remaining
// HP as a distribution over equally likely cases, walked use by use and,
// inside a use, hit by hit. Whatever else acts on the remaining HP (damage on
// entry, between uses, an effect of a single hit) takes its place in the walk.

#include <QString>

#include <utility>
#include <vector>

namespace ts {

// A chance as two weights: the number of favourable cases out of all of them.
// Exact while the total is a whole number below 2^53; beyond that the
// weights are probabilities kept in doubles.
struct Chance {
    double favourable = 0;
    double total = 1;
    bool known = true;  // false when there were too many cases to count

    static Chance never() { return {0, 1, true}; }
    static Chance always() { return {1, 1, true}; }
    bool none() const { return known && favourable <= 0; }
    bool certain() const { return known && favourable >= total; }
    double percent() const { return known ? favourable / total * 100 : 0; }
};

// The chance in tenths of a percent, rounded half up (62.5 tenths give 63),
// but 0 only when it is none and 1000 only when it is certain.
int chanceTenths(const Chance& chance);
// The same as text with one decimal: "6.3", "99.9", "0.1", "100.0".
QString chancePercentText(const Chance& chance);

// What one hit takes from the remaining HP: one of equally weighted damages,
// half of what remains (at least 1), or all but a fixed amount.
struct HitTable {
    enum class Kind { Damages, HalfOfRemaining, DownTo };
    Kind kind = Kind::Damages;
    std::vector<std::pair<double, double>> cases;  // Damages: (damage, weight), ascending, distinct
    double total = 0;                              // Damages: the sum of the weights; 1 otherwise
    double downTo = 0;                             // DownTo: the HP the hit leaves when more remains

    // Each damage one case of weight `weight`; equal damages merge.
    static HitTable ofDamages(const std::vector<double>& damages, double weight = 1);
    static HitTable halfOfRemaining();
    static HitTable downToHp(double hp);
    // Adds the cases of another table of damages, each weight times `scale`.
    void merge(const HitTable& other, double scale);

    bool dependsOnHp() const { return kind != Kind::Damages; }
    double damageAt(double hp, double damage) const;  // what the hit takes from `hp`
    double lowest() const { return cases.empty() ? 0 : cases.front().first; }
    double highest() const { return cases.empty() ? 0 : cases.back().first; }
};

// One use of a move: its hits in order and, for each, the weight of the use
// ending after it (a 2-5-hit move: 0, 3, 3, 1, 1).
struct UseShape {
    std::vector<HitTable> hits;
    std::vector<double> endWeights;

    static UseShape single(HitTable hit);
    bool dependsOnHp() const;
    // The least and the most one use deals (tables of damages only).
    double lowestTotal() const;
    double highestTotal() const;
};

// The defender's remaining HP over all cases so far; knocked-out cases are
// kept as one weight.
class RemainingHp {
public:
    explicit RemainingHp(double hp);
    void takeHit(const HitTable& hit);
    void takeUse(const UseShape& use);
    bool anyStanding() const { return !m_states.empty(); }
    Chance knockedOut() const;

private:
    RemainingHp() = default;
    bool landInBand(const HitTable& hit);
    void landAndSort(const HitTable& hit);
    void add(const RemainingHp& other, double scale);
    void mergeStates();
    void capStates();
    void normaliseWhenInexact();

    std::vector<std::pair<double, double>> m_states;  // (remaining HP above 0, weight), ascending
    double m_knockedOut = 0;
    double m_total = 1;
    bool m_overflow = false;
};

// The knock-out line: how many uses it takes and with what chance.
enum class KnockOutKind {
    NotShown,   // a side's stats are bounds (ignore boxes): nothing to count
    NoDamage,   // the move does no damage
    Uses,       // `uses` uses can knock out, with `chance`
    TenOrMore,  // nine uses cannot
};

struct KnockOut {
    KnockOutKind kind = KnockOutKind::NotShown;
    int uses = 0;  // Uses: the smallest number 1..9 whose best case knocks out
    Chance chance;  // Uses: the chance that that many uses knock out
};

inline constexpr int kMostUsesCounted = 9;

// The chance that `uses` uses (every one landing) knock out from `hp`.
Chance knockOutChanceAfter(const UseShape& use, double hp, int uses);
// The chance of one use, and the knock-out line, from the current HP.
Chance oneUseKnockOut(const UseShape& use, double hp);
KnockOut knockOutOf(const UseShape& use, double hp);

// The line's text after "击倒：": "确定2发", "乱数3发（99.9%）", "10发以上",
// "无效"; empty when not shown.
QString knockOutLineText(const KnockOut& knockOut);

// Orders knock-outs from the strongest: fewer uses first, then the higher
// chance; then "10发以上", "无效" and not shown.
double knockOutSortKey(const KnockOut& knockOut);

}  // namespace ts
