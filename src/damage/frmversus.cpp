#include "damage/frmversus.h"

#include "common/atomicfile.h"
#include "damage/frmdamage.h"
#include "damage/typechart.h"
#include "data/schema.h"
#include "forms/filedialogs.h"
#include "forms/messages.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ts {

// The rows of the table: all computed rows in the chosen order, and those the
// filter lets through, which the view shows.
class VersusModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<VersusRow> rows) {
        m_all = std::move(rows);
        sortVersusRows(m_all, m_column, m_descending);
        rebuild();
    }
    void setFilter(const QString& filter) {
        m_filter = filter;
        rebuild();
    }
    const std::vector<VersusRow>& shown() const { return m_shown; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_shown.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kVersusColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(m_shown.size()))
            return {};
        const auto column = VersusColumn(index.column());
        if (role == Qt::DisplayRole)
            return m_shown[std::size_t(index.row())].cell(column);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (isNumericVersusColumn(column) ? Qt::AlignRight : Qt::AlignLeft));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= kVersusColumnCount)
            return {};
        if (role == Qt::DisplayRole)
            return versusHeaders()[std::size_t(section)];
        // A first click shows the largest numbers, or names from the start.
        if (role == Qt::InitialSortOrderRole)
            return isNumericVersusColumn(VersusColumn(section)) ? Qt::DescendingOrder : Qt::AscendingOrder;
        return {};
    }
    void sort(int column, Qt::SortOrder order) override {
        if (column < 0 || column >= kVersusColumnCount)
            return;
        m_column = VersusColumn(column);
        m_descending = order == Qt::DescendingOrder;
        sortVersusRows(m_all, m_column, m_descending);
        rebuild();
    }

private:
    void rebuild() {
        beginResetModel();
        m_shown = filterVersusRows(m_all, m_filter);
        endResetModel();
    }

    std::vector<VersusRow> m_all;
    std::vector<VersusRow> m_shown;
    QString m_filter;
    // Highest share of the maximum HP first.
    VersusColumn m_column = VersusColumn::MaxHpShare;
    bool m_descending = true;
};

namespace {

constexpr int kRowsShown = 20;

// Texts as wide as the widest the number columns show; the name columns are
// as wide as their widest entry.
const std::array<QString, kVersusColumnCount> kWidestNumbers = {
    QStringLiteral("No.000"), QString(), QString(), QString(), QStringLiteral("999"), QStringLiteral("999"),
    QStringLiteral("9999～9999"), QStringLiteral("999％～999％"), QStringLiteral("100％"), QStringLiteral(" 100％")};

Label* captionLabel(QWidget* parent, const QString& caption) {
    auto* label = new Label(parent);
    label->setText(caption);
    return label;
}

}  // namespace

