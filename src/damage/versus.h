#pragma once
// One attacker against the whole competitive list: the damage calculation of
// the damage window (the original formula, or the game's computation with its
// knock-out line), run with every creature of statRaceBattle (once per
// ability) as the defender, and the table made of the results: its order,
// filter and summary, and its texts for the clipboard and a CSV file.
// Pure computation apart from the two table readers; the window gathers the
// attacker's side from the damage window and shows the rows.

#include "damage/checks.h"
#include "damage/damage.h"
#include "damage/knockout.h"
#include "sets/savedset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ts {

class GameDatabase;

// A creature of the competitive list (a row of statRaceBattle).
struct VersusCreature {
    QString entry;  // 链接字符串, its entry text in the damage window's list
    int number = 0;  // MXID
    QString name;    // 中文姓名
    QString types;   // 属性, e.g. "草+毒"
    QString type1, type2;
    std::array<QString, 2> abilities;  // 特性1, 特性2 (empty when it has one)
    std::array<std::int32_t, 6> base{};
};

// A named effort spread (a row of statCommonEffort).
struct EffortPreset {
    QString name;  // 分配方式
    std::array<std::int32_t, 6> effort{};
};

// Every row of statRaceBattle / statCommonEffort in stored order. False with
// a message naming the database file, the table and the reason when the
// table cannot be read.
bool readVersusCreatures(GameDatabase& db, std::vector<VersusCreature>* creatures, QString* error);
bool readEffortPresets(GameDatabase& db, std::vector<EffortPreset>* presets, QString* error);

// How every defender of the table is set up. Individual values are 31, HP
// full; no stages, status, field effects, item or entry damage.
struct VersusSettings {
    QString levelText = QStringLiteral("100");
    std::array<std::int32_t, 6> effort{};
    bool favourableNature = false;  // the defence that the move hits times 1.1
    bool exact = false;             // the game's computation (the damage window's chkExact)
};

inline const QString kVersusLevelRemark = QStringLiteral("请正确输入守方等级。");

// The defenders' level: a whole number from 1 to 100, else nothing.
std::optional<std::int32_t> versusLevel(const QString& text);

// The columns in shown order; the game's computation adds KnockOuts, the
// knock-out line.
enum class VersusColumn { Number, Name, Types, Ability, Hp, Defence, Damage, MaxHpShare, KnockOut, Hit, KnockOuts };
inline constexpr int kVersusColumnCount = 10;       // a table of the original formula
inline constexpr int kExactVersusColumnCount = 11;  // a table of the game's computation
inline int versusColumnCount(bool exact) {
    return exact ? kExactVersusColumnCount : kVersusColumnCount;
}

// "编号", "精灵", "属性", "特性", "HP", "防御", "伤害范围", "最大HP%", "秒杀几率", "命中率",
// "击倒".
const std::array<QString, kExactVersusColumnCount>& versusHeaders();
// Whether the column holds a number (a range counts by its upper end; the
// knock-out line by the number of uses, then the chance); the others hold
// names.
bool isNumericVersusColumn(VersusColumn column);
// Whether a first click on the header orders the column from its highest
// value: every number column but the knock-out line, which starts with the
// fewest uses.
bool isDescendingFirst(VersusColumn column);

// What the game's computation adds to a row: the chance that one use knocks
// out and the knock-out line.
struct VersusKnockOut {
    Chance oneUse;
    KnockOut line;
};

struct VersusRow {
    int order = 0;                             // place in the computed table
    const VersusCreature* creature = nullptr;  // of the list the table was computed from
    int ability = 0;                           // its ability 0 or 1
    int number = 0;                            // MXID
    std::int32_t hp = 0;                       // the defender's final HP
    std::int32_t defence = 0;                  // its final defence that the move hits
    bool hitsDefence = false;                  // false: the move hits no defence ("--")
    DamageResult result;
    std::optional<VersusKnockOut> exact;       // a table of the game's computation only

    const QString& abilityName() const { return creature->abilities[std::size_t(ability)]; }
    // The text a cell shows, made when it is asked for ("击倒" empty in a table
    // of the original formula).
    QString cell(VersusColumn column) const;
    // The original formula's ten columns.
    std::array<QString, kVersusColumnCount> cells() const;
    // Whether both rows are of the same creature with the same ability.
    bool sameDefender(const VersusRow& other) const {
        return creature == other.creature && ability == other.ability;
    }
};

