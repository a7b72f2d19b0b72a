#pragma once
// Knock-outs counted the way the game deals damage: the defender's remaining
// HP as a distribution over equally likely cases, walked use by use and,
// inside a use, hit by hit. Whatever else acts on the remaining HP (damage on
// entry, between uses, an effect of a single hit) takes its place in the walk.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace ts {

class TextBuilder;

// A chance as two weights: the number of favourable cases out of all of them.
// Exact while the total is a whole number below 2^53; beyond that the
// weights are probabilities kept in doubles, but a count still gives
// favourable == total only when every case knocks out.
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
void appendChancePercentText(TextBuilder& out, const Chance& chance);

// What one hit takes from the remaining HP: one of equally weighted damages,
// half of what remains (at least 1), or all but a fixed amount.
struct HitTable {
    enum class Kind { Damages, HalfOfRemaining, DownTo };
    Kind kind = Kind::Damages;
    std::vector<std::pair<double, double>> cases;  // Damages: (damage, weight), ascending, distinct
    double total = 0;                              // Damages: the sum of the weights; 1 otherwise
    double downTo = 0;                             // DownTo: the HP the hit leaves when more remains

    // Each damage one case of weight `weight`; equal damages merge.
    static HitTable ofDamages(std::span<const double> damages, double weight = 1);
    static HitTable ofDamages(std::initializer_list<double> damages, double weight = 1) {
        return ofDamages(std::span<const double>(damages.begin(), damages.size()), weight);
    }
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

// A change of the defender's HP besides the hits, with the name the
// knock-out line gives it.
struct HpChange {
    double change = 0;  // HP recovered (above 0) or lost (below 0)
    QString name;
};

// What acts on the defender's remaining HP besides the hits of the move.
struct BetweenUses {
    double maxHp = 0;                 // full HP: recovery stops there and the sash acts there
    std::vector<HpChange> onEntry;    // once, before the first use, in order
    std::vector<HpChange> endOfTurn;  // after every use that leaves the defender standing, in order
    QString focusSash;                // the name of the unused sash the defender holds; empty for none

    bool any() const { return !onEntry.empty() || !endOfTurn.empty() || !focusSash.isEmpty(); }
};

// The HP after a change: recovery never above the maximum (nor lowers an HP
// already above it); an HP at or below 0 stays knocked out.
double afterChange(double hp, double change, double maxHp);

// The defender's remaining HP over all cases so far; knocked-out cases are
// kept as one weight.
class RemainingHp {
public:
    explicit RemainingHp(double hp);
    // With an unused 气势披带 (`sash`): a hit at full HP (`maxHp`) that
    // would knock out leaves 1 HP instead and uses the sash up.
    RemainingHp(double hp, double maxHp, bool sash);
    void takeHit(const HitTable& hit);
    void takeUse(const UseShape& use);
    // Recovers (change > 0, up to the maximum HP) or loses HP in every case
    // still standing; reaching 0 HP knocks out.
    void change(double change);
    bool anyStanding() const { return !m_states.empty() || !m_sashStates.empty(); }
    bool sashUsed() const { return m_sashUsed; }  // whether the sash saved any case so far
    Chance knockedOut() const;

    // The chance after one more use and the changes after it, and how many
    // of those changes some case came to, when nothing more is wanted of the
    // cases: as takeUse, change and knockedOut would give it, counted in sums
    // rather than case by case. Nothing when that cannot be told exactly (a
    // use of several hits or one that follows the HP, an unused sash, weights
    // that are not whole counts): walk the use then.
    struct LastUse {
        Chance chance;
        std::size_t changesReached = 0;
    };
    std::optional<LastUse> lastUse(const UseShape& use, std::span<const HpChange> after = {}) const;

private:
    RemainingHp() = default;
    bool landInBand(const HitTable& hit);
    void landAndSort(const HitTable& hit);
    void hitSashStates(const HitTable& hit);
    void add(const RemainingHp& other, double scale);
    void mergeStates();
    void capStates();
    void normaliseWhenInexact();

    using States = std::vector<std::pair<double, double>>;  // (remaining HP above 0, weight), ascending
    States m_states;      // the cases without an unused sash
    States m_sashStates;  // the cases whose sash is still unused
    double m_maxHp = 0;
    double m_knockedOut = 0;
    double m_total = 1;
    bool m_overflow = false;
    bool m_sashUsed = false;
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
    QStringList counted = {};  // what besides the hits the count included, in the line's order
};

inline constexpr int kMostUsesCounted = 9;

// The chance that `uses` uses (every one landing) knock out from `hp`.
Chance knockOutChanceAfter(const UseShape& use, double hp, int uses);
// The chance of one use, and the knock-out line, from the current HP.
Chance oneUseKnockOut(const UseShape& use, double hp);
KnockOut knockOutOf(const UseShape& use, double hp);

// The same with what acts between uses. `first` is the first use (a resist
// berry makes its first hit differ), `use` every later one. Entry damage
// comes off before the first use and can knock out on its own (in 1 use); a
// faint from end-of-turn damage after use k counts as a knock-out in k uses.
// `counted` names the entry and end-of-turn changes some case came to and the
// sash when it saved a case.
KnockOut knockOutOf(const UseShape& first, const UseShape& use, double hp, const BetweenUses& between);
// One use from the current HP: the sash counts (it acts inside the hit),
// entry and end-of-turn changes do not.
Chance oneUseKnockOut(const UseShape& use, double hp, const BetweenUses& between);

// The line's text after "击倒：": "确定2发", "乱数3发（99.9%）", "10发以上",
// "无效"; what the count included follows in the brackets: "确定3发（含撒菱）",
// "乱数2发（56.3%，含隐形岩、吃剩的东西）". Empty when not shown.
QString knockOutLineText(const KnockOut& knockOut);

// Orders knock-outs from the strongest: fewer uses first, then the higher
// chance; then "10发以上", "无效" and not shown.
double knockOutSortKey(const KnockOut& knockOut);

}  // namespace ts
