// The controls of the damage calculator window at their positions (twips,
// relative to the client area for regions and to the region inside them).
//
// Tab visits the controls in the order they are created (each side's regions
// in turn: creature list and search, nature and level, the stat grid row by
// row, presets, status, ability; then the move, the battle conditions and the
// report), except where a region sets it otherwise. Creation order is also
// the stacking order of the controls that overlap by a pixel.

#include "damage/frmdamage.h"

#include <QFrame>
#include <QTextDocument>

namespace ts {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft;

// The base layout ends at x 13350; the window's right column holds what
// only the game's computation reads.
constexpr int kRightColumnX = 13320;

// The names of one side's controls differ in more than a prefix.
struct SideNames {
    // Joined with a row letter and a column index, as in "ATTI0" for the attacker's first
    // individual value box.
    QString stat;       // "ATT" / "DEF": stat grid
    QString panel;      // "Atk" / "Def": selection region, status, effort preset
    QString ability;    // "Att" / "Def": ability options
    QString selectFrame, gridFrame;
    int top;            // y of the side's row of regions
};

// Object names are built from these parts, so the attacker gets "optAtkAll" but "optAttAbi1",
// while the defender uses "Def" in both. The tops differ by 3840, and the status, ability and item
// regions keep the same distance (2640 and 6480).
SideNames namesOf(int side) {
    if (side == FrmDamage::kAtk)
        return {QStringLiteral("ATT"), QStringLiteral("Atk"), QStringLiteral("Att"), QStringLiteral("frameAtk1"),
                QStringLiteral("Frame3"), 120};
    return {QStringLiteral("DEF"), QStringLiteral("Def"), QStringLiteral("Def"), QStringLiteral("Frame8"),
            QStringLiteral("Frame9"), 3960};
}

// Lengths and positions follow the caller's order: the maximum number of typed characters comes
// before x, y, w and h, which are twips.
TextBox* placeTextBox(QWidget* parent, const QString& name, const QString& text, int maxLength, int x, int y,
                      int w, int h, Qt::Alignment alignment = Qt::AlignCenter) {
    auto* box = place<TextBox>(parent, name, x, y, w, h);
    box->setMaxTypedLength(maxLength);
    box->setText(text);
    box->setAlignment(alignment);
    return box;
}

// For values the window shows but the player does not type. The border makes them look like the
// boxes in the same grid.
Label* placeValueLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h) {
    auto* label = place<Label>(parent, name, x, y, w, h);
    label->setText(caption);
    label->setBorder(true);
    return label;
}

// A separating line in the button-shadow colour.
void placeLine(QWidget* parent, const QString& name, int x1, int x2, int y) {
    // The parent owns the line, so no pointer to it is kept. The two x values are its ends, not a
    // start and a width, and the thickness is one pixel, not twips.
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(twipsToPixels(x1), twipsToPixels(y), twipsToPixels(x2 - x1), 1);
    // A plain widget paints its palette's Window colour only when it fills its own background, so
    // the flag and the changed colour are needed together.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
    line->setPalette(palette);
}

}  // namespace

// The order of these calls matters beyond looks. It sets the default Tab order and the stacking,
// and buildExactRegions must come after the ability and modifier regions because it links its
// controls to optAbi2 and optWSnowy, which must already exist.
void FrmDamage::buildLayout() {
    for (int side : {kAtk, kDef}) {
        buildSelectionRegion(side);
        buildStatGrid(side);
        buildStatusRegion(side);
        buildAbilityRegion(side);
    }
    buildMoveRegion();
    buildManualRegion();
    buildModifierRegions();
    buildMiscRegion();
    buildExactRegions();

    cmdCalc = placeCaptioned<CommandButton>(client(), QStringLiteral("cmdCalc"), QStringLiteral("计算"), 120, 7800,
                                         1335, 1335);
    // Taller than the base layout's six lines, into the band the window gained
    // at the bottom: the game's report has up to nine, its rolls line wrapping.
    txtOutPut = place<MemoBox>(client(), QStringLiteral("txtOutPut"), 1440, 7800, 6855, kReportHeight);
    // The report lines fit without scrolling.
    QFont reportFont = txtOutPut->font();
    // The size is in pixels, like the control's pixel geometry, so the height of the lines does
    // not grow with the font scaling of the screen.
    reportFont.setPixelSize(11);
    txtOutPut->setFont(reportFont);
    txtOutPut->document()->setDocumentMargin(1);
    // The remark box starts 15 twips inside the report box, whose right edge is at 1440 + 6855 =
    // 8295. Created later, it lies on top there.
    txtRemark = place<MemoBox>(client(), QStringLiteral("txtRemark"), 8280, 7800, 4935, 1335);
    txtRemark->setBackColor(palette().color(QPalette::Button));

    // The lines end at different x values, 13920 and 13440, and their continuations below start at
    // exactly those values. Change an end and its continuation together.
    placeLine(client(), QStringLiteral("Line1"), 0, 13920, 3840);
    placeLine(client(), QStringLiteral("Line2"), 0, 13440, 7680);
    // The separators go on across the column the window gained on the right.
    placeLine(client(), QStringLiteral("Line3"), 13920, kClientWidth, 3840);
    placeLine(client(), QStringLiteral("Line4"), 13440, kClientWidth, 7680);
}