// What a table is computed from: the attacker's side of the damage window
// with its defender's side left out (full HP, no stages, status, field
// effects or ignore boxes; for the game's computation no screens, item or
// entry damage either, and for the original formula nothing only the game's
// computation reads) and the defenders' set-up. Equal requests give equal
// tables, so a table need not be computed again for an equal one.
struct VersusRequest {
    QStringList remarks;  // why nothing is computed, one line each; empty: computed
    DamageInput attacker;
    std::int32_t level = 0;
    std::array<std::int32_t, 6> effort{};
    bool favourableNature = false;
    bool exact = false;  // the game's computation

    bool operator==(const VersusRequest& other) const;
};

// `checks` and `window` are what the damage window's checks and its
// calculation read at this moment; of them only the attacker's side counts
// (its checks, the attacker, the move, weather, the attacker's status and
// stages, the attack and accuracy multipliers; for the game's computation
// also the critical hit and the attacker's item).
VersusRequest versusRequest(const DamageCheckInputs& checks, const DamageInput& window, const VersusSettings& settings);

struct VersusTable {
    std::vector<VersusRow> rows;  // creature order, first ability first; empty when refused
    QStringList remarks;          // why nothing was computed, one line each
    bool exact = false;           // computed the game's way: the rows have "击倒"
};

// Every creature of the list with each of its abilities as the defender; the
// attacker's side is set up once and each row sets only the defender. The
// type chart is read once per attacking type, not once per row.
VersusTable computeVersusTable(const VersusRequest& request, const std::vector<VersusCreature>& creatures,
                               TypeChart& chart);
VersusTable computeVersusTable(const DamageCheckInputs& checks, const DamageInput& window,
                               const VersusSettings& settings, const std::vector<VersusCreature>& creatures,
                               TypeChart& chart);

// The damage window's defender set up as a row's defender: its entry and
// ability option, the request's level and effort, individual values 31, and
// no nature or, for a favourable one, the nature that raises the defence the
// move hits and lowers attack (which a defender does not use).
SideSetup versusDefenderSetup(const VersusRow& row, const VersusRequest& request);

// The shown rows of a table are indexes into its rows, in shown order.
using VersusIndex = std::vector<int>;
// 0, 1, ..., the rows in computed order.
VersusIndex allVersusRows(const std::vector<VersusRow>& rows);

// Orders the indexes by one column; ties keep the computed order whichever
// the direction.
void sortVersusIndex(const std::vector<VersusRow>& rows, VersusIndex& index, VersusColumn column, bool descending);

// Whether 精灵, 属性 or 特性 contains the filter text, or the row's number is the
// number it gives ("25", "025" or "No.025"); an empty filter matches every row.
bool versusRowMatches(const VersusRow& row, const QString& filter);

// "一击必杀：A  可能一击：B  无效：C  共 N 行": knock-out chance 100, between 0
// and 100, damage 0, and all rows shown.
QString versusSummary(const std::vector<VersusRow>& rows, const VersusIndex& shown);

// Header and rows shown, tab-separated, every line ending in CRLF; "击倒" last
// for a table of the game's computation.
QString versusClipboardText(const std::vector<VersusRow>& rows, const VersusIndex& shown, bool exact = false);

inline const QString kVersusCsvFileName = QStringLiteral("对全体伤害表.csv");
// "对全体伤害表_<attacker>_<move>_Lv<level>.csv" for a computed table (characters
// that cannot stand in a file name become "_"); kVersusCsvFileName otherwise.
QString versusCsvFileName(const VersusRequest& request);
// The window caption: "对全体伤害计算 — Lv.<level> <attacker> <move>" for a
// computed table, "对全体伤害计算" otherwise.
QString versusCaption(const VersusRequest& request);

// Header and rows shown as CSV: UTF-8 with a byte-order mark, CRLF after
// every record, fields with a comma, quote or line break quoted (quotes
// doubled). After the columns as shown ("击倒" last for a table of the game's
// computation) come the numbers of the texts for spreadsheets: 最小伤害,
// 最大伤害, 最小HP%, 最大HP%, 秒杀几率%, 命中率% (plain numbers; the hit chance
// empty when it is unbounded, "∞").
QByteArray versusCsv(const std::vector<VersusRow>& rows, const VersusIndex& shown, bool exact = false);

}  // namespace ts
