#include "damage/frmversus.h"

#include "common/atomicfile.h"
#include "common/textview.h"
#include "damage/frmdamage.h"
#include "damage/typechart.h"
#include "data/schema.h"
#include "forms/filedialogs.h"
#include "forms/messages.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace ts {

// The rows of the table: every computed row with its numbers, and the
// indexes of the rows shown, in the chosen order and through the filter. A
// cell's text is made only when the view asks for it, which it does for the
// rows it shows.
class VersusModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // New rows of the same creatures and abilities in the same order (a table
    // computed anew by the same formula) replace the numbers in place: the
    // view keeps its selection and current row on the same creature. Other
    // rows reset it; a table of the original formula has no "击倒" to be
    // ordered by.
    void setRows(std::vector<VersusRow> rows, bool exact) {
        if (exact != m_exact || !sameDefenders(rows)) {
            beginResetModel();
            m_exact = exact;
            if (!exact && m_column == VersusColumn::KnockOuts) {
                m_column = VersusColumn::MaxHpShare;
                m_descending = true;
            }
            m_rows = std::move(rows);
            m_sorted = allVersusRows(m_rows);
            sortVersusIndex(m_rows, m_sorted, m_column, m_descending);
            matchFilter();
            applyFilter();
            endResetModel();
            return;
        }
        m_rows = std::move(rows);
        // The names and the filter do not change with the numbers: only an
        // order by a number column may.
        if (isNumericVersusColumn(m_column))
            reorder([this] { sortVersusIndex(m_rows, m_sorted, m_column, m_descending); });
        if (!m_shown.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    }
    void setFilter(const QString& filter) {
        m_filter = filter.trimmed();
        reorder([this] { matchFilter(); });
    }

    const std::vector<VersusRow>& rows() const { return m_rows; }
    bool exact() const { return m_exact; }
    const VersusIndex& shown() const { return m_shown; }
    const VersusRow& shownRow(int row) const { return m_rows[std::size_t(m_shown[std::size_t(row)])]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_shown.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : versusColumnCount(m_exact);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(m_shown.size()))
            return {};
        if (role == Qt::DisplayRole)
            return text(index);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(VersusColumn(index.column())));
        return {};
    }
    // The same without a QVariant, for a delegate that paints every cell shown.
    QString text(const QModelIndex& index) const { return shownRow(index.row()).cell(VersusColumn(index.column())); }
    // Numbers on the right; names and the knock-out lines on the left (the
    // lines start alike, "确定" or "乱数", so their numbers of uses line up).
    static Qt::Alignment alignment(VersusColumn column) {
        const bool right = isNumericVersusColumn(column) && column != VersusColumn::KnockOuts;
        return Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return versusHeaders()[std::size_t(section)];
        // A first click shows the largest numbers (the fewest uses), or names from the start.
        if (role == Qt::InitialSortOrderRole)
            return isDescendingFirst(VersusColumn(section)) ? Qt::DescendingOrder : Qt::AscendingOrder;
        return {};
    }
    void sort(int column, Qt::SortOrder order) override {
        if (column < 0 || column >= columnCount())
            return;
        m_column = VersusColumn(column);
        m_descending = order == Qt::DescendingOrder;
        reorder([this] { sortVersusIndex(m_rows, m_sorted, m_column, m_descending); });
    }

private:
    bool sameDefenders(const std::vector<VersusRow>& rows) const {
        if (rows.size() != m_rows.size() || rows.empty())
            return false;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].sameDefender(m_rows[i]))
                return false;
        return true;
    }

    void matchFilter() {
        m_matches.resize(m_rows.size());
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_matches[i] = versusRowMatches(m_rows[i], m_filter);
    }

    void applyFilter() {
        m_shown.clear();
        m_shown.reserve(m_sorted.size());
        for (int i : m_sorted)
            if (m_matches[std::size_t(i)])
                m_shown.push_back(i);
    }

    // Changes the order or the filter as a layout change: the view's
    // selection and current index stay on their rows while those are shown.
    template <typename Change>
    void reorder(Change change) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        std::vector<int> rowsBefore;
        rowsBefore.reserve(std::size_t(before.size()));
        for (const QModelIndex& i : before)
            rowsBefore.push_back(m_shown[std::size_t(i.row())]);
        change();
        applyFilter();
        std::vector<int> place(m_rows.size(), -1);
        for (std::size_t r = 0; r < m_shown.size(); ++r)
            place[std::size_t(m_shown[r])] = int(r);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype k = 0; k < before.size(); ++k) {
            const int r = place[std::size_t(rowsBefore[std::size_t(k)])];
            after << (r < 0 ? QModelIndex() : index(r, before[k].column()));
        }
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    std::vector<VersusRow> m_rows;
    VersusIndex m_sorted;        // every row, in the chosen order
    std::vector<bool> m_matches;  // by row: whether the filter lets it through
    VersusIndex m_shown;         // the sorted rows the filter lets through
    QString m_filter;
    bool m_exact = false;  // rows of the game's computation, with "击倒"
    // Highest share of the maximum HP first.
    VersusColumn m_column = VersusColumn::MaxHpShare;
    bool m_descending = true;
};

