#include "app/frmabout.h"

#include "common/appinfo.h"
#include "forms/forms.h"
#include "forms/messages.h"
#include "app/sysinfo.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QPushButton>

namespace ts {

namespace {

// Returns the pointer itself by reference, so setRegistry can redirect it. It starts at a
// NoRegistry and so is never null.
Registry*& currentRegistry() {
    static NoRegistry none;
    static Registry* registry = &none;
    return registry;
}

QPixmap backgroundPicture(QSize size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(24, 48, 104));
    gradient.setColorAt(1, QColor(64, 112, 168));
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

// A ball on a transparent ground: red upper half, white lower half, a dividing line and a small
// circle in the middle.
QPixmap emblemPicture(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels of margin keep the 2-pixel outline from being cut off at the edge.
    const QRectF r = QRectF(pixmap.rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(220, 40, 40));
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: 180 * 16
    // is a half turn, so this chord is the upper half and the one starting at 180 * 16 the lower.
    painter.drawChord(r, 0, 180 * 16);
    painter.setBrush(Qt::white);
    painter.drawChord(r, 180 * 16, 180 * 16);
    painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    // Drawn last, with the white brush still set, so that it covers the middle of the dividing
    // line.
    painter.drawEllipse(r.center(), r.width() / 7, r.height() / 7);
    return pixmap;
}

Label* whiteLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h) {
    auto* label = place<Label>(parent, name, x, y, w, h);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

}  // namespace

// Null goes back to having no registry. The pointer is not owned: the registry must outlive its
// use here, or be replaced first.
void FrmAbout::setRegistry(Registry* registry) {
    static NoRegistry none;
    currentRegistry() = registry ? registry : &none;
}

FrmAbout::FrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于我的应用程序"));
    // The dialog must therefore be created with new, and a holder needs a guarded pointer to
    // notice that it is gone.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPixels(5730), twipsToPixels(3555));

    // Created first, so the widgets that follow are stacked above it. At 5775 by 3615 it is
    // slightly larger than the window's 5730 by 3555 and leaves no edge bare.
    auto* image1 = place<QLabel>(this, QStringLiteral("Image1"), 0, 0, 5775, 3615);
    image1->setPixmap(backgroundPicture(image1->size()));
    image1->setScaledContents(true);
    auto* image2 = place<QLabel>(this, QStringLiteral("Image2"), 240, 360, 750, 750);
    image2->setPixmap(emblemPicture(image2->size()));

    m_title = whiteLabel(this, QStringLiteral("lblTitle"), QStringLiteral("应用程序标题"), 1320, 240, 3885, 480);
    m_title->setFont(QFont(font().family(), 14, QFont::Bold));
    m_version = whiteLabel(this, QStringLiteral("lblVersion"), QStringLiteral("版本"), 1320, 780, 3885, 225);
    whiteLabel(this, QStringLiteral("lblDescription"),
               QStringLiteral("本程序由 Tessaro 制作，集伤害值、个体值与技能打击面三种计算器于一身。\n"
                              "欢迎使用，祝您对战愉快！"),
               1320, 1125, 3885, 1170);

    // Etched separator: a grey line with a white one just below it.
    auto* grey = new QFrame(this);
    grey->setObjectName(QStringLiteral("Line1(1)"));
    // Both lines end at 5654, so each width is that end minus its own left side: 5564 here, 5549
    // for the white one.
    grey->setGeometry(twipsToPixels(90), twipsToPixels(2445), twipsToPixels(5654 - 90), 1);
    grey->setStyleSheet(QStringLiteral("background: #808080;"));
    auto* white = new QFrame(this);
    white->setObjectName(QStringLiteral("Line1(0)"));
    white->setGeometry(twipsToPixels(105), twipsToPixels(2460), twipsToPixels(5654 - 105), 2);
    white->setStyleSheet(QStringLiteral("background: white;"));

    whiteLabel(this, QStringLiteral("lblDisclaimer"),
               QStringLiteral("作者：Tessaro\n数据来源：第四世代游戏资料\n协力：各位热心的玩家朋友"),
               255, 2625, 3630, 825);

    auto* ok = place<QPushButton>(this, QStringLiteral("cmdOK"), 4125, 2625, 1500, 345);
    ok->setText(QStringLiteral("确定"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    // Accepting or rejecting (Escape) the dialog unloads it: it deletes itself on close.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* sysInfo = place<QPushButton>(this, QStringLiteral("cmdSysInfo"), 4140, 3075, 1485, 345);
    sysInfo->setText(QStringLiteral("系统信息(&S)..."));
    // Keeps this button from becoming the default when it gets the focus; the OK button stays the
    // default.
    sysInfo->setAutoDefault(false);
    connect(sysInfo, &QPushButton::clicked, this, &FrmAbout::startSysInfo);

    load();
}

// Needs both labels to exist, so it runs at the end of the constructor.
void FrmAbout::load() {
    setWindowTitle(QStringLiteral("关于 ") + appinfo::kTitle);
    m_version->setText(QStringLiteral("版本 ") + appinfo::versionText());
    m_title->setText(appinfo::kTitle);
}

void FrmAbout::startSysInfo() {
    SysInfoEnvironment environment;
    environment.fileExists = [](const QString& path) { return QFileInfo(path).isFile(); };
    environment.startProgram = [](const QString& commandLine) {
        // Splits at spaces outside double quotes. A blank command leaves no program to start and
        // counts as a failed start, which leads to the message.
        QStringList args = QProcess::splitCommand(commandLine);
        if (args.isEmpty())
            return false;
        const QString program = args.takeFirst();
        // Detached, so the tool keeps running after the calculator ends.
        return QProcess::startDetached(program, args);
    };
    // Capturing this is enough: StartSysInfo calls the callbacks before it returns and keeps none.
    environment.showMessage = [this](const QString& text) { showMessage(this, text); };
    StartSysInfo(*currentRegistry(), environment);
}

}  // namespace ts