// Builds one side's list, filters, search, level and nature. The lists are created empty; the
// creature entries come from refreshMora, and the pointers stored in the side are what the
// handlers in the creature panels work on.
void FrmDamage::buildSelectionRegion(int s) {
    Side& side = m_sides[std::size_t(s)];
    const SideNames n = namesOf(s);
    const bool atk = s == kAtk;
    Frame* f = placeFrame(client(), n.selectFrame,
                          atk ? QStringLiteral("攻方精灵情况选择") : QStringLiteral("守方精灵情况选择"), 120, n.top,
                          3855, 3615);
    side.optAll = placeCaptioned<OptionButton>(f, QStringLiteral("opt%1All").arg(n.panel), QStringLiteral("全部精灵"), 120,
                                            240, 1095, 255);
    // The full scope is the starting one. moraBaseStatement and onPickMora both look at this
    // option to choose between the two tables.
    side.optAll->setSelected(true);
    side.optUseful = placeCaptioned<OptionButton>(f, QStringLiteral("opt%1Useful").arg(n.panel),
                                               QStringLiteral("仅实战常用"), 1800, 240, 1815, 255);
    placeLabel(f, QStringLiteral("属性"), 120, 560, 495, 280);
    side.cboProp = place<DropDown>(f, QStringLiteral("cbo%1Prop").arg(n.panel), 600, 560, 1215, 300);
    placeLabel(f, QStringLiteral("名称包含字符"), 1800, atk ? 555 : 600, 1215, 255, kLeft);
    side.cmdSearch = placeCaptioned<CommandButton>(f, QStringLiteral("cmdSearch%1Mora").arg(n.panel),
                                                QStringLiteral("查询"), 3000, atk ? 560 : 600, 735, 255);
    placeLabel(f, QStringLiteral("组别"), 120, 840, 495, 280);
    // This box begins at 840, while the type box above reaches 560 + 300 = 860, so the two overlap
    // by 20 twips and the later one is on top.
    side.cboEgg = place<DropDown>(f, QStringLiteral("cbo%1EggCatagory").arg(n.panel), 600, 840, 1215, 300);
    side.txtSearch = placeTextBox(f, QStringLiteral("txtSearch%1Mora").arg(n.panel), QString(), 20, 1800, 840, 1935,
                                  300, kLeft | Qt::AlignVCenter);
    // The list fills the region from 1140 to 2820, just above the level and nature row at 2880.
    side.listMora = place<ListBox>(f, QStringLiteral("list%1Mora").arg(n.panel), 120, 1140, 3615, 1680);
    placeLabel(f, QStringLiteral("精灵等级"), 1680, 2880, 855, 255);
    // Three typed characters are enough for the highest preset, "100". The text is checked when
    // the player calculates, through gatherCheckInputs, which reads the committed text.
    side.txtLv = placeTextBox(f, QStringLiteral("txt%1Lv").arg(n.panel), QStringLiteral("100"), 3, 2520, 2880, 1215,
                              270);
    placeLabel(f, QStringLiteral("精灵性格"), 120, 2880, 855, 255, kLeft);
    side.cboPersona = place<DropDown>(f, QStringLiteral("cbo%1Persona").arg(n.panel), 120, 3120, 3615, 300);
    // The search button after its box; the nature, whose caption opens its
    // row, before the level, so that Tab goes on from the level into the grid.
    QWidget::setTabOrder(side.txtSearch, side.cmdSearch);
    QWidget::setTabOrder(side.cboPersona, side.txtLv);
}