// Paints a cell: the selection, then its text as one prepared run of glyphs;
// its right and bottom edge are left to the table's grid (VersusGridView). The
// rows repeat a few hundred texts (names, types, abilities, "100％"), so each
// is laid out once and drawn from then on, instead of laid out for every cell
// at every paint as the general item painting does.
class VersusCellDelegate : public QStyledItemDelegate {
public:
    VersusCellDelegate(const VersusModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                    : QPalette::Inactive;
        // The cell without its grid pixels, as the view gives it when it draws
        // the grid itself. A cell without selection, background or focus has
        // nothing but its text to show.
        const QRect inner = option.rect.adjusted(0, 0, -1, -1);
        const bool hasFocus = option.state & QStyle::State_HasFocus;
        std::optional<QStyleOptionViewItem> framed;
        if (selected || hasFocus || option.backgroundBrush.style() != Qt::NoBrush) {
            framed.emplace(option);
            framed->rect = inner;
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &*framed, painter, view);
        }

        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect area = inner.adjusted(margin, 0, -margin, 0);
        const QString text = m_model->text(index);
        const Qt::Alignment alignment = VersusModel::alignment(VersusColumn(index.column()));
        // The pen (and a font of the painter's own) go back as they were: the
        // view draws after the cells. A prepared text is drawn as it was laid
        // out only with the font it was prepared with.
        const QColor textColour = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        const auto withTextPen = [&](auto draw) {
            const QPen pen = painter->pen();
            painter->setPen(textColour);
            std::optional<QFont> painterFont;
            if (painter->font() != option.font) {
                painterFont = painter->font();
                painter->setFont(option.font);
            }
            draw();
            if (painterFont)
                painter->setFont(*painterFont);
            painter->setPen(pen);
        };
        const QStaticText& prepared = staticText(text, option.font, painter->transform());
        const QSizeF size = prepared.size();
        if (size.width() > area.width()) {  // a column made narrower than its text
            withTextPen([&] {
                painter->drawText(area, int(alignment), option.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
            });
        } else {  // a row is as high as a line of text: it fits without a clip
            const QRect box = QStyle::alignedRect(option.direction, alignment, size.toSize(), area);
            withTextPen([&] { painter->drawStaticText(box.topLeft(), prepared); });
        }

        if (hasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*framed);
            focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
        }
    }

private:
    const QStaticText& staticText(const QString& text, const QFont& font, const QTransform& transform) const {
        if (font != m_font || m_texts.size() > kMostTexts) {
            m_texts.clear();
            m_font = font;
        }
        auto it = m_texts.find(text);
        if (it == m_texts.end()) {
            QStaticText prepared(text);
            prepared.setTextFormat(Qt::PlainText);
            prepared.prepare(transform, font);
            it = m_texts.emplace(text, prepared).first;
        }
        return it->second;
    }

    // Some three hundred cells look up their text on every paint.
    struct TextHash {
        std::size_t operator()(const QString& text) const { return std::hash<std::u16string_view>()(standardView(text)); }
    };

    const VersusModel* m_model;  // the view's, whose cells it paints
    static constexpr qsizetype kMostTexts = 2048;  // some ten tables of new numbers
    mutable QFont m_font;
    mutable std::unordered_map<QString, QStaticText, TextHash> m_texts;
};

// The table of the window: its grid is drawn once per paint, after the cells,
// as one line per column and per row of those painted: each cell's right and
// bottom edge, as the view's own grid would give them, for a fraction of the
// cost of drawing them cell by cell.
class VersusGridView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        paintGrid(event->region().boundingRect());
    }

