#include "damage/versus.h"

#include "common/gametables.h"
#include "common/numbers.h"
#include "damage/report.h"
#include "damage/typechart.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/statements.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ts {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Opens the whole table in the main slot, or says why it cannot.
RecordSet* openTable(GameDatabase& db, const QString& table, QString* error) {
    RecordSet& rs = db.query(Slot::Main, sql::selectAll(table));
    if (!rs.isOpen()) {
        *error = db.readFailureMessage(rs.lastError(), table);
        return nullptr;
    }
    rs.moveFirst();
    return &rs;
}

std::int32_t integer(const RecordSet& rs, const QString& column) {
    return toInt32(rs.number(column));
}

QString numberCell(int number) {
    return QStringLiteral("No.%1").arg(number, 3, 10, QLatin1Char('0'));
}

// The damage window's inputs with one creature of the list as the defender,
// set up as the versus settings say; the defender's side of the window plays
// no part.
DamageInput versusInput(const DamageInput& attackerSide, const VersusCreature& creature, const QString& ability,
                        std::int32_t level, const VersusSettings& settings) {
    DamageInput in = attackerSide;
    Combatant& def = in.def;
    def = Combatant{};
    def.name = creature.name;
    def.ability = ability;
    def.type1 = creature.type1;
    def.type2 = creature.type2;
    def.base = creature.base;
    def.iv.fill(31);
    def.ev = settings.effort;
    def.level = level;
    const int hit = hitDefenceIndex(in.move.moveCategory);
    if (settings.favourableNature && hit > 0)
        def.natureMul[std::size_t(hit)] = 1.1;
    for (int k = 0; k < 6; ++k)
        def.final[std::size_t(k)] = recordFinalStat(def, k, creature.entry);
    in.defEntry = creature.entry;
    for (std::size_t k = 0; k < 6; ++k)
        in.defFinalBox[k] = def.final[k];

    // Full HP, no stages, status or field effects, nothing ignored.
    in.hpRate = 1;
    in.incDefRate = in.incSdfRate = in.incDgeRate = 1;
    in.optDefStatus1 = true;
    in.chkDefStatus7 = in.chkDefStatus8 = in.chkDefStatus9 = in.chkDefStatus10 = false;
    in.chkIgnoreAtt = in.chkIgnoreDef = false;
    return in;
}

VersusRow makeRow(int order, const VersusCreature& creature, const QString& ability, const DamageInput& in,
                  const DamageResult& result) {
    VersusRow row;
    row.order = order;
    row.number = creature.number;
    row.hp = in.def.final[0];
    const int hit = hitDefenceIndex(in.move.moveCategory);
    row.defence = hit > 0 ? in.def.final[std::size_t(hit)] : 0;
    row.result = result;
    row.cells = {numberCell(creature.number),
                 creature.name,
                 creature.types,
                 ability,
                 QString::number(row.hp),
                 hit > 0 ? QString::number(row.defence) : QStringLiteral("--"),
                 damageRangeText(result),
                 maxHpShareText(result),
                 knockOutText(result),
                 hitChanceText(result)};
    return row;
}

double numericKey(const VersusRow& row, VersusColumn column) {
    switch (column) {
    case VersusColumn::Number: return row.number;
    case VersusColumn::Hp: return row.hp;
    case VersusColumn::Defence: return row.defence;
    case VersusColumn::Damage: return row.result.damageMax;
    case VersusColumn::MaxHpShare: return row.result.maxHpShareMax;
    case VersusColumn::KnockOut: return row.result.koChance;
    case VersusColumn::Hit: return row.result.hitChance;
    default: return 0;
    }
}