// Builds four rows of six columns plus a total column. Each row takes 480 twips: a heading line,
// then its values 240 lower. Row 1 has its headings at 240 + 480 = 720 and its boxes at 960.
void FrmDamage::buildStatGrid(int s) {
    Side& side = m_sides[std::size_t(s)];
    const SideNames n = namesOf(s);
    const bool atk = s == kAtk;
    Frame* f = placeFrame(client(), n.gridFrame, atk ? QStringLiteral("攻方精灵能力值") : QStringLiteral("守方精灵能力值"),
                          3960, n.top, 4335, 2655);

    // The columns are 480 apart but the boxes are 495 wide, so neighbours share 15 twips and their
    // borders fall on each other.
    static const std::array<int, 6> columnX = {600, 1080, 1560, 2040, 2520, 3000};
    // This order gives the meaning of index k in base, iv, ev and fin: 0 is HP, 1 attack, 2
    // defence, 3 special attack, 4 special defence and 5 speed. The gathering loops copy by the
    // same index, so reordering the headings alone would mislabel the values.
    static const std::array<const char*, 6> headers = {"HP", "攻击", "防御", "特攻", "特防", "速度"};
    const std::array<QString, 4> rowTitles = {QStringLiteral("种族值"), QStringLiteral("个体值"),
                                              QStringLiteral("努力值"), QStringLiteral("实际能力")};
    for (int row = 0; row < 4; ++row) {
        const int headerY = 240 + 480 * row;
        // The row title is 495 high and so stands beside both the heading line and the value line
        // of its row.
        placeLabel(f, rowTitles[std::size_t(row)], 120, headerY, 495, 495);
        for (std::size_t k = 0; k < 6; ++k)
            placeLabel(f, QString::fromUtf8(headers[k]), columnX[k], headerY, 495, 255);
        // The last row has no total. Its place in the total column, from y 1680, is taken by the
        // refresh button.
        if (row < 3)
            placeLabel(f, QStringLiteral("合计"), 3480, headerY, 705, 255);
    }

    // Row by row, so that Tab goes along a row of values.
    for (std::size_t k = 0; k < 6; ++k)
        side.base[k] = placeValueLabel(f, QStringLiteral("%1R(%2)").arg(n.stat).arg(k), QStringLiteral("--"),
                                       columnX[k], 480, 495, 255);
    // A row holds a reference to one of the side's arrays, so the loop below stores the new boxes
    // in the side itself. The y values must stay 240 below the heading lines computed above: 960,
    // 1440 and 1920.
    struct Row { std::array<TextBox*, 6>& boxes; const char* letter; const char* text; int maxLength; int y; };
    for (const Row& row : {Row{side.iv, "I", "31", 2, 960}, Row{side.ev, "E", "0", 3, 1440},
                           Row{side.fin, "F", "--", 4, 1920}}) {
        for (std::size_t k = 0; k < 6; ++k) {
            // The first arg call fills %1 and %2 together and the second fills the remaining %3,
            // so the defender's speed effort box becomes "DEFE5".
            row.boxes[k] = placeTextBox(f, QStringLiteral("%1%2%3").arg(n.stat, QLatin1String(row.letter)).arg(k),
                                        QString::fromLatin1(row.text), row.maxLength, columnX[k], row.y, 495, 270);
            // No values can be typed before a creature is chosen; the pick calls resetInputBox
            // with the enabling argument. gatherCheckInputs also passes on the enabled state of
            // the final value boxes.
            row.boxes[k]->setEnabled(false);
        }
    }
    // Taken after the loop because the box does not exist earlier, and before anything has
    // recoloured it, so this is the ordinary background of a final value box.
    side.finNormalColor = side.fin[0]->backColor();
    side.baseTotal = placeValueLabel(f, n.stat + QStringLiteral("RTotal"), QStringLiteral("0"), 3480, 480, 705, 255);
    // The starting totals are written by hand and must agree with the row presets: six individual
    // values of 31 make 186, and six efforts of 0 make 0.
    side.ivTotal = placeValueLabel(f, n.stat + QStringLiteral("ITotal"), QStringLiteral("186"), 3480, 960, 705, 255);
    side.evTotal = placeValueLabel(f, n.stat + QStringLiteral("ETotal"), QStringLiteral("0"), 3480, 1440, 705, 255);
    // At 1680 with a height of 495 the button spans the heading and value lines of the last row,
    // where the other rows show a total.
    side.cmdRefresh = placeCaptioned<CommandButton>(f, QStringLiteral("cmdRefresh%1").arg(n.panel), QStringLiteral("刷新"),
                                                 3495, 1680, 700, 495);
    side.cmdRefresh->setEnabled(false);

    placeLabel(f, QStringLiteral("快速努力分配"), 120, 2190, 1215, 285, kLeft);
    side.cboEffort = place<DropDown>(f, QStringLiteral("cboCommonEffort%1").arg(n.panel), 1320, atk ? 2185 : 2190, 1695,
                                     300);
    // Like the grid boxes it fills, the preset list is disabled while the side has no creature.
    side.cboEffort->setEnabled(false);
}

