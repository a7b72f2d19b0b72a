/*
 * Works out what one attacker's move does to each creature of a list, with a row per ability, and
 * turns the rows into cells, clipboard text and CSV. The window's inputs and the settings become a
 * VersusRequest, which carries either the attacker's side or the remarks that refuse it.
 * computeVersusTable then puts one defender after another into a single input and fills a row from
 * each. Sorting reorders a VersusIndex of row numbers and the exports follow that index, so the
 * rows themselves stay in place. Rows point into the creature list, which must outlive them and
 * not be reallocated.
 */
#include "damage/versus.h"

#include "common/gametables.h"
#include "common/numbers.h"
#include "damage/exact.h"
#include "damage/exactreport.h"
#include "damage/fixedlists.h"
#include "damage/report.h"
#include "damage/typechart.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/statements.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ts {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Opens the whole table in the main slot, or says why it cannot.
RecordSet* openTable(GameDatabase& db, const QString& table, QString* error) {
    // The caller gets a pointer to the record set that query returned and does not own it. On
    // failure the message is written without testing the pointer, so error must point to a string.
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

// Pads to three digits: 25 gives No.025, while 1000 keeps its four digits.
QString numberCell(int number) {
    return QStringLiteral("No.%1").arg(number, 3, 10, QLatin1Char('0'));
}

// The damage window's inputs with its defender's side left out: full HP, no
// stages, status, field effects, nothing ignored; for the game's computation
// no screens, item or entry damage either, and for the original formula
// nothing that only the game's computation reads. Each row sets the defender.
DamageInput versusAttackerSide(const DamageInput& window, bool exact) {
    // The result is stored in the request and compared by its operator==. Resetting a defender
    // field here therefore also means that editing it in the window leaves the request equal to
    // the one before; a new defender-side input needs its reset here too.
    DamageInput in = window;
    in.def = Combatant{};
    in.defEntry.clear();
    in.defFinalBox = {};
    in.hpRate = 1;
    in.incDefRate = in.incSdfRate = in.incDgeRate = 1;
    in.optDefStatus1 = true;
    in.chkDefStatus7 = in.chkDefStatus8 = in.chkDefStatus9 = in.chkDefStatus10 = false;
    in.chkIgnoreAtt = in.chkIgnoreDef = false;
    ExactInput& x = in.exact;
    // The original formula gets a blank exact part, so two requests that differ just in those
    // inputs compare equal.
    if (!exact) {
        x = ExactInput{};
        return in;
    }
    x.defStage = x.spDefStage = x.evaStage = 0;
    x.optDefStatus2 = x.optDefStatus3 = x.optDefStatus4 = false;
    x.chkReflect = x.chkLightScreen = false;
    x.defItem = ItemData{};
    x.chkStealthRock = false;
    x.cboSpikes = 0;
    return in;
}

// One row's numbers by the formula the request names (the game's computation
// when `attacker` holds the attacker's side read for it); a refusal (the same
// for every row: the chart lacks the move's type) gives its remark.
std::optional<QString> computeRow(const std::optional<ExactAttacker>& attacker, const DamageInput& in,
                                  TypeChart& chart, VersusRow& row) {
    // Both formulas leave their numbers in row.result, so sorting, the summary and the exports
    // read one place. row.exact is filled by the game's computation alone, and its presence is
    // what the cells test to choose between the two kinds of text.
    IgnoreBounds bounds;
    if (attacker) {
        ExactOutcome outcome = computeExactDamage(*attacker, in, bounds, chart);
        if (!outcome.result)
            return outcome.remark;
        row.result = std::move(outcome.result->summary);
        row.exact = VersusKnockOut{outcome.result->oneUse, std::move(outcome.result->knockOut)};
        return std::nullopt;
    }
    MoveState move = in.move;  // the window's own move state never changes
    DamageOutcome outcome = computeDamage(in, move, bounds, chart);
    if (!outcome.result)
        return outcome.remark;
    row.result = std::move(*outcome.result);
    return std::nullopt;
}

// One creature of the list as the defender, set up as the request says.
void setDefender(DamageInput& in, const VersusCreature& creature, const QString& ability,
                 const VersusRequest& request, int hit) {
    // Starts from an empty Combatant because the same input serves row after row; nothing of the
    // previous creature may remain. hit is the index of the defence the move strikes, and a value
    // of 0 or below means it strikes none, in which case a favourable nature raises nothing.
    Combatant& def = in.def;
    def = Combatant{};
    def.name = creature.name;
    def.ability = ability;
    def.type1 = creature.type1;
    def.type2 = creature.type2;
    def.base = creature.base;
    def.iv.fill(31);
    def.ev = request.effort;
    def.level = request.level;
    if (request.favourableNature && hit > 0)
        def.natureMul[std::size_t(hit)] = 1.1;
    // Comes after the level, base, individual and effort values and the nature multiplier are in
    // place, since recordFinalStat works from def. The box values below are copied from these
    // results, so both hold the same six numbers.
    for (int k = 0; k < 6; ++k)
        def.final[std::size_t(k)] = recordFinalStat(def, k, creature.entry);
    in.defEntry = creature.entry;
    for (std::size_t k = 0; k < 6; ++k)
        in.defFinalBox[k] = def.final[k];
}

// Keys are the stored values, not the shown texts, so two rows that look alike after rounding can
// still be put in order by their fractions. Ranges are ordered by their upper end. Without the
// game's computation each row has key 0 for KnockOuts and the list order stands.
double numericKey(const VersusRow& row, VersusColumn column) {
    switch (column) {
    case VersusColumn::Number: return row.number;
    case VersusColumn::Hp: return row.hp;
    case VersusColumn::Defence: return row.defence;
    case VersusColumn::Damage: return row.result.damageMax;
    case VersusColumn::MaxHpShare: return row.result.maxHpShareMax;
    case VersusColumn::KnockOut: return row.result.koChance;
    case VersusColumn::Hit: return row.result.hitChance;
    case VersusColumn::KnockOuts: return row.exact ? knockOutSortKey(row.exact->line) : 0;
    default: return 0;
    }
}

// The texts of the name columns, as the creature list holds them.
const QString& nameText(const VersusRow& row, VersusColumn column) {
    // Returns a reference into the creature list, so the text is valid as long as that list is.
    // Any column other than Name and Types gives the ability; callers pass name columns only.
    switch (column) {
    case VersusColumn::Name: return row.creature->name;
    case VersusColumn::Types: return row.creature->types;
    default: return row.abilityName();
    }
}

// Names sort as a Chinese reader expects them (by pinyin).
const QCollator& nameCollator() {
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

// Quotes a field only when a comma, a quote or a line break would otherwise split it. Inner quotes
// are doubled, so a"b becomes "a""b".
QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The tab-separated text has no quoting, so a tab or line break inside a cell becomes a space;
// otherwise it would start a new column or row when pasted.
QString tsvField(const QString& cell) {
    QString text = cell;
    for (QChar c : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n')})
        text.replace(c, u' ');
    return text;
}

// A line of fields made by `field` and joined by `separator`, ending in CRLF.
template <typename Texts>
QString line(const Texts& cells, QChar separator, QString (*field)(const QString&)) {
    QStringList fields;
    for (const QString& cell : cells)
        fields << field(cell);
    return fields.join(separator) + kCrLf;
}

// The headers, or a row's cells, of the columns a table shows.
QStringList shownHeaders(bool exact) {
    // The shown columns are the first ones of the full list. This works because the column that
    // belongs to the game's computation stands last; a column placed after it would be hidden with
    // it.
    const auto& headers = versusHeaders();
    return QStringList(headers.begin(), headers.begin() + versusColumnCount(exact));
}
QStringList shownCells(const VersusRow& row, bool exact) {
    QStringList cells;
    for (int c = 0; c < versusColumnCount(exact); ++c)
        cells << row.cell(VersusColumn(c));
    return cells;
}

// The numbers of a row's texts for spreadsheets, in the order of the CSV's
// extra columns.
const std::array<QString, 6> kCsvNumberHeaders = {QStringLiteral("最小伤害"), QStringLiteral("最大伤害"),
                                                  QStringLiteral("最小HP%"),  QStringLiteral("最大HP%"),
                                                  QStringLiteral("秒杀几率%"), QStringLiteral("命中率%")};

// The order of the values must match kCsvNumberHeaders, as they are paired by position alone.
std::array<QString, 6> csvNumbers(const VersusRow& row) {
    const DamageResult& r = row.result;
    auto whole = [](double value) { return numberText(shownWhole(value)); };
    // The game's one-use chance as its text gives it, to a tenth.
    const bool exactChance = row.exact && row.exact->line.kind != KnockOutKind::NotShown;
    // The one-use chance is counted in tenths of a percent, so 437 tenths are written as 43.7. A
    // hit chance without a bound leaves its field empty, which keeps the column free of text.
    return {whole(r.damageMin),
            whole(r.damageMax),
            whole(r.maxHpShareMin),
            whole(r.maxHpShareMax),
            exactChance ? numberText(chanceTenths(row.exact->oneUse) / 10.0) : numberText(saturated(r.koChance)),
            hitChanceUnbounded(r) ? QString() : whole(r.hitChance)};
}

// A name as it can stand in a file name.
QString fileNamePart(QString text) {
    // Control characters and those Windows forbids in file names become underscores, so A/B:C
    // gives A_B_C. Trimming comes last, and a name of nothing but spaces ends up empty.
    for (QChar& c : text)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    return text.trimmed();
}

}  // namespace

bool readVersusCreatures(GameDatabase& db, std::vector<VersusCreature>* creatures, QString* error) {
    RecordSet* rs = openTable(db, QStringLiteral("statRaceBattle"), error);
    if (!rs)
        return false;
    // Cleared only once the table is open, so a table that cannot be opened leaves the caller's
    // list as it was.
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
        // A Null second ability is stored as empty text, the sign by which computeVersusTable
        // leaves out the second row.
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

// Accepts whole numbers from 1 to 100 with blanks around them: " 50 " gives 50, while empty text,
// 0, 101 and 50.5 give no level.
std::optional<std::int32_t> versusLevel(const QString& text) {
    bool ok = false;
    const int level = text.trimmed().toInt(&ok);
    if (!ok || level < 1 || level > 100)
        return std::nullopt;
    return level;
}

// The order must follow VersusColumn, because a column's number is cast to that enum to fetch the
// cell under its header.
const std::array<QString, kExactVersusColumnCount>& versusHeaders() {
    static const std::array<QString, kExactVersusColumnCount> headers = {
        QStringLiteral("编号"), QStringLiteral("精灵"),     QStringLiteral("属性"),    QStringLiteral("特性"),
        QStringLiteral("HP"),   QStringLiteral("防御"),     QStringLiteral("伤害范围"), QStringLiteral("最大HP%"),
        QStringLiteral("秒杀几率"), QStringLiteral("命中率"), QStringLiteral("击倒")};
    return headers;
}

bool isNumericVersusColumn(VersusColumn column) {
    return column != VersusColumn::Name && column != VersusColumn::Types && column != VersusColumn::Ability;
}

bool isDescendingFirst(VersusColumn column) {
    return isNumericVersusColumn(column) && column != VersusColumn::KnockOuts;
}

// Two refused requests are equal when their remarks are, even if the settings behind them differ.
// For accepted ones each input that shapes the table is compared, so a new setting that changes
// the rows has to be added here.
bool VersusRequest::operator==(const VersusRequest& other) const {
    if (remarks != other.remarks)
        return false;
    // A refused table is empty whatever else was read.
    return !remarks.isEmpty() || (level == other.level && effort == other.effort &&
                                  favourableNature == other.favourableNature && exact == other.exact &&
                                  attacker == other.attacker);
}

VersusRequest versusRequest(const DamageCheckInputs& checks, const DamageInput& window, const VersusSettings& settings) {
    VersusRequest request;
    // The level is checked even when the attacker's side already has remarks, so the reader sees
    // the reasons together. A refused request returns before the other fields are filled; its
    // attacker and level must not be used.
    request.remarks = attackerSideCheckMessages(checks);
    const std::optional<std::int32_t> level = versusLevel(settings.levelText);
    if (!level)
        request.remarks << kVersusLevelRemark;
    if (!request.remarks.isEmpty())
        return request;
    request.attacker = versusAttackerSide(window, settings.exact);
    request.level = *level;
    request.effort = settings.effort;
    request.favourableNature = settings.favourableNature;
    request.exact = settings.exact;
    return request;
}

VersusTable computeVersusTable(const VersusRequest& request, const std::vector<VersusCreature>& creatures,
                               TypeChart& chart) {
    VersusTable table;
    table.remarks = request.remarks;
    table.exact = request.exact;
    if (!table.remarks.isEmpty())
        return table;

    MemoizedTypeChart memo(chart);
    // One copy serves the whole run: setDefender replaces the defender in it for each row, and the
    // attacker's side stays as the request gave it.
    DamageInput in = request.attacker;
    // Every row faces the same attacker: its side of the game's computation is read once.
    const std::optional<ExactAttacker> attacker =
        request.exact ? std::optional(prepareExactAttacker(in)) : std::nullopt;
    const int hit = hitDefenceIndex(in.move.moveCategory);
    // Room for two abilities per creature, the most the loop can add, so the rows are not moved
    // while they are being filled.
    table.rows.reserve(creatures.size() * 2);
    for (const VersusCreature& creature : creatures) {
        for (int a = 0; a < 2; ++a) {
            const QString& ability = creature.abilities[std::size_t(a)];
            if (ability.isEmpty())
                continue;
            setDefender(in, creature, ability, request, hit);
            VersusRow& row = table.rows.emplace_back();
            // A refusal holds for the whole table, so the rows made so far, including the one just
            // added, are dropped and the remark takes their place. The row reference is dead after
            // the clear, hence the immediate return.
            if (const std::optional<QString> refusal = computeRow(attacker, in, memo, row)) {
                table.rows.clear();
                table.remarks << *refusal;
                return table;
            }
            // The row has already been added, so its position is the size less one: the first row
            // gets 0. Sorting falls back on this number for ties.
            row.order = int(table.rows.size()) - 1;
            row.creature = &creature;
            row.ability = a;
            row.number = creature.number;
            row.hp = in.def.final[0];
            row.hitsDefence = hit > 0;
            // The 0 stands for a move that strikes no defence. The cell then shows "--", while
            // sorting treats the row as having defence 0.
            row.defence = hit > 0 ? in.def.final[std::size_t(hit)] : 0;
        }
    }
    return table;
}

VersusTable computeVersusTable(const DamageCheckInputs& checks, const DamageInput& window,
                               const VersusSettings& settings, const std::vector<VersusCreature>& creatures,
                               TypeChart& chart) {
    return computeVersusTable(versusRequest(checks, window, settings), creatures, chart);
}

QString VersusRow::cell(VersusColumn column) const {
    switch (column) {
    case VersusColumn::Number: return numberCell(number);
    case VersusColumn::Name:
    case VersusColumn::Types:
    case VersusColumn::Ability: return nameText(*this, column);
    case VersusColumn::Hp: return numberText(hp);
    case VersusColumn::Defence: return hitsDefence ? numberText(defence) : QStringLiteral("--");
    case VersusColumn::Damage: return damageRangeText(result);
    case VersusColumn::MaxHpShare: return maxHpShareText(result);
    case VersusColumn::KnockOut:
        return exact ? exactOneUseText(result, exact->oneUse, exact->line) : knockOutText(result);
    case VersusColumn::Hit: return hitChanceText(result);
    case VersusColumn::KnockOuts: return exact ? knockOutLineText(exact->line) : QString();
    }
    return {};
}

std::array<QString, kVersusColumnCount> VersusRow::cells() const {
    std::array<QString, kVersusColumnCount> texts;
    for (int c = 0; c < kVersusColumnCount; ++c)
        texts[std::size_t(c)] = cell(VersusColumn(c));
    return texts;
}

// Rebuilds the row's defender as a set for the damage window, so its values have to agree with
// setDefender: individual values of 31, the request's level and effort, and the same defence
// raised. Abilities are numbered from 0 in a row and from 1 in a set, so the second ability, 1,
// becomes option 2.
SideSetup versusDefenderSetup(const VersusRow& row, const VersusRequest& request) {
    SideSetup setup;
    setup.creature = row.creature->entry;
    setup.abilityOption = row.ability + 1;
    const int hit = hitDefenceIndex(request.attacker.move.moveCategory);
    if (request.favourableNature && hit > 0) {
        // Nature entries are recognised by their ending, a plus with the raised stat followed by a
        // minus with the stat at index 1. If several match, the last one is kept; if none does,
        // the nature stays as SideSetup starts it.
        const QString raised = u'+' + kStatWords[std::size_t(hit)] + u'-' + kStatWords[1];
        for (const QString& nature : natureEntries())
            if (nature.endsWith(raised))
                setup.nature = nature;
    }
    setup.level = QString::number(request.level);
    for (std::size_t k = 0; k < 6; ++k) {
        setup.iv[k] = QStringLiteral("31");
        setup.ev[k] = QString::number(request.effort[k]);
    }
    return setup;
}

VersusIndex allVersusRows(const std::vector<VersusRow>& rows) {
    VersusIndex index(rows.size());
    std::iota(index.begin(), index.end(), 0);
    return index;
}

// Equal keys keep the list order in both directions, because descending turns round the comparison
// but not the tie. With damage 50, 80, 50 in rows 0, 1, 2, descending gives 1, 0, 2. The tie rule
// also makes the result repeatable, which std::sort alone does not promise for equal elements.
void sortVersusIndex(const std::vector<VersusRow>& rows, VersusIndex& index, VersusColumn column, bool descending) {
    const bool numeric = isNumericVersusColumn(column);
    const QCollator& collator = nameCollator();
    std::sort(index.begin(), index.end(), [&](int i, int j) {
        const VersusRow& a = rows[std::size_t(i)];
        const VersusRow& b = rows[std::size_t(j)];
        int c = 0;
        if (numeric) {
            const double x = numericKey(a, column);
            const double y = numericKey(b, column);
            c = x < y ? -1 : (y < x ? 1 : 0);
        } else {
            c = collator.compare(nameText(a, column), nameText(b, column));
        }
        if (c == 0)
            return a.order < b.order;
        return descending ? c > 0 : c < 0;
    });
}

// The text is looked for in the name, types and ability first and then read as a number, which
// must match whole. 25, 025 and no.025 each find number 25, but 2 does not find it by number. An
// empty filter lets each row through.
bool versusRowMatches(const VersusRow& row, const QString& filter) {
    const QString text = filter.trimmed();
    if (text.isEmpty())
        return true;
    for (VersusColumn column : {VersusColumn::Name, VersusColumn::Types, VersusColumn::Ability})
        if (nameText(row, column).contains(text, Qt::CaseInsensitive))
            return true;
    QString digits = text;
    if (digits.startsWith(QStringLiteral("No."), Qt::CaseInsensitive))
        digits = digits.mid(3);
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok && number == row.number;
}

QString versusSummary(const std::vector<VersusRow>& rows, const VersusIndex& shown) {
    int sure = 0, possible = 0, none = 0;
    for (int i : shown) {
        const DamageResult& result = rows[std::size_t(i)].result;
        const double ko = result.koChance;
        // The three counts need not add up to the total: a row with a maximum damage of 40 and no
        // chance of a knock-out counts in none of them, just in the number of rows. The
        // comparisons add 1 when true and 0 when false.
        sure += ko >= 100;
        possible += ko > 0 && ko < 100;
        none += std::floor(result.damageMax) <= 0;  // shown as "0～0"
    }
    return QStringLiteral("一击必杀：%1  可能一击：%2  无效：%3  共 %4 行")
        .arg(sure)
        .arg(possible)
        .arg(none)
        .arg(shown.size());
}

QString versusClipboardText(const std::vector<VersusRow>& rows, const VersusIndex& shown, bool exact) {
    QString text = line(shownHeaders(exact), u'\t', tsvField);
    for (int i : shown)
        text += line(shownCells(rows[std::size_t(i)], exact), u'\t', tsvField);
    return text;
}

QString versusCsvFileName(const VersusRequest& request) {
    // A refused request has no attacker or move to name, so the general file name is used.
    if (!request.remarks.isEmpty())
        return kVersusCsvFileName;
    return QStringLiteral("对全体伤害表_%1_%2_Lv%3.csv")
        .arg(fileNamePart(request.attacker.atk.name), fileNamePart(request.attacker.move.moveName))
        .arg(request.level);
}

QString versusCaption(const VersusRequest& request) {
    const QString caption = QStringLiteral("对全体伤害计算");
    if (!request.remarks.isEmpty())
        return caption;
    // The level goes in first and both names in a single call, so a percent sign with a digit
    // inside a name is not taken for a placeholder.
    return caption + QStringLiteral(" — Lv.%1 %2 %3")
                         .arg(request.level)
                         .arg(request.attacker.atk.name, request.attacker.move.moveName);
}

// Each record holds the shown cells and then six plain numbers, since cells such as a damage range
// are text that a spreadsheet cannot calculate with. The numbers are joined without csvField and
// so must contain no comma.
QByteArray versusCsv(const std::vector<VersusRow>& rows, const VersusIndex& shown, bool exact) {
    auto record = [](const QStringList& texts, const std::array<QString, 6>& numbers) {
        QStringList fields;
        for (const QString& text : texts)
            fields << csvField(text);
        for (const QString& number : numbers)
            fields << number;
        return fields.join(u',') + kCrLf;
    };
    QString text = record(shownHeaders(exact), kCsvNumberHeaders);
    // Follows the index, so the file has the rows and the order the caller passes in.
    for (int i : shown) {
        const VersusRow& row = rows[std::size_t(i)];
        text += record(shownCells(row, exact), csvNumbers(row));
    }
    // Spreadsheet programs read a file as UTF-8 only when it starts with the mark.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace ts