private:
    // The cells painted are those the rectangle meets (the painter is clipped
    // to what is being painted).
    void paintGrid(const QRect& area) {
        if (!model() || model()->rowCount() == 0 || model()->columnCount() == 0)
            return;
        const int lastShownRow = model()->rowCount() - 1;
        const int lastShownColumn = model()->columnCount() - 1;
        const int firstRow = rowAt(area.top());
        const int firstColumn = columnAt(area.left());
        if (firstRow < 0 || firstColumn < 0)  // above, below or beside the cells
            return;
        const int lastRow = rowAt(area.bottom()) < 0 ? lastShownRow : rowAt(area.bottom());
        const int lastColumn = columnAt(area.right()) < 0 ? lastShownColumn : columnAt(area.right());

        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QColor grid = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
        const int top = rowViewportPosition(firstRow);
        const int bottom = rowViewportPosition(lastRow) + rowHeight(lastRow);
        const int left = columnViewportPosition(firstColumn);
        const int right = columnViewportPosition(lastColumn) + columnWidth(lastColumn);
        QPainter painter(viewport());
        for (int c = firstColumn; c <= lastColumn; ++c)
            painter.fillRect(QRect(columnViewportPosition(c) + columnWidth(c) - 1, top, 1, bottom - top), grid);
        for (int r = firstRow; r <= lastRow; ++r) {
            const int y = rowViewportPosition(r) + rowHeight(r) - 1;
            if (grid.alpha() == 255) {  // the crossings may be filled twice
                painter.fillRect(QRect(left, y, right - left, 1), grid);
                continue;
            }
            for (int c = firstColumn; c <= lastColumn; ++c)
                painter.fillRect(QRect(columnViewportPosition(c), y, columnWidth(c) - 1, 1), grid);
        }
    }
};

namespace {

constexpr int kRowsShown = 20;

// Texts as wide as the widest the number columns show; the name columns are
// as wide as their widest entry. (A defender of the table holds nothing and
// takes no entry damage: of what acts between uses only the weather counts.)
const std::array<QString, kExactVersusColumnCount> kWidestNumbers = {
    QStringLiteral("No.000"),       QString(),
    QString(),                      QString(),
    QStringLiteral("999"),          QStringLiteral("999"),
    QStringLiteral("9999～9999"),   QStringLiteral("999％～999％"),
    QStringLiteral("99.9％"),       QStringLiteral(" 100％"),
    QStringLiteral("乱数9发（99.9%，含沙暴）")};

Label* captionLabel(QWidget* parent, const QString& caption) {
    auto* label = new Label(parent);
    label->setText(caption);
    return label;
}

}  // namespace

// The size given here is a start; the load fits the window to its table.
FrmVersus::FrmVersus(FrmDamage& source)
    : FormWindow(QStringLiteral("frmVersus"), QStringLiteral("对全体伤害计算"), 10000, 8000, WindowSizing::Resizable),
      m_source(source),
      m_model(new VersusModel(this)) {
    QAction* close = addMenuCommand(QStringLiteral("menuClose"), QStringLiteral("关闭"));
    connect(close, &QAction::triggered, this, &QWidget::hide);
    setEscapeCommand(close);
    buildLayout();

    connect(&source, &FrmDamage::inputsChanged, this, &FrmVersus::scheduleRefresh);
    connect(txtVersusLv, &TextBox::changed, this, &FrmVersus::scheduleRefresh);
    connect(cboVersusEffort, &DropDown::clickEvent, this, &FrmVersus::scheduleRefresh);
    connect(optVersusNature1, &OptionButton::clickEvent, this, &FrmVersus::scheduleRefresh);
    connect(optVersusNature2, &OptionButton::clickEvent, this, &FrmVersus::scheduleRefresh);
    connect(txtVersusFilter, &TextBox::changed, this, [this] {
        m_model->setFilter(txtVersusFilter->text());
        updateSummary();
    });
    connect(gridVersus, &QAbstractItemView::doubleClicked, this, &FrmVersus::onRowChosen);
    gridVersus->installEventFilter(this);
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

    gridVersus = new VersusGridView(client());
    gridVersus->setObjectName(QStringLiteral("gridVersus"));
    gridVersus->setModel(m_model);
    gridVersus->setItemDelegate(new VersusCellDelegate(m_model, gridVersus));
    gridVersus->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridVersus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridVersus->setAlternatingRowColors(true);
    gridVersus->setWordWrap(false);
    gridVersus->setShowGrid(false);  // VersusGridView draws it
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

// Every column as wide as its widest text; the width of them all.
int FrmVersus::sizeColumns() {
    std::array<QStringList, kExactVersusColumnCount> texts;
    for (int c = 0; c < kExactVersusColumnCount; ++c)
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
    int total = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int widest = 0;
        for (const QString& text : texts[std::size_t(c)])
            widest = std::max({widest, cellFont.horizontalAdvance(text), headerFont.horizontalAdvance(text)});
        header->resizeSection(c, widest + padding);
        total += widest + padding;
    }
    return total;
}

// The width of the table that shows every column of `columnsWidth`.
int FrmVersus::tableWidth(int columnsWidth) const {
    return columnsWidth + 2 * gridVersus->frameWidth() + gridVersus->verticalScrollBar()->sizeHint().width();
}

// After the table gained or lost "击倒" (the damage window's formula
// changed): the columns sized again, and a window too narrow for them made
// wider.
void FrmVersus::fitColumns() {
    const int missing = tableWidth(sizeColumns()) - gridVersus->width();
    if (missing > 0)
        setClientSize(client()->size() + QSize(missing, 0));
}

