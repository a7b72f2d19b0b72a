/*
 * Builds the calculator window, fills its species and nature lists from the database and a fixed
 * table, and passes what the user enters to inferIndividualValues. The controls themselves hold
 * most of the state: picking a species writes base stats into labels, typing refreshes the totals,
 * and entries() reads all those texts back when the button is pressed. The nature multipliers and
 * the last computed ranges are kept as members. Arrays of six share one stat order, so an index
 * means the same column throughout.
 */
#include "individual/frmindividual.h"

#include "forms/fonts.h"
#include "forms/forms.h"
#include "forms/search.h"
#include "common/gametables.h"
#include "common/numbers.h"
#include "data/entrysearch.h"
#include "data/katakana.h"
#include "data/statements.h"
#include "individual/ivnatures.h"

#include <QAction>

namespace ts {

namespace {

const QString kNationalTable = QStringLiteral("statIndividualNational");
const QString kNewTable = QStringLiteral("statIndividualNew");
// What a result label shows before there is a value.
const QString kNoValue = QStringLiteral("-----");

// Columns of the stat grid (twips): row title, one cell per stat, total.
constexpr int kTitleX = 120;
constexpr int kTitleWidth = 1215;
// Cells are 840 apart but 855 wide, so neighbours overlap by 15 twips and their borders coincide:
// 1320 + 855 = 2175, while the next starts at 2160. The title column (120 + 1215 = 1335) and the
// total column at 6360 meet the cells in the same way. Changing one position or width means
// adjusting the others.
constexpr std::array<int, 6> kCellX{1320, 2160, 3000, 3840, 4680, 5520};
constexpr int kCellWidth = 855;
constexpr int kTotalX = 6360;
constexpr int kTotalWidth = 1215;

constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

// Copies the widget's palette and changes one role, leaving its other colours alone. The role
// depends on the widget: labels draw with WindowText, entry boxes with Text.
void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// A centred label with blue text that shows a computed value.
Label* placeResultLabel(QWidget* parent, const QString& objectName, int x, int y, int width, int height) {
    auto* label = place<Label>(parent, objectName, x, y, width, height);
    label->setBorder(true);
    label->setAlignment(Qt::AlignCenter);
    label->setText(kNoValue);
    setTextColor(label, QPalette::WindowText, Qt::blue);
    return label;
}

// A centred white entry box with bold dark-green text.
TextBox* placeEntryBox(QWidget* parent, const QString& objectName, int x, int y, int width, int height) {
    auto* box = place<TextBox>(parent, objectName, x, y, width, height);
    box->setAlignment(Qt::AlignCenter);
    box->setBackColor(Qt::white);
    box->setFont(songtiFont(9, true));
    setTextColor(box, QPalette::Text, QColor(0, 64, 0));
    return box;
}

// Gives the members of a control array their object names: "lblR" with index 0 becomes "lblR(0)".
QString indexedName(const char* name, std::size_t index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Totals a row from the texts the controls show, so the same code serves labels and entry boxes.
template <typename Control>
QString totalText(const std::array<Control*, 6>& controls) {
    return totalCaption(textsOf(controls));
}

}  // namespace

FrmIndividual::FrmIndividual()
    : FormWindow(QStringLiteral("frmIndividual"), QStringLiteral("VexmoraTessaro版个体值计算器 V1.03"), 7725, 5610) {
    // Hides rather than closes: no close event is sent, so unloaded() is not emitted and the
    // window keeps its entries for the next showing. The close box destroys it.
    connect(addMenuCommand(QStringLiteral("menuExit"), QStringLiteral("关闭")), &QAction::triggered, this,
            &QWidget::hide);
    buildControls();
}

void FrmIndividual::buildControls() {
    QWidget* form = client();

    // Species, nature and level.
    placeLabel(form, QStringLiteral("全国图鉴"), 120, 120, 855, 300, kRightAligned);
    listNational = place<DropDown>(form, QStringLiteral("listNational"), 960, 120, 2895, 300);
    placeLabel(form, QStringLiteral("新奥图鉴"), 3840, 120, 855, 300, kRightAligned);
    listNew = place<DropDown>(form, QStringLiteral("listNew"), 4680, 120, 2895, 300);
    placeLabel(form, QStringLiteral("精灵性格"), 120, 480, 855, 300, kRightAligned);
    listPerson = place<DropDown>(form, QStringLiteral("listPerson"), 960, 480, 4335, 300);
    placeLabel(form, QStringLiteral("精灵等级"), 5400, 480, 855, 300, kRightAligned);
    txtLv = place<TextBox>(form, QStringLiteral("txtLv"), 6240, 480, 1335, 300);
    txtLv->setAlignment(Qt::AlignCenter);

    // The stat grid: title row, then base stats, effort values, individual
    // values and observed stats, one column per stat and a total.
    const QFont titleFont = songtiFont(10.5, true);
    // Starts as a column heading; pickSpecies replaces the text with the name of the chosen
    // species.
    lblName = place<Label>(form, QStringLiteral("lblName"), kTitleX, 840, kTitleWidth, 375);
    lblName->setBorder(true);
    lblName->setText(QStringLiteral("名称"));
    lblName->setFont(titleFont);
    for (std::size_t i = 0; i < 6; ++i)
        placeLabel(form, kStatWords[i], kCellX[i], 840, kCellWidth, 375)->setFont(titleFont);
    placeLabel(form, QStringLiteral("合计"), kTotalX, 840, kTotalWidth, 375)->setFont(titleFont);

    placeLabel(form, QStringLiteral("MX种族："), kTitleX, 1200, kTitleWidth, 315, kRightAligned);
    // These labels are input as well as output: entries() reads the base stats back from their
    // texts.
    for (std::size_t i = 0; i < 6; ++i)
        lblR[i] = placeResultLabel(form, indexedName("lblR", i), kCellX[i], 1200, kCellWidth, 315);
    lblTotalR = placeResultLabel(form, QStringLiteral("lblTotalR"), kTotalX, 1200, kTotalWidth, 315);

    placeLabel(form, QStringLiteral("MX努力："), kTitleX, 1500, kTitleWidth, 300, kRightAligned);
    for (std::size_t i = 0; i < 6; ++i)
        txtE[i] = placeEntryBox(form, indexedName("txtE", i), kCellX[i], 1500, kCellWidth, 300);
    lblTotalE = placeResultLabel(form, QStringLiteral("lblTotalE"), kTotalX, 1500, kTotalWidth, 300);

    placeLabel(form, QStringLiteral("MX平均个体："), kTitleX, 1800, kTitleWidth, 315, kRightAligned);
    // Listed in the stat order of the other arrays, because calculate() fills them by index.
    const std::array<QString, 6> ivLabelNames = {QStringLiteral("lblHPI"), QStringLiteral("lblWGI"),
                                                 QStringLiteral("lblWFI"), QStringLiteral("lblTGI"),
                                                 QStringLiteral("lblTFI"), QStringLiteral("lblSDI")};
    for (std::size_t i = 0; i < 6; ++i)
        ivLabels[i] = placeResultLabel(form, ivLabelNames[i], kCellX[i], 1800, kCellWidth, 315);
    lblTotalI = placeResultLabel(form, QStringLiteral("lblTotalI"), kTotalX, 1800, kTotalWidth, 315);

    placeLabel(form, QStringLiteral("MX实际能力："), kTitleX, 2100, kTitleWidth, 300, kRightAligned);
    for (std::size_t i = 0; i < 6; ++i)
        txtF[i] = placeEntryBox(form, indexedName("txtF", i), kCellX[i], 2100, kCellWidth, 300);
    lblTotalF = placeResultLabel(form, QStringLiteral("lblTotalF"), kTotalX, 2100, kTotalWidth, 300);

    // The button and the report.
    placeLabel(form, QStringLiteral("简评："), 120, 2400, 1215, 255, kRightAligned);
    auto* cmdCalc = place<CommandButton>(form, QStringLiteral("cmdCalc"), 120, 2640, 1215, 2775);
    cmdCalc->setText(QStringLiteral("计算"));
    cmdCalc->setFont(songtiFont(21.75));
    txtComment = place<MemoBox>(form, QStringLiteral("txtComment"), 1320, 2400, 6255, 3015);

    // Each list passes the other as its partner, together with the table that its own entries came
    // from.
    connect(listNational, &DropDown::clickEvent, this,
            [this] { pickSpecies(listNational, listNew, kNationalTable); });
    connect(listNew, &DropDown::clickEvent, this, [this] { pickSpecies(listNew, listNational, kNewTable); });
    connect(listPerson, &DropDown::clickEvent, this, &FrmIndividual::pickNature);
    for (std::size_t i = 0; i < 6; ++i) {
        // The total follows the typing, so it is already up to date when calculate() collects it.
        connect(txtE[i], &TextBox::changed, this, [this] { lblTotalE->setText(totalText(txtE)); });
        connect(txtF[i], &TextBox::changed, this, [this] { lblTotalF->setText(totalText(txtF)); });
    }
    connect(cmdCalc, &QPushButton::clicked, this, &FrmIndividual::calculate);
    // Enter in an entry box therefore commits the typed value and calculates.
    setDefaultButton(cmdCalc);
}

bool FrmIndividual::onLoad(QString* errorMessage) {
    // The order matters: the database must be open before the lists can query it. The first step
    // to fail ends the chain, its message stays in errorMessage, and load() shows it.
    if (!openDatabase(ivCalculatorColumns(), errorMessage) ||
        !fillSpeciesList(listNational, kNationalTable, errorMessage) ||
        !fillSpeciesList(listNew, kNewTable, errorMessage))
        return false;
    for (const IvNatureEntry& entry : kIvNatureEntries)
        listPerson->addEntry(entry.text);
    // Neutral multipliers until a nature is chosen, since filling the list does not pick one.
    natureMul.fill(1.0);
    return true;
}

// Reads the whole table first and touches the list only after the read has succeeded. Texts and
// search keys are gathered in the same pass, so keys[i] belongs to entry i, as makeSearchable
// requires.
bool FrmIndividual::fillSpeciesList(DropDown* list, const QString& table, QString* errorMessage) {
    RecordSet& rows = database().query(Slot::Main, sql::selectAll(table));
    QStringList texts;
    std::vector<EntryKeys> keys;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Must come before the keys are built: it sets the entry members that they are made from.
        texts << speciesEntryText(rows);
        // Found as the damage window's creature search finds a creature.
        keys.push_back({entryId, {entryChineseName, Jencode(entryJapaneseName)}});
    }
    // Tested after the loop, so that a read that broke off is not taken for a complete table.
    if (rows.failed()) {
        if (errorMessage)
            *errorMessage = database().readFailureMessage(rows.lastError(), table);
        return false;
    }
    list->addEntries(texts);
    makeSearchable(list, std::move(keys));
    return true;
}

// "No." + the number after a blank (or its minus sign) + blank + Chinese name
// + blank + Japanese name. A row without a Chinese name repeats the values of
// the row before it.
QString FrmIndividual::speciesEntryText(const RecordSet& row) {
    // The three values change together or not at all: with a null Chinese name, the row's own Id
    // and Japanese name are ignored too.
    if (!row.isNull(QStringLiteral("中文姓名"))) {
        entryChineseName = row.text(QStringLiteral("中文姓名"));
        entryJapaneseName = row.text(QStringLiteral("日文姓名"));
        entryId = toInt16(row.number(QStringLiteral("Id")));
    }
    return QStringLiteral("No.") + signSpaceText(entryId) + u' ' + entryChineseName + u' ' + entryJapaneseName;
}

// Row k of the table holds ID k, and rows are stored in ID order, so the first
// row whose ID contains the digits of k is the picked species.
void FrmIndividual::pickSpecies(DropDown* list, DropDown* partner, const QString& table) {
    if (list->selectedIndex() < 0)
        return;
    // Only one of the two lists shows a choice at a time, the one the displayed species came from.
    partner->setSelectedIndex(-1);
    // Entry 0 is ID 1. For entry 11, k is 12: IDs such as 12, 112 and 120 contain those digits,
    // and 12 comes first because no smaller number can contain them. This breaks if the list is
    // sorted or filtered, or if the table has gaps in its IDs.
    const int k = list->selectedIndex() + 1;
    RecordSet& row =
        database().query(Slot::Filter, sql::selectAll(table) + sql::whereContains(QStringLiteral("ID"), numberText(k)));
    row.moveFirst();
    // A Null (or a missing row) leaves the label as it was; a read that fails
    // leaves every label as it was (its message is shown).
    const QVariant name = row.field(QStringLiteral("中文姓名"));
    // The name and all six stats are held here before any label changes, so a failure at the last
    // field cannot leave a mix of two species.
    std::array<QVariant, 6> base;
    for (std::size_t i = 0; i < 6; ++i)
        base[i] = row.field(kBaseStatColumns[i]);
    if (row.failed())
        return;
    if (!name.isNull())
        lblName->setText(name.toString());
    for (std::size_t i = 0; i < 6; ++i)
        if (!base[i].isNull())
            lblR[i]->setText(base[i].toString());
    // Added up from the labels after the update, so it matches what the row shows.
    lblTotalR->setText(totalText(lblR));
}

void FrmIndividual::pickNature() {
    // When no multipliers are found for the text, the previous ones stay in force.
    if (const auto multipliers = ivNatureMultipliers(listPerson->selectedText()))
        natureMul = *multipliers;
}

// Takes a snapshot of the texts as they stand, without checking or converting them. Before a
// species is picked, the base stats and their total are still the "-----" placeholder, which
// inferIndividualValues receives as it is.
IvEntries FrmIndividual::entries() const {
    IvEntries e;
    e.level = txtLv->text();
    for (std::size_t i = 0; i < 6; ++i) {
        e.baseStat[i] = lblR[i]->text();
        e.effort[i] = txtE[i]->text();
        e.actualStat[i] = txtF[i]->text();
    }
    e.baseTotal = lblTotalR->text();
    e.effortTotal = lblTotalE->text();
    e.actualTotal = lblTotalF->text();
    e.natureEntry = listPerson->selectedText();
    e.natureMul = natureMul;
    return e;
}

void FrmIndividual::calculate() {
    const IvResult result = inferIndividualValues(entries());
    // Shown in either case, since the comment is the only thing a calculation that was not
    // computed changes.
    txtComment->setText(result.comment);
    // Returning here leaves the labels and ranges of the last computed result in place, so
    // ivMinimum() and ivMaximum() still agree with the labels on screen.
    if (!result.computed)
        return;
    for (std::size_t i = 0; i < 6; ++i)
        ivLabels[i]->setText(result.middleText[i]);
    lblTotalI->setText(result.totalText);
    ivMin = result.ivMin;
    ivMax = result.ivMax;
}

}  // namespace ts