void FrmDamage::buildStatusRegion(int s) {
    Side& side = m_sides[std::size_t(s)];
    const SideNames n = namesOf(s);
    const bool atk = s == kAtk;
    Frame* f = placeFrame(client(), QStringLiteral("frm%1Status").arg(n.panel),
                          atk ? QStringLiteral("攻方精灵状态") : QStringLiteral("守方精灵状态"), 3960,
                          atk ? 2640 : 6480, 3015, 1095);
    // Disabling a parent disables its children in Qt without losing a child's own explicit
    // setting. When the frame is enabled, boxes disabled one by one below stay disabled.
    f->setEnabled(false);
    side.statusFrame = f;

    // The number gives the meaning and x only the place: burn is status 3 but is drawn before
    // poison, status 2. Stored at number - 1, burn is optStatus[2], which gatherDamageInput reads
    // as status 3.
    struct Option { int number; const char* caption; int x; };
    static const Option options[] = {{1, "正常", 120}, {3, "烧伤", 840}, {2, "毒", 1560}, {4, "麻痹", 2160}};
    for (const Option& o : options)
        side.optStatus[std::size_t(o.number - 1)] = placeCaptioned<OptionButton>(
            f, QStringLiteral("opt%1Status%2").arg(n.panel).arg(o.number), QString::fromUtf8(o.caption), o.x, 240,
            735, 255);
    side.optStatus[0]->setSelected(true);

    // Screen order again differs from number order. Boxes are stored at number - 5, so 奇迹之瞳,
    // number 9, is chkStatus[4] although it is drawn third.
    struct Check { int number; const char* caption; int x, y, w; };
    static const Check checks[] = {{5, "混乱", 120, 480, 735},   {6, "魅惑", 960, 480, 735},
                                   {9, "奇迹之瞳", 1800, 480, 1095}, {8, "识破", 120, 720, 855},
                                   {7, "重力", 960, 720, 855},   {10, "电磁浮游", 1800, 720, 1095}};
    for (const Check& c : checks) {
        auto* box = placeCaptioned<CheckBox>(f, QStringLiteral("chk%1Status%2").arg(n.panel).arg(c.number),
                                          QString::fromUtf8(c.caption), c.x, c.y, c.w, 255);
        // What never acts on a side stays disabled: the defender's confusion and
        // attraction, the attacker's field states.
        const bool attackerStatus = c.number <= 6;
        // Numbers 5 and 6 are enabled for the attacker, 7 to 10 for the defender. For number 9 on
        // the attacker's side the comparison is false == true, so the box is disabled; on the
        // defender's side it is false == false, so it is enabled.
        box->setEnabled(attackerStatus == atk);
        side.chkStatus[std::size_t(c.number - 5)] = box;
    }
}

