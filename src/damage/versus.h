#pragma once
// One attacker against the whole competitive list: the damage calculation of
// the damage window, run with every creature of statRaceBattle (once per
// ability) as the defender, and the table made of the results: its order,
// filter and summary, and its texts for the clipboard and a CSV file.
// Pure computation apart from the two table readers; the window gathers the
// attacker's side from the damage window and shows the rows.

#include "damage/checks.h"
#include "damage/damage.h"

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
// full; no stages, status or field effects.
struct VersusSettings {
    QString levelText = QStringLiteral("100");
    std::array<std::int32_t, 6> effort{};
    bool favourableNature = false;  // the defence that the move hits times 1.1
};

inline const QString kVersusLevelRemark = QStringLiteral("请正确输入守方等级。");

// The defenders' level: a whole number from 1 to 100, else nothing.
std::optional<std::int32_t> versusLevel(const QString& text);

enum class VersusColumn { Number, Name, Types, Ability, Hp, Defence, Damage, MaxHpShare, KnockOut, Hit };
inline constexpr int kVersusColumnCount = 10;

// "编号", "精灵", "属性", "特性", "HP", "防御", "伤害范围", "最大HP%", "秒杀几率", "命中率".
const std::array<QString, kVersusColumnCount>& versusHeaders();
// Whether the column holds a number (a range counts by its upper end); the
// others hold names.
bool isNumericVersusColumn(VersusColumn column);

struct VersusRow {
    int order = 0;   // place in the computed table
    int number = 0;  // MXID
    std::int32_t hp = 0;       // the defender's final HP
    std::int32_t defence = 0;  // its final defence that the move hits
    DamageResult result;
    std::array<QString, kVersusColumnCount> cells;  // the texts shown

    const QString& cell(VersusColumn column) const { return cells[std::size_t(column)]; }
};

struct VersusTable {
    std::vector<VersusRow> rows;  // creature order, first ability first; empty when refused
    QStringList remarks;          // why nothing was computed, one line each
};

// `checks` and `attackerSide` are what the damage window's checks and its
// calculation read at this moment; of them only the attacker's side counts
// (its checks, the attacker, the move, weather, the attacker's status and
// stages, the attack and accuracy multipliers). The type chart is read once
// per attacking type, not once per row; the move state is copied for every row.
VersusTable computeVersusTable(const DamageCheckInputs& checks, const DamageInput& attackerSide,
                               const VersusSettings& settings, const std::vector<VersusCreature>& creatures,
                               TypeChart& chart);

// Orders by one column; ties keep the computed order whichever the direction.
void sortVersusRows(std::vector<VersusRow>& rows, VersusColumn column, bool descending);

// Whether 精灵, 属性 or 特性 contains the filter text, or the row's number is the
// number it gives ("25", "025" or "No.025"); an empty filter matches every row.
bool versusRowMatches(const VersusRow& row, const QString& filter);
std::vector<VersusRow> filterVersusRows(const std::vector<VersusRow>& rows, const QString& filter);

// "一击必杀：A  可能一击：B  无效：C  共 N 行": knock-out chance 100, between 0
// and 100, damage 0, and all rows.
QString versusSummary(const std::vector<VersusRow>& rows);

// Header and rows, tab-separated, every line ending in CRLF.
QString versusClipboardText(const std::vector<VersusRow>& rows);

inline const QString kVersusCsvFileName = QStringLiteral("对全体伤害表.csv");
// Header and rows as CSV: UTF-8 with a byte-order mark, CRLF after every
// record, fields with a comma, quote or line break quoted (quotes doubled).
QByteArray versusCsv(const std::vector<VersusRow>& rows);

}  // namespace ts
