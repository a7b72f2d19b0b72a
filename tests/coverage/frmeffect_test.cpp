// The coverage window, driven as a user does.

#include "forms/forms.h"
#include "coverage/coverage.h"
#include "coverage/frmeffect.h"
#include "coverage/picturebox.h"
#include "support/smalldisk.h"
#include "support/uitest.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

using namespace ts;
using namespace ts::test;

namespace {

// 水 against the seventeen defending types.
const ChartRow kWaterRow = {1, 1, 1, 2, 1, 2, 1, 1, 1, 2, 0.5, 0.5, 1, 1, 1, 0.5, 1};

QColor colorOf(double multiplier) {
    if (multiplier == 2)
        return QColor(255, 255, 0);
    if (multiplier == 1)
        return QColor(255, 255, 255);
    if (multiplier == 0.5)
        return QColor(0, 255, 0);
    return QColor(128, 128, 128);
}

const QString kReportFileNameForTest = QStringLiteral("EffectOutput.txt");

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FrmEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.isValid());
        oldFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work.path()));
        window = new FrmEffect();
        ASSERT_TRUE(window->load());
        window->showWindow();
        activate(window);
    }
    void TearDown() override {
        delete window;
        settle();
        QDir::setCurrent(oldFolder);
    }

    CheckBox* chk(int a) { return find<CheckBox>(window, QStringLiteral("chkEffect(%1)").arg(a)); }
    Label* legend(int d) { return find<Label>(window, QStringLiteral("lblEffect(%1)").arg(d)); }
    Label* remark() { return find<Label>(window, QStringLiteral("lblOutPut")); }
    void calculate() { click(find<QPushButton>(window, QStringLiteral("cmdCalc"))); }
    QPushButton* openReport() { return find<QPushButton>(window, QStringLiteral("cmdOpenReport")); }
    // The remark after a report was written to the working folder.
    static QString doneRemark() {
        return QStringLiteral("检查结果已输出。\n") +
               QDir::toNativeSeparators(QDir::current().filePath(QStringLiteral("EffectOutput.txt")));
    }

    QTemporaryDir work;
    QString oldFolder;
    FrmEffect* window = nullptr;
};

TEST_F(FrmEffectTest, StartsEmptyWithItsLayout) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaro版 技能打击面计算器 v1.00"));
    // 255 twips more than a one-line remark needs: room for the report's path.
    EXPECT_EQ(window->client()->size(), QSize(twipsToPixels(5760), twipsToPixels(3735)));
    const QStringList captions = {"普通", "格斗", "毒", "地面", "飞行", "岩石", "虫", "幽灵", "钢",
                                  "火焰", "水",   "草", "电", "冰",   "超能", "龙", "邪恶", "无"};
    for (int a = 0; a < 18; ++a) {
        ASSERT_TRUE(chk(a));
        EXPECT_EQ(chk(a)->text(), captions[a]);
        EXPECT_EQ(chk(a)->value(), 0);
    }
    EXPECT_EQ(chk(0)->parentWidget()->objectName(), QStringLiteral("Frame1"));
    EXPECT_EQ(chk(13)->geometry(), twipRect(3240, 720, 975, 255));
    EXPECT_EQ(chk(17)->geometry(), twipRect(2280, 960, 975, 255));
    EXPECT_EQ(find<QPushButton>(window, QStringLiteral("cmdDeselectAll"))->geometry(), twipRect(4320, 960, 1095, 255));
    EXPECT_EQ(find<QPushButton>(window, QStringLiteral("cmdCalc"))->text(), QStringLiteral("计算打击面并输出结果"));
    EXPECT_EQ(legend(7)->text(), QStringLiteral("鬼"));
    EXPECT_EQ(legend(16)->geometry(), twipRect(1200 + 240 * 16, 240, 255, 255));
    EXPECT_EQ(legend(16)->parentWidget()->objectName(), QStringLiteral("Frame2"));
    EXPECT_FALSE(legend(0)->backColor().isValid());  // uncoloured until the first calculation
    EXPECT_TRUE(remark()->text().isEmpty());
    auto* picture = find<PictureBox>(window, QStringLiteral("Picture1"));
    EXPECT_TRUE(picture->lines().isEmpty());
    EXPECT_GE(picture->y(), window->client()->height());  // out of view
    EXPECT_FALSE(findAction(window, QStringLiteral("menuShowHidden"))->isChecked());
}