void FrmDamage::buildAbilityRegion(int s) {
    Side& side = m_sides[std::size_t(s)];
    const SideNames n = namesOf(s);
    const bool atk = s == kAtk;
    Frame* f = placeFrame(client(), QStringLiteral("frm%1Abi").arg(n.panel),
                          atk ? QStringLiteral("攻方精灵特性") : QStringLiteral("守方精灵特性"), 6960, atk ? 2640 : 6480,
                          1335, 1095);
    // The frame and both options are disabled separately, so enabling the frame alone does not
    // make an option usable. onPickMora sets the second option's own state from the creature's
    // number of abilities.
    f->setEnabled(false);
    side.abilityFrame = f;
    // These captions are placeholders. onPickMora replaces them with the creature's abilities, and
    // onAbilityChoice takes the caption as the ability's name.
    side.optAbi1 = placeCaptioned<OptionButton>(f, QStringLiteral("opt%1Abi1").arg(n.ability), QStringLiteral("特性1"), 120,
                                             240, 1095, 375);
    side.optAbi2 = placeCaptioned<OptionButton>(f, QStringLiteral("opt%1Abi2").arg(n.ability), QStringLiteral("特性2"), 120,
                                             600, 1095, 375);
    side.optAbi1->setSelected(true);
    side.optAbi1->setEnabled(false);
    side.optAbi2->setEnabled(false);
}

// Builds the filters, search, list and description of the moves. The region shares its place with
// the manual input region, which starts hidden, so only one of the two is meant to be seen at a
// time.
void FrmDamage::buildMoveRegion() {
    Frame* f = placeFrame(client(), QStringLiteral("frmChoose"), QStringLiteral("攻击技能选择"), 8280, 120, 4935, 3615);
    frmChoose = f;
    placeLabel(f, QStringLiteral("属性"), 120, 240, 495, 300);
    cboProperty = place<DropDown>(f, QStringLiteral("cboProperty"), 600, 240, 1095, 300);
    placeLabel(f, QStringLiteral("威力"), 1680, 240, 495, 300);
    cboPower = place<DropDown>(f, QStringLiteral("cboPower"), 2160, 240, 1095, 300);
    placeLabel(f, QStringLiteral("命中"), 3240, 240, 495, 300);
    cboAccuracy = place<DropDown>(f, QStringLiteral("cboAccuracy"), 3720, 240, 1095, 300);
    placeLabel(f, QStringLiteral("名称包含字符"), 120, 600, 1335, 255);
    cmdSearchSkill = placeCaptioned<CommandButton>(f, QStringLiteral("cmdSearchSkill"), QStringLiteral("查询"), 1440, 600,
                                                975, 255);
    placeLabel(f, QStringLiteral("预设觉醒属性"), 3240, 585, 1575, 255, kLeft);
    txtSearchSkill = placeTextBox(f, QStringLiteral("txtSearchSkill"), QString(), 20, 120, 840, 2295, 270,
                                  kLeft | Qt::AlignVCenter);
    // The button was created before the box, so without this Tab would reach the button first.
    QWidget::setTabOrder(txtSearchSkill, cmdSearchSkill);
    cboHiddenPower = place<DropDown>(f, QStringLiteral("cboHiddenPower"), 3240, 820, 1575, 300);
    // The list ends at 1125 + 1500 = 2625, just above the description at 2640, which ends at 3495
    // inside the frame's 3615. Making one taller means moving or shrinking the other.
    listAtkSkill = place<ListBox>(f, QStringLiteral("listAtkSkill"), 120, 1125, 4695, 1500);
    placeLabel(f, QStringLiteral("技能说明"), 120, 2640, 375, 855);  // tall enough to wrap
    lblSkillExp = placeValueLabel(f, QStringLiteral("lblSkillExp"), QString(), 480, 2640, 4335, 855);
    // A value label is one line by default; a move's description can be longer, so it starts at
    // the top left and wraps.
    lblSkillExp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSkillExp->setWordWrap(true);
}