// A client area whose table shows `rows` rows and every column.
void FrmVersus::fitToRows(int rows) {
    QHeaderView* header = gridVersus->horizontalHeader();
    const int frame = 2 * gridVersus->frameWidth();
    const int rowHeight = gridVersus->verticalHeader()->defaultSectionSize();
    const int tableHeight = header->sizeHint().height() + rows * rowHeight + frame;
    const int width = tableWidth(sizeColumns());
    QLayout* layout = client()->layout();
    const QMargins margins = layout->contentsMargins();
    const int spacing = layout->spacing();
    // The rows of settings and tools above the table, the summary below it.
    const int others = layout->itemAt(0)->sizeHint().height() + layout->itemAt(1)->sizeHint().height() +
                       lblVersusSummary->sizeHint().height();
    const QSize size(width + margins.left() + margins.right(),
                     tableHeight + others + 3 * spacing + margins.top() + margins.bottom());
    client()->setMinimumSize(size.width() / 2, size.height() / 2);
    setClientSize(size);
}

bool FrmVersus::onLoad(QString* errorMessage) {
    if (!openDatabase(damageCalculatorColumns(), errorMessage) || !readVersusCreatures(database(), &m_creatures, errorMessage) ||
        !readEffortPresets(database(), &m_presets, errorMessage) || !m_chart.read(database(), errorMessage))
        return false;
    QStringList names;
    for (const EffortPreset& preset : m_presets)
        names << preset.name;
    cboVersusEffort->addEntries(names);
    cboVersusEffort->setSelectedIndex(int(names.indexOf(QStringLiteral("全零"))));
    m_model->setRows({}, m_source.exactMode());  // the columns of the damage window's formula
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
    settings.exact = m_source.exactMode();
    return settings;
}

// Nothing is computed again while nothing the table reads has changed.
void FrmVersus::refresh() {
    m_stale = false;
    VersusRequest request =
        versusRequest(m_source.gatherCheckInputs(), m_source.gatherDamageInput(), gatherSettings());
    if (m_request && *m_request == request)
        return;
    VersusTable table = computeVersusTable(request, m_creatures, m_chart);
    m_request = std::move(request);
    m_shown = m_request;
    m_shown->remarks = table.remarks;  // a chart without the move's type refuses too

    lblVersusRemark->setText(table.remarks.join(u'\n'));
    lblVersusRemark->setVisible(!table.remarks.isEmpty());
    setWindowTitle(versusCaption(*m_shown));
    // The place the user scrolled to stays.
    const int scrolled = gridVersus->verticalScrollBar()->value();
    const int columns = m_model->columnCount();
    m_model->setRows(std::move(table.rows), table.exact);
    if (m_model->columnCount() != columns) {
        QHeaderView* header = gridVersus->horizontalHeader();
        if (header->sortIndicatorSection() >= m_model->columnCount())  // was "击倒", which is gone
            header->setSortIndicator(int(VersusColumn::MaxHpShare), Qt::DescendingOrder);
        fitColumns();
    }
    gridVersus->verticalScrollBar()->setValue(scrolled);
    updateSummary();
    emit refreshed();
}

std::vector<VersusRow> FrmVersus::shownRows() const {
    std::vector<VersusRow> rows;
    for (int i : m_model->shown())
        rows.push_back(m_model->rows()[std::size_t(i)]);
    return rows;
}

void FrmVersus::updateSummary() {
    lblVersusSummary->setText(versusSummary(m_model->rows(), m_model->shown()));
}

// Enter on a row chooses it as a double click does.
bool FrmVersus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridVersus && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && gridVersus->currentIndex().isValid()) {
            onRowChosen(gridVersus->currentIndex());
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void FrmVersus::onRowChosen(const QModelIndex& index) {
    if (!m_shown || !index.isValid() || index.row() >= m_model->rowCount())
        return;
    m_source.calculateAgainst(versusDefenderSetup(m_model->shownRow(index.row()), *m_shown));
}

void FrmVersus::onCopy() {
    QGuiApplication::clipboard()->setText(versusClipboardText(m_model->rows(), m_model->shown(), m_model->exact()));
}

void FrmVersus::onExport() {
    const QString path = askSaveFileName(this, QStringLiteral("导出CSV"),
                                         QDir::current().filePath(m_shown ? versusCsvFileName(*m_shown)
                                                                          : kVersusCsvFileName),
                                         QStringLiteral("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!writeFileAtomically(path, versusCsv(m_model->rows(), m_model->shown(), m_model->exact()), &reason))
        showMessage(this, QStringLiteral("无法写入文件“%1”：%2。").arg(QDir::toNativeSeparators(path), reason));
}

}  // namespace ts