// The size given here is a start; the load fits the window to its table.
FrmVersus::FrmVersus(const FrmDamage& source)
    : FormWindow(QStringLiteral("frmVersus"), QStringLiteral("对全体伤害计算"), 10000, 8000, WindowSizing::Resizable),
      m_source(source),
      m_model(new VersusModel(this)) {
    connect(addMenuCommand(QStringLiteral("menuClose"), QStringLiteral("关闭")), &QAction::triggered, this,
            &QWidget::hide);
    buildLayout();

    connect(&source, &FrmDamage::inputsChanged, this, &FrmVersus::scheduleRefresh);
    connect(txtVersusLv, &TextBox::changed, this, &FrmVersus::scheduleRefresh);
    connect(cboVersusEffort, &DropDown::clickEvent, this, &FrmVersus::scheduleRefresh);
    connect(optVersusNature1, &OptionButton::clickEvent, this, &FrmVersus::scheduleRefresh);
    connect(optVersusNature2, &OptionButton::clickEvent, this, &FrmVersus::scheduleRefresh);
    connect(txtVersusFilter, &TextBox::changed, this, [this] { m_model->setFilter(txtVersusFilter->text()); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &FrmVersus::updateSummary);
    connect(cmdVersusCopy, &QPushButton::clicked, this, &FrmVersus::onCopy);
    connect(cmdVersusExport, &QPushButton::clicked, this, &FrmVersus::onExport);
}

FrmVersus::~FrmVersus() = default;

void FrmVersus::buildLayout() {
    auto* layout = new QVBoxLayout(client());

    auto* settings = new QHBoxLayout();
    settings->addWidget(captionLabel(client(), QStringLiteral("守方等级")));
    txtVersusLv = new TextBox(client());
    txtVersusLv->setObjectName(QStringLiteral("txtVersusLv"));
    txtVersusLv->setMaxTypedLength(3);
    txtVersusLv->setText(QStringLiteral("100"));
    txtVersusLv->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    settings->addWidget(txtVersusLv);
    settings->addSpacing(12);
    settings->addWidget(captionLabel(client(), QStringLiteral("努力分配")));
    cboVersusEffort = new DropDown(client());
    cboVersusEffort->setObjectName(QStringLiteral("cboVersusEffort"));
    cboVersusEffort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    settings->addWidget(cboVersusEffort);
    settings->addSpacing(12);

    // The two nature options form a group of their own.
    auto* nature = new Frame(client());
    nature->setObjectName(QStringLiteral("frmVersusNature"));
    nature->setFlat(true);
    nature->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
    auto* natureLayout = new QHBoxLayout(nature);
    natureLayout->setContentsMargins(0, 0, 0, 0);
    optVersusNature1 = new OptionButton(nature);
    optVersusNature1->setObjectName(QStringLiteral("optVersusNature1"));
    optVersusNature1->setText(QStringLiteral("无性格修正"));
    optVersusNature1->setSelected(true);
    optVersusNature2 = new OptionButton(nature);
    optVersusNature2->setObjectName(QStringLiteral("optVersusNature2"));
    optVersusNature2->setText(QStringLiteral("有利性格"));
    natureLayout->addWidget(optVersusNature1);
    natureLayout->addWidget(optVersusNature2);
    settings->addWidget(nature);
    settings->addStretch();
    layout->addLayout(settings);

    auto* tools = new QHBoxLayout();
    tools->addWidget(captionLabel(client(), QStringLiteral("筛选")));
    txtVersusFilter = new TextBox(client());
    txtVersusFilter->setObjectName(QStringLiteral("txtVersusFilter"));
    txtVersusFilter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtVersusFilter->setPlaceholderText(QStringLiteral("名称、属性、特性或编号"));
    tools->addWidget(txtVersusFilter, 1);
    tools->addStretch(1);
    cmdVersusCopy = new CommandButton(QStringLiteral("复制表格"), client());
    cmdVersusCopy->setObjectName(QStringLiteral("cmdVersusCopy"));
    tools->addWidget(cmdVersusCopy);
    cmdVersusExport = new CommandButton(QStringLiteral("导出CSV…"), client());
    cmdVersusExport->setObjectName(QStringLiteral("cmdVersusExport"));
    tools->addWidget(cmdVersusExport);
    layout->addLayout(tools);

    lblVersusRemark = new Label(client());
    lblVersusRemark->setObjectName(QStringLiteral("lblVersusRemark"));
    lblVersusRemark->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblVersusRemark->setWordWrap(true);
    lblVersusRemark->setBorder(true);
    lblVersusRemark->setBackColor(palette().color(QPalette::Button));
    lblVersusRemark->hide();
    layout->addWidget(lblVersusRemark);

    gridVersus = new QTableView(client());
    gridVersus->setObjectName(QStringLiteral("gridVersus"));
    gridVersus->setModel(m_model);
    gridVersus->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridVersus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridVersus->setAlternatingRowColors(true);
    gridVersus->setWordWrap(false);
    gridVersus->setTabKeyNavigation(false);  // Tab leaves the table; the arrow keys move in it
    gridVersus->verticalHeader()->hide();
    gridVersus->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridVersus->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* header = gridVersus->horizontalHeader();
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    header->setSortIndicator(int(VersusColumn::MaxHpShare), Qt::DescendingOrder);
    gridVersus->setSortingEnabled(true);
    layout->addWidget(gridVersus, 1);

    lblVersusSummary = new Label(client());
    lblVersusSummary->setObjectName(QStringLiteral("lblVersusSummary"));
    lblVersusSummary->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(lblVersusSummary);
    updateSummary();
}

// Every column as wide as its widest text.
void FrmVersus::sizeColumns() {
    std::array<QStringList, kVersusColumnCount> texts;
    for (int c = 0; c < kVersusColumnCount; ++c)
        texts[std::size_t(c)] << versusHeaders()[std::size_t(c)] << kWidestNumbers[std::size_t(c)];
    for (const VersusCreature& creature : m_creatures) {
        texts[std::size_t(VersusColumn::Name)] << creature.name;
        texts[std::size_t(VersusColumn::Types)] << creature.types;
        texts[std::size_t(VersusColumn::Ability)] << creature.abilities[0] << creature.abilities[1];
    }
    QHeaderView* header = gridVersus->horizontalHeader();
    // Room for the sort mark beside a header.
    const int padding =
        2 * fontMetrics().horizontalAdvance(u'0') + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize);
    const QFontMetrics cellFont = fontMetrics();
    const QFontMetrics headerFont = header->fontMetrics();
    for (int c = 0; c < kVersusColumnCount; ++c) {
        int widest = 0;
        for (const QString& text : texts[std::size_t(c)])
            widest = std::max({widest, cellFont.horizontalAdvance(text), headerFont.horizontalAdvance(text)});
        header->resizeSection(c, widest + padding);
    }
}