// Builds the controls for a move typed by hand: type, power, category, accuracy and the lowest and
// highest number of hits. Their presets describe a physical move with power 0, accuracy 100 and
// exactly one hit.
void FrmDamage::buildManualRegion() {
    Frame* f = placeFrame(client(), QStringLiteral("frmManual"), QStringLiteral("手动输入技能威力"), 8280, 120, 4935, 3495);
    frmManual = f;
    placeLabel(f, QStringLiteral("技能属性："), 240, 360, 1935, 255);
    listManual = place<ListBox>(f, QStringLiteral("listManual"), 240, 600, 1935, 2580);
    placeLabel(f, QStringLiteral("技能威力："), 2520, 360, 1935, 255);
    txtManual = placeTextBox(f, QStringLiteral("txtManual"), QStringLiteral("0"), 10, 2520, 600, 1935, 270);
    placeLabel(f, QStringLiteral("技能类别："), 2520, 885, 1935, 255);
    optManual1 = placeCaptioned<OptionButton>(f, QStringLiteral("optManual1"), QStringLiteral("物理"), 2520, 1120, 975, 255);
    optManual2 = placeCaptioned<OptionButton>(f, QStringLiteral("optManual2"), QStringLiteral("特殊"), 3480, 1120, 975, 255);
    optManual1->setGraphicalStyle();
    optManual2->setGraphicalStyle();
    optManual1->setSelected(true);
    placeLabel(f, QStringLiteral("技能命中："), 2520, 1635, 1935, 255);
    txtManualAcc = placeTextBox(f, QStringLiteral("txtManualAcc"), QStringLiteral("100"), 10, 2520, 1880, 1935, 270);
    placeLabel(f, QStringLiteral("最小连击次数："), 2520, 2145, 1935, 255);
    txtManualMin = placeTextBox(f, QStringLiteral("txtManualMin"), QStringLiteral("1"), 3, 2520, 2380, 1935, 270);
    placeLabel(f, QStringLiteral("最大连击次数："), 2520, 2660, 1935, 255);
    txtManualMax = placeTextBox(f, QStringLiteral("txtManualMax"), QStringLiteral("1"), 3, 2520, 2900, 1935, 270);
    // Created after the move region at the same position, this frame would lie on top of it. It
    // therefore starts hidden as well as disabled.
    f->setEnabled(false);
    f->hide();
}

// Builds the stage lists of both sides and the weather options. The two stage frames have the same
// three rows, so one loop fills both.
void FrmDamage::buildModifierRegions() {
    struct Stage { const char* name; const char* caption; int y; };
    // The order of both tables fixes the index in m_stageLists: attack 0, special attack 1,
    // accuracy 2, defence 3, special defence 4, evasion 5. gatherExactInput reads the lists by
    // these numbers and takes those below 3 as the attacker's.
    static const Stage attacker[] = {{"IncreaseATK", "攻击", 240}, {"IncreaseSTK", "特攻", 600}, {"IncreaseACC", "命中", 960}};
    static const Stage defender[] = {{"IncreaseDEF", "防御", 240}, {"IncreaseSDF", "特防", 600}, {"IncreaseDGE", "闪避", 960}};
    Frame* att = placeFrame(client(), QStringLiteral("PowerUPAtt"), QStringLiteral("攻方能力提升"), 8280, 3960, 1575, 1455);
    Frame* def = placeFrame(client(), QStringLiteral("PowerUPDef"), QStringLiteral("守方能力提升"), 9840, 3960, 1575, 1455);
    std::size_t i = 0;
    // std::pair turns each array into a pointer to its first element. That gives both pairs one
    // type, as the braced list needs, but loses the length, so the inner loop must count the three
    // rows itself.
    for (auto [frame, stages] : {std::pair{att, attacker}, std::pair{def, defender}}) {
        for (int j = 0; j < 3; ++j) {
            const Stage& st = stages[j];
            placeLabel(frame, QString::fromUtf8(st.caption), 120, st.y, 495, 300);
            DropDown* list = place<DropDown>(frame, QString::fromLatin1(st.name), 600, st.y, 855, 300);
            list->setEnabled(false);
            // The index runs on across both frames and is not reset, which puts the defender's
            // lists at 3 to 5.
            m_stageLists[i++] = list;
        }
    }

    // The three frames share 15 twips at their edges: the second ends at 9840 + 1575 = 11415 and
    // this one starts at 11400. It ends at 13215, like the regions above and below it.
    Frame* weather = placeFrame(client(), QStringLiteral("Frame7"), QStringLiteral("当前天气"), 11400, 3960, 1815, 1455);
    optWNormal = placeCaptioned<OptionButton>(weather, QStringLiteral("optWNormal"), QStringLiteral("正常"), 120, 240, 855, 225);
    optWSunny = placeCaptioned<OptionButton>(weather, QStringLiteral("optWSunny"), QStringLiteral("烈日"), 120, 600, 735, 255);
    optWRainy = placeCaptioned<OptionButton>(weather, QStringLiteral("optWRainy"), QStringLiteral("暴雨"), 840, 600, 735, 255);
    optWSandy = placeCaptioned<OptionButton>(weather, QStringLiteral("optWSandy"), QStringLiteral("沙暴"), 120, 960, 735, 255);
    optWSnowy = placeCaptioned<OptionButton>(weather, QStringLiteral("optWSnowy"), QStringLiteral("冰雹"), 840, 960, 735, 255);
    // One option must be selected at the start. gatherDamageInput asks about the other four and
    // takes normal weather when none of them is selected.
    optWNormal->setSelected(true);
}

