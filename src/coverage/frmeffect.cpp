/*
 * Builds the window of the coverage calculator and runs its calculation. Loading opens the
 * database and reads the type chart into m_chart, which each calculation then reuses. A
 * calculation turns the check boxes into a tick array, hands it to runCoverage and shows what
 * comes back: the effect table in the text box and label colours, the remark, and the path of a
 * written report. The text box is placed below the client area and comes into view when the window
 * is enlarged.
 */
#include "coverage/frmeffect.h"

#include "forms/fonts.h"
#include "forms/desktop.h"
#include "forms/forms.h"
#include "coverage/coveragerun.h"
#include "coverage/picturebox.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace ts {

namespace {

constexpr int kClientWidth = 5760;
// The remark has room for a second line: the report's path.
constexpr int kRemarkHeight = 510;
// The remark label's height beyond one line of 255 twips, here 255. Frame2 and both window heights
// grow by this same amount, so a change of kRemarkHeight carries through to everything below the
// label.
constexpr int kRemarkGrowth = kRemarkHeight - 255;
// The window's outer height with the hidden box out of view and in view; the
// title bar, menu bar and borders take 780 twips of it.
constexpr int kOuterHeightHidden = 4260 + kRemarkGrowth;
constexpr int kOuterHeightShown = 7900 + kRemarkGrowth;
constexpr int kNonClientHeight = 780;

// A legend colour value (red in the low byte) as a colour.
QColor legendColor(std::uint32_t value) {
    // The bytes are taken from the lowest up: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace

FrmEffect::FrmEffect()
    : FormWindow(QStringLiteral("frmEffect"), QStringLiteral("Tessaro版 技能打击面计算器 v1.00"), kClientWidth,
                 kOuterHeightHidden - kNonClientHeight) {
    connect(addMenuCommand(QStringLiteral("menuClose"), QStringLiteral("关闭")), &QAction::triggered, this,
            &QWidget::hide);
    QMenu* special = addMenu(QStringLiteral("menuSpecial"), QStringLiteral("特殊"));
    m_showHidden = special->addAction(QStringLiteral("显示隐藏框"));
    m_showHidden->setObjectName(QStringLiteral("menuShowHidden"));
    m_showHidden->setCheckable(true);
    // triggered follows a user's choice and not setChecked, so the reset in onLoad does not call
    // toggleHiddenBox.
    connect(m_showHidden, &QAction::triggered, this, &FrmEffect::toggleHiddenBox);
    placeControls();
}

void FrmEffect::placeControls() {
    QWidget* form = client();

    Frame* frame1 = placeFrame(form, QStringLiteral("Frame1"), QStringLiteral("技能属性"), 120, 120, 5535, 1335);
    // Five columns, four rows; the last row ends with the two selection buttons.
    constexpr std::array<int, 5> columns{120, 1200, 2280, 3240, 4320};
    // The column is a % 5 and the row a / 5: a = 13 gives left 3240 and top 240 + 240 * 2 = 720.
    // Index 18 would land at 3240, 960, where the first selection button stands.
    for (int a = 0; a < kAttackTypeCount; ++a) {
        auto* box = place<CheckBox>(frame1, QStringLiteral("chkEffect(%1)").arg(a), columns[std::size_t(a % 5)],
                                    240 + 240 * (a / 5), 975, 255);
        box->setText(attackTypeName(a));
        // A changed tick makes the shown remark out of date; an earlier report can still be
        // opened.
        connect(box, &CheckBox::clickEvent, this, [this] { setRemark(QString()); });
        m_chkEffect[std::size_t(a)] = box;
    }
    auto* selectAll = place<CommandButton>(frame1, QStringLiteral("cmdSelectAll"), 3240, 960, 1095, 255);
    selectAll->setText(QStringLiteral("全部选中"));
    connect(selectAll, &QPushButton::clicked, this, [this] { setAllTicks(1); });
    auto* deselectAll = place<CommandButton>(frame1, QStringLiteral("cmdDeselectAll"), 4320, 960, 1095, 255);
    deselectAll->setText(QStringLiteral("全部取消"));
    connect(deselectAll, &QPushButton::clicked, this, [this] { setAllTicks(0); });

    auto* calc = place<CommandButton>(form, QStringLiteral("cmdCalc"), 120, 1560, 4215, 495);
    calc->setText(QStringLiteral("计算打击面并输出结果"));
    connect(calc, &QPushButton::clicked, this, &FrmEffect::calculate);
    setDefaultButton(calc);
    m_cmdOpenReport = place<CommandButton>(form, QStringLiteral("cmdOpenReport"), 4440, 1560, 1215, 495);
    m_cmdOpenReport->setText(QStringLiteral("打开报告"));
    m_cmdOpenReport->setEnabled(false);  // until a report is written
    connect(m_cmdOpenReport, &QPushButton::clicked, this, &FrmEffect::openReport);

    Frame* frame2 = placeFrame(form, QStringLiteral("Frame2"), QStringLiteral("结果输出"), 120, 2160, 5535,
                               1215 + kRemarkGrowth);
    placeLabel(frame2, QStringLiteral("防御属性："), 240, 240, 975, 255);
    for (int d = 0; d < kTypeCount; ++d) {
        auto* label = place<Label>(frame2, QStringLiteral("lblEffect(%1)").arg(d), 1200 + 240 * d, 240, 255, 255);
        label->setBorder(true);
        label->setText(kTypeShortNames[std::size_t(d)]);
        m_lblEffect[std::size_t(d)] = label;
    }
    placeLabel(frame2, QStringLiteral("图例："), 240, 600, 615, 255);
    const std::array<std::pair<QString, double>, 4> keys{{
        {QStringLiteral("效果两倍"), 2},
        {QStringLiteral("效果一倍"), 1},
        {QStringLiteral("效果一半"), 0.5},
        {QStringLiteral("没有效果"), 0},
    }};
    for (std::size_t i = 0; i < keys.size(); ++i)
        placeLabel(frame2, keys[i].first, 840 + 840 * int(i), 600, 855, 255)
            ->setBackColor(legendColor(ChangeColor(keys[i].second)));
    placeLabel(frame2, QStringLiteral("备注："), 240, 840, 615, 255, Qt::AlignLeft);
    m_lblOutPut = place<Label>(frame2, QStringLiteral("lblOutPut"), 840, 840, 4455, kRemarkHeight);
    m_lblOutPut->setBorder(true);

    // Lies just below the client area until the menu enlarges the window.
    // The chart's values in a fixed-pitch font, one column per defending type.
    m_picture1 = place<PictureBox>(form, QStringLiteral("Picture1"), 120, kOuterHeightHidden - kNonClientHeight,
                                   5535, 3495);
    m_picture1->setFont(fixedPitchFont());
    m_picture1->setColumns(true);
    // Must come after the font is set and the box has its size, because fitLines starts from both.
    m_picture1->fitLines(kAttackTypeCount);
}

bool FrmEffect::onLoad(QString* errorMessage) {
    m_showHidden->setChecked(false);
    // The chart is read only once the database is open; whichever step fails first supplies the
    // message.
    return openDatabase(coverageCalculatorColumns(), errorMessage) && readChartTable(database(), &m_chart, errorMessage);
}

void FrmEffect::setRemark(const QString& text) {
    // A line longer than the label shows its beginning; the tooltip holds
    // all of it.
    bool fits = true;
    // One overlong line is enough to align the whole text left; centred, it would lose its
    // beginning as well as its end.
    for (const QString& line : text.split(u'\n'))
        fits = fits && m_lblOutPut->fontMetrics().horizontalAdvance(line) <= m_lblOutPut->contentsRect().width();
    m_lblOutPut->setAlignment((fits ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    m_lblOutPut->setText(text);
    m_lblOutPut->setToolTip(text);
}

void FrmEffect::setAllTicks(int value) {
    for (CheckBox* box : m_chkEffect)
        box->setValue(value);
    setRemark(QString());
}

void FrmEffect::calculate() {
    TickedTypes ticked{};
    for (std::size_t a = 0; a < ticked.size(); ++a)
        ticked[a] = m_chkEffect[a]->value() == 1;
    const CoverageRun run = runCoverage(database(), m_chart, ticked, kReportFileName);
    // The table can be present even though no report was written. Without it, the box and the
    // label colours keep what an earlier run showed.
    if (run.effectTable)
        showChart(*run.effectTable);
    setRemark(run.remark);
    // A failed run leaves the path and the enabled button alone, so the last report can still be
    // opened.
    if (run.reportWritten) {
        m_reportPath = run.reportPath;
        m_cmdOpenReport->setEnabled(true);
    }
}

// The last report written; a failed calculation leaves it as it was.
void FrmEffect::openReport() {
    // The file may have been moved or deleted since it was written, so it is looked up again at
    // each click.
    if (!QFileInfo(m_reportPath).isFile())
        setRemark(QStringLiteral("报告文件已不存在：") + m_reportPath);
    else if (!openWithDesktop(m_reportPath))
        setRemark(QStringLiteral("无法打开报告：") + m_reportPath + QStringLiteral("（桌面没有可打开它的程序）。"));
}

void FrmEffect::showChart(const EffectTable& effectTable) {
    m_picture1->clear();
    for (const QString& line : chartLines(effectTable))
        m_picture1->printLine(line);
    const auto legend = legendEffects(effectTable);
    for (std::size_t d = 0; d < legend.size(); ++d)
        m_lblEffect[d]->setBackColor(legendColor(ChangeColor(legend[d])));
}

// Only the height changes: 4515 - 780 = 3735 twips hidden, 8155 - 780 = 7375 shown. The box spans
// 3735 to 3735 + 3495 = 7230, so the first height leaves it out and the second takes it in whole.
void FrmEffect::toggleHiddenBox() {
    // The action has already toggled its check mark.
    const int outerHeight = m_showHidden->isChecked() ? kOuterHeightShown : kOuterHeightHidden;
    setClientSizeTwips(kClientWidth, outerHeight - kNonClientHeight);
}

}  // namespace ts