// Names sort as a Chinese reader expects them (by pinyin).
const QCollator& nameCollator() {
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString tsvField(const QString& cell) {
    QString text = cell;
    for (QChar c : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n')})
        text.replace(c, u' ');
    return text;
}

// The header and the rows, each line's fields made by `field` and joined by
// `separator`, every line ending in CRLF.
QString tableText(const std::vector<VersusRow>& rows, QChar separator, QString (*field)(const QString&)) {
    auto line = [&](const std::array<QString, kVersusColumnCount>& cells) {
        QStringList fields;
        for (const QString& cell : cells)
            fields << field(cell);
        return fields.join(separator) + kCrLf;
    };
    QString text = line(versusHeaders());
    for (const VersusRow& row : rows)
        text += line(row.cells);
    return text;
}

}  // namespace

bool readVersusCreatures(GameDatabase& db, std::vector<VersusCreature>* creatures, QString* error) {
    RecordSet* rs = openTable(db, QStringLiteral("statRaceBattle"), error);
    if (!rs)
        return false;
    creatures->clear();
    for (; !rs->eof(); rs->moveNext()) {
        VersusCreature c;
        c.entry = rs->text(QStringLiteral("链接字符串"));
        c.number = integer(*rs, QStringLiteral("MXID"));
        c.name = rs->text(QStringLiteral("中文姓名"));
        c.types = rs->text(QStringLiteral("属性"));
        c.type1 = rs->text(QStringLiteral("属性1"));
        c.type2 = rs->text(QStringLiteral("属性2"));
        c.abilities[0] = rs->text(QStringLiteral("特性1"));
        c.abilities[1] = rs->isNull(QStringLiteral("特性2")) ? QString() : rs->text(QStringLiteral("特性2"));
        for (std::size_t k = 0; k < 6; ++k)
            c.base[k] = integer(*rs, kBaseStatColumns[k]);
        creatures->push_back(std::move(c));
    }
    return true;
}

bool readEffortPresets(GameDatabase& db, std::vector<EffortPreset>* presets, QString* error) {
    RecordSet* rs = openTable(db, QStringLiteral("statCommonEffort"), error);
    if (!rs)
        return false;
    presets->clear();
    for (; !rs->eof(); rs->moveNext()) {
        EffortPreset p;
        p.name = rs->text(QStringLiteral("分配方式"));
        for (std::size_t k = 0; k < 6; ++k)
            p.effort[k] = integer(*rs, kEffortColumns[k]);
        presets->push_back(std::move(p));
    }
    return true;
}

std::optional<std::int32_t> versusLevel(const QString& text) {
    bool ok = false;
    const int level = text.trimmed().toInt(&ok);
    if (!ok || level < 1 || level > 100)
        return std::nullopt;
    return level;
}

const std::array<QString, kVersusColumnCount>& versusHeaders() {
    static const std::array<QString, kVersusColumnCount> headers = {
        QStringLiteral("编号"), QStringLiteral("精灵"),     QStringLiteral("属性"),    QStringLiteral("特性"),
        QStringLiteral("HP"),   QStringLiteral("防御"),     QStringLiteral("伤害范围"), QStringLiteral("最大HP%"),
        QStringLiteral("秒杀几率"), QStringLiteral("命中率")};
    return headers;
}

bool isNumericVersusColumn(VersusColumn column) {
    return column != VersusColumn::Name && column != VersusColumn::Types && column != VersusColumn::Ability;
}

VersusTable computeVersusTable(const DamageCheckInputs& checks, const DamageInput& attackerSide,
                               const VersusSettings& settings, const std::vector<VersusCreature>& creatures,
                               TypeChart& chart) {
    VersusTable table;
    table.remarks = attackerSideCheckMessages(checks);
    const std::optional<std::int32_t> level = versusLevel(settings.levelText);
    if (!level)
        table.remarks << kVersusLevelRemark;
    if (!table.remarks.isEmpty())
        return table;

    MemoizedTypeChart memo(chart);
    table.rows.reserve(creatures.size() * 2);
    for (const VersusCreature& creature : creatures) {
        for (const QString& ability : creature.abilities) {
            if (ability.isEmpty())
                continue;
            const DamageInput in = versusInput(attackerSide, creature, ability, *level, settings);
            MoveState move = in.move;  // the window's own move state never changes
            IgnoreBounds bounds;
            const DamageOutcome outcome = computeDamage(in, move, bounds, memo);
            if (!outcome.result) {  // the same for every row: the chart lacks the move's type
                table.rows.clear();
                table.remarks << outcome.remark;
                return table;
            }
            table.rows.push_back(makeRow(int(table.rows.size()), creature, ability, in, *outcome.result));
        }
    }
    return table;
}

void sortVersusRows(std::vector<VersusRow>& rows, VersusColumn column, bool descending) {
    const bool numeric = isNumericVersusColumn(column);
    const QCollator& collator = nameCollator();
    std::sort(rows.begin(), rows.end(), [&](const VersusRow& a, const VersusRow& b) {
        int c = 0;
        if (numeric) {
            const double x = numericKey(a, column);
            const double y = numericKey(b, column);
            c = x < y ? -1 : (y < x ? 1 : 0);
        } else {
            c = collator.compare(a.cell(column), b.cell(column));
        }
        if (c == 0)
            return a.order < b.order;
        return descending ? c > 0 : c < 0;
    });
}

bool versusRowMatches(const VersusRow& row, const QString& filter) {
    const QString text = filter.trimmed();
    if (text.isEmpty())
        return true;
    for (VersusColumn column : {VersusColumn::Name, VersusColumn::Types, VersusColumn::Ability})
        if (row.cell(column).contains(text, Qt::CaseInsensitive))
            return true;
    QString digits = text;
    if (digits.startsWith(QStringLiteral("No."), Qt::CaseInsensitive))
        digits = digits.mid(3);
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok && number == row.number;
}

std::vector<VersusRow> filterVersusRows(const std::vector<VersusRow>& rows, const QString& filter) {
    std::vector<VersusRow> shown;
    shown.reserve(rows.size());
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(shown),
                 [&](const VersusRow& row) { return versusRowMatches(row, filter); });
    return shown;
}

QString versusSummary(const std::vector<VersusRow>& rows) {
    int sure = 0, possible = 0, none = 0;
    for (const VersusRow& row : rows) {
        const double ko = row.result.koChance;
        sure += ko >= 100;
        possible += ko > 0 && ko < 100;
        none += std::floor(row.result.damageMax) <= 0;  // shown as "0～0"
    }
    return QStringLiteral("一击必杀：%1  可能一击：%2  无效：%3  共 %4 行")
        .arg(sure)
        .arg(possible)
        .arg(none)
        .arg(rows.size());
}

QString versusClipboardText(const std::vector<VersusRow>& rows) {
    return tableText(rows, u'\t', tsvField);
}

QByteArray versusCsv(const std::vector<VersusRow>& rows) {
    // Spreadsheet programs read a file as UTF-8 only when it starts with the mark.
    return QByteArrayLiteral("\xEF\xBB\xBF") + tableText(rows, u',', csvField).toUtf8();
}

}  // namespace ts