void FrmDamage::buildMiscRegion() {
    // The frame starts at 5280, while the stage and weather frames above reach 3960 + 1455 = 5415.
    // Created later, it covers their lowest 135 twips.
    Frame* f = placeFrame(client(), QStringLiteral("Frame5"), QStringLiteral("杂项"), 8280, 5280, 4935, 2295);
    struct Free { const char* check; const char* caption; const char* box; const char* unit; const char* text; int y; };
    // The units differ: the first two boxes hold a factor, with "1.0" for no change, and the third
    // a percentage, with "100" for full HP. Each preset uses up the three characters that can be
    // typed.
    static const Free frees[] = {{"chkAtkAdd", "攻击加成修正 --->", "txtAtkAdd", "倍率", "1.0", 240},
                                 {"chkAccAdd", "命中加成修正 --->", "txtAccAdd", "倍率", "1.0", 480},
                                 {"chkHpNotFull", "守方HP值未满 --->", "txtHpNotFull", "百分比", "100", 720}};
    std::array<CheckBox*, 3> checks{};
    std::array<TextBox*, 3> boxes{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Free& fr = frees[i];
        checks[i] = placeCaptioned<CheckBox>(f, QString::fromLatin1(fr.check), QString::fromUtf8(fr.caption), 120, fr.y,
                                          1935, 255);
        placeLabel(f, QString::fromUtf8(fr.unit), 2040, fr.y, 615, 255, i == 2 ? kLeft : Qt::AlignCenter);
        boxes[i] = placeTextBox(f, QString::fromLatin1(fr.box), QString::fromUtf8(fr.text), 3, 2640, fr.y, 975, 270);
        // Each box starts disabled beside its unticked check box.
        boxes[i]->setEnabled(false);
    }
    // The assignments rely on the order of the table above: attack, accuracy, HP. A new order
    // there needs the same order here.
    chkAtkAdd = checks[0];
    chkAccAdd = checks[1];
    chkHpNotFull = checks[2];
    txtAtkAdd = boxes[0];
    txtAccAdd = boxes[1];
    txtHpNotFull = boxes[2];

    // The switches are indexed by side, not by stage list. While one is off, gatherExactInput
    // takes 0 for the three stages of its side, whatever the lists show.
    m_stageSwitch[kAtk] = placeCaptioned<CheckBox>(f, QStringLiteral("chkAttInc"), QStringLiteral("攻方能力提升"), 120, 960,
                                                1455, 255);
    m_stageSwitch[kDef] = placeCaptioned<CheckBox>(f, QStringLiteral("chkDefInc"), QStringLiteral("守方能力提升"), 2280, 960,
                                                1455, 255);
    // These two boxes belong to their sides' structures although they are placed here, so a side
    // is not complete until this region has been built.
    m_sides[kAtk].chkIgnore = placeCaptioned<CheckBox>(f, QStringLiteral("chkIgnoreAtt"), QStringLiteral("忽略攻方性格/努力"),
                                                    120, 1200, 1935, 255);
    m_sides[kDef].chkIgnore = placeCaptioned<CheckBox>(f, QStringLiteral("chkIgnoreDef"), QStringLiteral("忽略守方性格/努力"),
                                                    2280, 1200, 1935, 255);
    chkManualInput = placeCaptioned<CheckBox>(f, QStringLiteral("chkManualInput"), QStringLiteral("手动输入技能威力"), 120, 1440,
                                           2295, 255);
    chkIncludePowerless = placeCaptioned<CheckBox>(f, QStringLiteral("chkIncludePowerless"),
                                                QStringLiteral("包含无攻击力技能(配招用)"), 2280, 1440, 2535, 255);
    cmdSwitch = placeCaptioned<CommandButton>(f, QStringLiteral("cmdSwitch"), QStringLiteral("攻守交换"), 120, 1800, 2055, 375);
    // Swapping the sides is not offered at the start, when neither side has a creature.
    cmdSwitch->setEnabled(false);
}