// Tab goes through the type grid row by row, then the buttons.
TEST_F(FrmEffectTest, TabGoesThroughTheTypesRowByRowThenTheButtons) {
    QStringList expected;
    for (int a = 0; a < 18; ++a)
        expected << QStringLiteral("chkEffect(%1)").arg(a);
    expected << QStringLiteral("cmdSelectAll") << QStringLiteral("cmdDeselectAll") << QStringLiteral("cmdCalc");
    EXPECT_EQ(tabOrderFrom(chk(0)), expected);
}

TEST_F(FrmEffectTest, WaterAloneColoursTheLegendByTheChart) {
    click(chk(10));
    calculate();
    for (int d = 0; d < 17; ++d)
        EXPECT_EQ(legend(d)->backColor(), colorOf(kWaterRow[std::size_t(d)])) << "defending type " << d;
    EXPECT_EQ(remark()->text(), doneRemark());
    const QString report = QString::fromUtf8(readFile(QDir(work.path()).filePath(QStringLiteral("EffectOutput.txt"))));
    EXPECT_TRUE(report.startsWith(QStringLiteral("全国图鉴  精灵中文名称  精灵日文名称  属性\r\n\r\n六倍效果：\r\n")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n\r\n检查完毕！\r\n")));
}

// Enter calculates; the remark says where the report went, on two lines that
// the label shows whole, and 打开报告 hands that file to the desktop.
TEST_F(FrmEffectTest, EnterCalculatesAndTheReportOpensWithTheDesktop) {
    EXPECT_EQ(openReport()->text(), QStringLiteral("打开报告"));
    EXPECT_FALSE(openReport()->isEnabled());
    click(chk(10));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(remark()->text(), doneRemark());
    EXPECT_GE(remark()->contentsRect().height(), 2 * remark()->fontMetrics().lineSpacing());
    ASSERT_TRUE(openReport()->isEnabled());
    const QString path = doneRemark().section(u'\n', 1);

    {
        DesktopOpenCatcher desktop(true);
        click(openReport());
        EXPECT_EQ(desktop.paths, QStringList{path});
        EXPECT_EQ(remark()->text(), doneRemark());

        desktop.opens = false;
        click(openReport());
        EXPECT_EQ(remark()->text(), QStringLiteral("无法打开报告：") + path + QStringLiteral("（桌面没有可打开它的程序）。"));
    }
    // Gone since: nothing is handed over.
    ASSERT_TRUE(QFile::remove(path));
    click(openReport());
    EXPECT_EQ(remark()->text(), QStringLiteral("报告文件已不存在：") + path);
}

TEST_F(FrmEffectTest, HiddenBoxShowsTheChartAndTheMenuChangesTheHeight) {
    click(chk(10));
    calculate();
    auto* picture = find<PictureBox>(window, QStringLiteral("Picture1"));
    ASSERT_EQ(picture->lines().size(), 18);
    EXPECT_EQ(picture->lines()[10], QStringLiteral(" 1  1  1  2  1  2  1  1  1  2  .5  .5  1  1  1  .5  1 "));
    EXPECT_EQ(picture->lines()[17], QStringLiteral(" 0 ").repeated(17));

    // A second calculation clears the box before printing.
    calculate();
    EXPECT_EQ(picture->lines().size(), 18);

    QAction* menu = findAction(window, QStringLiteral("menuShowHidden"));
    trigger(menu);
    EXPECT_TRUE(menu->isChecked());
    EXPECT_EQ(window->client()->height(), twipsToPixels(8155 - 780));
    EXPECT_LE(picture->geometry().bottom(), window->client()->height());
    EXPECT_EQ(window->client()->width(), twipsToPixels(5760));
    trigger(menu);
    EXPECT_FALSE(menu->isChecked());
    EXPECT_EQ(window->client()->height(), twipsToPixels(4515 - 780));
    EXPECT_GE(picture->y(), window->client()->height());
}

// The chart is drawn in a fixed-pitch font with the digits, each row's 17
// values in 17 equal columns: every column holds ink, no glyph crosses into the
// next column, whatever the widths of the values (".5" beside "1").
TEST_F(FrmEffectTest, HiddenBoxDrawsTheChartInColumns) {
    click(chk(10));
    click(chk(13));
    calculate();
    trigger(findAction(window, QStringLiteral("menuShowHidden")));
    auto* picture = find<PictureBox>(window, QStringLiteral("Picture1"));
    EXPECT_TRUE(QFontInfo(picture->font()).fixedPitch()) << QFontInfo(picture->font()).family().toStdString();
    const QFontMetrics metrics(picture->font());
    for (QChar c : QStringLiteral("0123456789.- "))
        EXPECT_TRUE(metrics.inFont(c)) << c.toLatin1();

    const QImage image = picture->grab().toImage();
    const QRect area = picture->contentsRect();
    const double column = area.width() / 17.0;
    auto inkInColumn = [&](int x, int top) {
        for (int y = top; y < top + metrics.lineSpacing() && y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        return false;
    };
    for (int row = 0; row < 18; ++row) {
        const int top = area.top() + row * metrics.lineSpacing();
        for (int c = 0; c < 17; ++c) {
            const int left = area.left() + int(std::ceil(c * column));
            const int right = area.left() + int((c + 1) * column) - 1;
            EXPECT_FALSE(inkInColumn(left, top)) << "row " << row << " column " << c;
            bool ink = false;
            for (int x = left; x <= right && !ink; ++x)
                ink = inkInColumn(x, top);
            EXPECT_TRUE(ink) << "row " << row << " column " << c;
        }
    }
}

TEST_F(FrmEffectTest, TickingEmptiesTheRemarkAndLeavesFileAndLegend) {
    click(chk(10));
    calculate();
    const QString path = QDir(work.path()).filePath(QStringLiteral("EffectOutput.txt"));
    const QByteArray report = readFile(path);
    ASSERT_EQ(remark()->text(), doneRemark());

    click(chk(9));
    EXPECT_TRUE(remark()->text().isEmpty());
    EXPECT_EQ(chk(9)->value(), 1);
    EXPECT_EQ(legend(9)->backColor(), colorOf(2));  // still 水's colours
    EXPECT_EQ(readFile(path), report);
}

TEST_F(FrmEffectTest, SelectAndDeselectAll) {
    calculate();
    click(find<QPushButton>(window, QStringLiteral("cmdSelectAll")));
    EXPECT_TRUE(remark()->text().isEmpty());
    for (int a = 0; a < 18; ++a)
        EXPECT_EQ(chk(a)->value(), 1) << a;
    calculate();
    EXPECT_EQ(legend(7)->backColor(), colorOf(2));  // 幽灵 and 邪恶 hit 鬼 for 2
    EXPECT_EQ(remark()->text(), doneRemark());
    click(find<QPushButton>(window, QStringLiteral("cmdDeselectAll")));
    EXPECT_TRUE(remark()->text().isEmpty());
    for (int a = 0; a < 18; ++a)
        EXPECT_EQ(chk(a)->value(), 0) << a;
}

TEST_F(FrmEffectTest, UnwritableWorkingDirectoryGivesTheMessage) {
    // A removed working directory takes no new file, whoever the user is.
    const QString gone = QDir(work.path()).filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    MessageCatcher messages;

    click(chk(10));
    calculate();
    EXPECT_TRUE(remark()->text().startsWith(QStringLiteral("报告文件无法写入：EffectOutput.txt（")))
        << remark()->text().toStdString();
    EXPECT_EQ(legend(3)->backColor(), colorOf(2));
    EXPECT_EQ(find<PictureBox>(window, QStringLiteral("Picture1"))->lines().size(), 18);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

// A nearly full file system holding an earlier report: the calculation says
// why it wrote nothing, and the earlier report stays byte for byte. The file
// system is a small tmpfs, which only root may mount.
TEST_F(FrmEffectTest, AFullDiskKeepsTheEarlierReportAndSaysSo) {
    const QString mountPoint = work.filePath(QStringLiteral("small"));
    SmallDisk disk(mountPoint, "64k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    struct Back {
        QString folder;
        ~Back() { QDir::setCurrent(folder); }
    } back{oldFolder};
    ASSERT_TRUE(QDir::setCurrent(mountPoint));

    const QByteArray earlier = QStringLiteral("上一次的报告\r\n").toUtf8();
    {
        QFile file(kReportFileNameForTest);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(earlier), earlier.size());
    }
    // Fill the file system, then free one page: a report starts, and does not fit.
    ASSERT_TRUE(disk.fill(4096));

    calculate();
    EXPECT_EQ(remark()->text(), QStringLiteral("报告文件无法写入：") +
                                    QDir::toNativeSeparators(QDir(mountPoint).filePath(kReportFileNameForTest)) +
                                    QStringLiteral("（磁盘空间不足）。"))
        << remark()->text().toStdString();
    EXPECT_EQ(readFile(kReportFileNameForTest), earlier);
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden),
              (QStringList{kReportFileNameForTest, QStringLiteral("filler")}));
}

// A working folder whose name is not UTF-8 (unpacked from an archive made on
// another system) takes the report by its relative name; a remark shows the
// folder's path as far as it can be decoded.
TEST_F(FrmEffectTest, AWorkingFolderNamedInAnotherEncodingTakesTheReport) {
    const QByteArray folder = QFile::encodeName(work.path()) + "/\xB1\xA8\xB8\xE6";  // "报告" in GBK
    const QByteArray report = folder + "/EffectOutput.txt";
    // Qt cannot remove what it cannot name: clean up by the bytes.
    struct Cleanup {
        QByteArray folder, report;
        ~Cleanup() {
            ::unlink(report.constData());
            ::rmdir(report.constData());
            ::rmdir(folder.constData());
        }
    } cleanup{folder, report};
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    ASSERT_EQ(::chdir(folder.constData()), 0);
    calculate();
    EXPECT_EQ(remark()->text(), doneRemark()) << remark()->text().toStdString();
    struct stat info{};
    EXPECT_EQ(::stat(report.constData(), &info), 0);
    EXPECT_GT(info.st_size, 0);

    ASSERT_EQ(::unlink(report.constData()), 0);
    ASSERT_EQ(::mkdir(report.constData(), 0700), 0);  // a folder where the report goes
    calculate();
    const QString shown = QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/EffectOutput.txt"));
    EXPECT_TRUE(shown.startsWith(QDir::toNativeSeparators(work.path()))) << shown.toStdString();
    EXPECT_EQ(remark()->text(), QStringLiteral("报告文件无法写入：") + shown + QStringLiteral("（这是一个文件夹，不是文件）。"))
        << remark()->text().toStdString();

    QDir::setCurrent(oldFolder);
}

TEST_F(FrmEffectTest, CloseMenuHidesAndKeepsEverything) {
    click(chk(10));
    calculate();
    trigger(findAction(window, QStringLiteral("menuClose")));
    EXPECT_FALSE(window->isVisible());
    window->showWindow();
    EXPECT_EQ(chk(10)->value(), 1);
    EXPECT_EQ(remark()->text(), doneRemark());
    EXPECT_EQ(legend(3)->backColor(), colorOf(2));
}

}  // namespace