// A client area whose table shows `rows` rows and every column.
void FrmVersus::fitToRows(int rows) {
    QHeaderView* header = gridVersus->horizontalHeader();
    const int frame = 2 * gridVersus->frameWidth();
    const int scrollBar = gridVersus->verticalScrollBar()->sizeHint().width();
    const int rowHeight = gridVersus->verticalHeader()->defaultSectionSize();
    const int tableHeight = header->sizeHint().height() + rows * rowHeight + frame;
    int tableWidth = frame + scrollBar;
    for (int c = 0; c < kVersusColumnCount; ++c)
        tableWidth += header->sectionSize(c);
    QLayout* layout = client()->layout();
    const QMargins margins = layout->contentsMargins();
    const int spacing = layout->spacing();
    // The rows of settings and tools above the table, the summary below it.
    const int others = layout->itemAt(0)->sizeHint().height() + layout->itemAt(1)->sizeHint().height() +
                       lblVersusSummary->sizeHint().height();
    const QSize size(tableWidth + margins.left() + margins.right(),
                     tableHeight + others + 3 * spacing + margins.top() + margins.bottom());
    client()->setMinimumSize(size.width() / 2, size.height() / 2);
    setClientSize(size);
}

bool FrmVersus::onLoad(QString* errorMessage) {
    if (!openDatabase(damageCalculatorColumns(), errorMessage) || !readVersusCreatures(database(), &m_creatures, errorMessage) ||
        !readEffortPresets(database(), &m_presets, errorMessage))
        return false;
    QStringList names;
    for (const EffortPreset& preset : m_presets)
        names << preset.name;
    cboVersusEffort->addEntries(names);
    cboVersusEffort->setSelectedIndex(int(names.indexOf(QStringLiteral("全零"))));
    sizeColumns();
    fitToRows(kRowsShown);
    m_stale = true;
    return true;
}

void FrmVersus::showEvent(QShowEvent* event) {
    if (m_stale)
        refresh();
    FormWindow::showEvent(event);
}

void FrmVersus::scheduleRefresh() {
    m_stale = true;
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        if (m_stale && isVisible())  // a hidden window catches up when shown again
            refresh();
    });
}

VersusSettings FrmVersus::gatherSettings() const {
    VersusSettings settings;
    settings.levelText = txtVersusLv->text();
    const int preset = cboVersusEffort->selectedIndex();
    if (preset >= 0 && preset < int(m_presets.size()))
        settings.effort = m_presets[std::size_t(preset)].effort;
    settings.favourableNature = optVersusNature2->isSelected();
    return settings;
}

void FrmVersus::refresh() {
    m_stale = false;
    DatabaseTypeChart chart(database());
    VersusTable table = computeVersusTable(m_source.gatherCheckInputs(), m_source.gatherDamageInput(),
                                           gatherSettings(), m_creatures, chart);
    lblVersusRemark->setText(table.remarks.join(u'\n'));
    lblVersusRemark->setVisible(!table.remarks.isEmpty());
    // The rows are new; the place the user scrolled to stays.
    const int scrolled = gridVersus->verticalScrollBar()->value();
    m_model->setRows(std::move(table.rows));
    gridVersus->verticalScrollBar()->setValue(scrolled);
    emit refreshed();
}

const std::vector<VersusRow>& FrmVersus::shownRows() const {
    return m_model->shown();
}

void FrmVersus::updateSummary() {
    lblVersusSummary->setText(versusSummary(m_model->shown()));
}

void FrmVersus::onCopy() {
    QGuiApplication::clipboard()->setText(versusClipboardText(m_model->shown()));
}

void FrmVersus::onExport() {
    const QString path = askSaveFileName(this, QStringLiteral("导出CSV"), QDir::current().filePath(kVersusCsvFileName),
                                         QStringLiteral("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!writeFileAtomically(path, versusCsv(m_model->shown()), &reason))
        showMessage(this, QStringLiteral("无法写入文件“%1”：%2。").arg(QDir::toNativeSeparators(path), reason));
}

}  // namespace ts