// The game's computation and what only it reads, in a column to the right of
// the base layout, each side's in its row: the attacker's item beside its
// status and ability; the switch with the critical hit and the screens beside
// the weather, what acts between turns beside the miscellaneous conditions,
// and the defender's item beside its status and ability. Tab reaches each item
// after its side's ability and the rest after the weather.
void FrmDamage::buildExactRegions() {
    constexpr int x = kRightColumnX;
    // The 135 twips left free on the right equal the base layout's own margin: its regions end at
    // 8280 + 4935 = 13215 and the layout at 13350.
    constexpr int width = kClientWidth - kRightColumnX - 135;

    for (int s : {kAtk, kDef}) {
        Side& side = m_sides[std::size_t(s)];
        const SideNames n = namesOf(s);
        const bool atk = s == kAtk;
        Frame* f = placeFrame(client(), QStringLiteral("frm%1Item").arg(n.panel),
                              atk ? QStringLiteral("攻方精灵道具") : QStringLiteral("守方精灵道具"), x,
                              atk ? 2640 : 6480, width, 1095);
        placeLabel(f, QStringLiteral("道具"), 120, 360, 495, 300);
        // The list starts at 600 and is 720 narrower than the frame, which leaves 120 free on the
        // right, as on the left of the caption.
        side.cboItem = place<DropDown>(f, QStringLiteral("cbo%1Item").arg(n.panel), 600, 360, width - 720, 300);
        // onExactSwitch sets this state from chkExact. The item can therefore be disabled while
        // the rest of its side is in use.
        side.cboItem->setEnabled(false);
        // The item lists are created after the controls of both sides, so by creation order Tab
        // would reach them far too late.
        QWidget::setTabOrder(side.optAbi2, side.cboItem);
    }

    frmExact = placeFrame(client(), QStringLiteral("frmExact"), QStringLiteral("游戏实际"), x, 3960, width, 1455);
    chkExact = placeCaptioned<CheckBox>(frmExact, QStringLiteral("chkExact"), QStringLiteral("按游戏实际计算"), 120, 240,
                                        width - 240, 255);
    chkCrit = placeCaptioned<CheckBox>(frmExact, QStringLiteral("chkCrit"), QStringLiteral("会心一击"), 120, 600, 1095,
                                       255);
    chkReflect = placeCaptioned<CheckBox>(frmExact, QStringLiteral("chkReflect"), QStringLiteral("反射壁"), 120, 960,
                                          1095, 255);
    chkLightScreen = placeCaptioned<CheckBox>(frmExact, QStringLiteral("chkLightScreen"), QStringLiteral("光墙"), 1320,
                                              960, 975, 255);
    // These are disabled one by one and not through their frame, because the frame also holds
    // chkExact, which must stay usable to switch them on.
    for (CheckBox* box : {chkCrit, chkReflect, chkLightScreen})
        box->setEnabled(false);

    frmResidual = placeFrame(client(), QStringLiteral("frmResidual"), QStringLiteral("回合间"), x, 5280, width, 1095);
    // Here the whole frame can be disabled, since the switch is outside it. onExactSwitch enables
    // the frame and never touches the two controls in it.
    frmResidual->setEnabled(false);
    chkStealthRock = placeCaptioned<CheckBox>(frmResidual, QStringLiteral("chkStealthRock"), QStringLiteral("隐形岩"), 120,
                                              240, 1095, 255);
    placeLabel(frmResidual, QStringLiteral("撒菱"), 120, 600, 495, 300);
    // The entries are added by loadExactMode. gatherExactInput uses the chosen index as the value,
    // with no choice counted as 0, so the order of the entries matters.
    cboSpikes = place<DropDown>(frmResidual, QStringLiteral("cboSpikes"), 600, 600, 855, 300);

    // Each step puts one control directly after the one before, starting at the last weather
    // option, so the pairs must be linked in this order. The list names its element type because
    // check boxes and a drop-down have no common type to deduce.
    QWidget* previous = optWSnowy;
    for (QWidget* next : std::initializer_list<QWidget*>{chkExact, chkCrit, chkReflect, chkLightScreen, chkStealthRock,
                                                         cboSpikes}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

}  // namespace ts
