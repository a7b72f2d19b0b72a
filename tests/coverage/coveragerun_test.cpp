// The calculation against the game database, and the report file.

#include "coverage/coveragerun.h"
#include "common/atomicfile.h"
#include "data/database.h"
#include "data/statements.h"
#include "data/storedtable.h"
#include "support/gamedb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace ts;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// While it lives, no file may grow beyond 4096 bytes: a write beyond fails
// (EFBIG) as it would on a full disk.
class SmallFileSizeLimit {
public:
    SmallFileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = 4096;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~SmallFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TickedTypes tickedOnly(std::initializer_list<int> types) {
    TickedTypes ticked{};
    for (int a : types)
        ticked[std::size_t(a)] = true;
    return ticked;
}

class CoverageRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        openDatabase();
    }
    void TearDown() override { GameDatabase::setDatabaseFolder(QString()); }

    // The database opened and its chart read, as the window's load does.
    void openDatabase() {
        db = std::make_unique<GameDatabase>();
        QString error;
        ASSERT_TRUE(db->open(&error)) << error.toStdString();
        ASSERT_TRUE(readChartTable(*db, &chart, &error)) << error.toStdString();
    }
    CoverageRun calculate(const TickedTypes& ticked, const QString& path) {
        return runCoverage(*db, chart, ticked, path);
    }

    // A copy of the game database, changed by the statement, used from now on.
    void useChangedDatabase(const QString& statement) {
        const QString folder = dir.filePath(QStringLiteral("data"));
        test::copyGameDatabase(folder, {statement});
        GameDatabase::setDatabaseFolder(folder);
        openDatabase();
    }

    QString reportPath() const { return dir.filePath(kReportFileName); }

    // The report for nothing ticked: every creature once under "没有效果：".
    QString nothingTickedReport() {
        QStringList creatures = db->query(Slot::Main, sql::selectAll(QStringLiteral("statRaceBattle"))).displayStrings();
        creatures = creatures.mid(0, kCoverageCreatureCount);
        const QString crlf = QStringLiteral("\r\n");
        QString text = QStringLiteral("全国图鉴  精灵中文名称  精灵日文名称  属性") + crlf + crlf;
        for (int i = 0; i < 9; ++i)
            text += kEffectCategories[std::size_t(i)].heading + crlf + crlf;
        text += QStringLiteral("没有效果：") + crlf + creatures.join(crlf) + crlf + crlf;
        text += QStringLiteral("结果统计(共295只)：") + crlf;
        for (int i = 0; i < 10; ++i)
            text += kEffectCategories[std::size_t(i)].heading + (i == 9 ? QStringLiteral("295") : QStringLiteral("0")) +
                    QStringLiteral("只") + crlf;
        text += QStringLiteral("共计(包含重复)：295只") + crlf + crlf + QStringLiteral("检查完毕！") + crlf;
        return text;
    }

    QTemporaryDir dir;
    std::unique_ptr<GameDatabase> db;
    StoredTable chart;
};

// The chart is read once, with the window; a calculation reads the creatures.
TEST_F(CoverageRunTest, ReadsTheChartOnceAndTheCreaturesOnEveryCalculation) {
    QStringList statements;
    setStatementObserver([&](const QString& text) { statements << text; });
    StoredTable table;
    QString error;
    ASSERT_TRUE(readChartTable(*db, &table, &error)) << error.toStdString();
    const CoverageRun result = runCoverage(*db, table, tickedOnly({10, 17}), reportPath());
    setStatementObserver(nullptr);
    EXPECT_EQ(statements, QStringList({QStringLiteral("SELECT * FROM statProperty "),
                                       QStringLiteral("SELECT * FROM statRaceBattle ")}));
    ASSERT_TRUE(result.effectTable);
    EXPECT_EQ((*result.effectTable)[9][10], 2);   // 水 against 火焰
    EXPECT_EQ((*result.effectTable)[10][10], 0.5);
    EXPECT_EQ((*result.effectTable)[0][17], 1);   // 无 against 普通
    EXPECT_EQ((*result.effectTable)[9][9], 0);    // 火焰 not ticked
    // The remark's second line and the run name where the report went.
    EXPECT_EQ(result.remark, QStringLiteral("检查结果已输出。\n") + reportPath());
    EXPECT_EQ(result.reportPath, reportPath());
}

// A chart that cannot be read (here: the table went after the file was
// opened) gives the message that refuses the window's load.
TEST_F(CoverageRunTest, AnUnreadableChartNamesTheFileTheTableAndTheReason) {
    const test::GameDatabaseCopy copy;
    GameDatabase changed;
    ASSERT_TRUE(changed.open(nullptr));
    test::changeDatabase(copy.path(), {QStringLiteral("DROP TABLE statProperty")});
    StoredTable table;
    QString error;
    EXPECT_FALSE(readChartTable(changed, &table, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("无法读取游戏数据库文件“%1”中的表 statProperty（")
                                     .arg(QDir::toNativeSeparators(copy.path()))))
        << error.toStdString();
}

TEST_F(CoverageRunTest, NothingTickedWritesEveryCreatureUnderNoEffectAsUtf8WithCrlf) {
    const CoverageRun run = calculate(TickedTypes{}, reportPath());
    ASSERT_TRUE(run.reportWritten) << run.remark.toStdString();
    const QByteArray bytes = readFile(reportPath());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes), nothingTickedReport());
    for (double value : legendEffects(*run.effectTable))
        EXPECT_EQ(ChangeColor(value), 8421504u);  // grey
}

TEST_F(CoverageRunTest, SecondCalculationReplacesTheFirstReport) {
    TickedTypes all{};
    all.fill(true);
    ASSERT_TRUE(calculate(all, reportPath()).reportWritten);
    const qint64 firstSize = QFile(reportPath()).size();
    ASSERT_TRUE(calculate(TickedTypes{}, reportPath()).reportWritten);
    const QString second = QString::fromUtf8(readFile(reportPath()));
    EXPECT_EQ(second, nothingTickedReport());
    EXPECT_NE(QFile(reportPath()).size(), firstSize);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kReportFileName});
}

TEST_F(CoverageRunTest, MissingChartRowWritesNoReport) {
    writeFile(reportPath(), "earlier report");
    useChangedDatabase(QStringLiteral("DELETE FROM statProperty WHERE 攻击属性 = '无'"));
    const CoverageRun run = calculate(tickedOnly({10, 17}), reportPath());
    EXPECT_FALSE(run.reportWritten);
    EXPECT_FALSE(run.effectTable);
    EXPECT_TRUE(run.remark.contains(QStringLiteral("statProperty"))) << run.remark.toStdString();
    EXPECT_TRUE(run.remark.contains(QStringLiteral("“无”"))) << run.remark.toStdString();
    EXPECT_EQ(readFile(reportPath()), QByteArray("earlier report"));
    // Without "无" ticked the same data is complete.
    EXPECT_TRUE(calculate(tickedOnly({10}), reportPath()).reportWritten);
}

TEST_F(CoverageRunTest, TooFewCreatureRowsWritesNoReport) {
    writeFile(reportPath(), "earlier report");
    useChangedDatabase(QStringLiteral("DELETE FROM statRaceBattle WHERE rowid > 12"));
    const CoverageRun run = calculate(tickedOnly({10}), reportPath());
    EXPECT_FALSE(run.reportWritten);
    EXPECT_TRUE(run.effectTable);  // the chart was complete: the legend can show it
    EXPECT_TRUE(run.remark.contains(QStringLiteral("statRaceBattle 只有 12 行"))) << run.remark.toStdString();
    EXPECT_EQ(readFile(reportPath()), QByteArray("earlier report"));
}

TEST_F(CoverageRunTest, UnwritableReportFileGivesTheMessageAndKeepsTheResult) {
    // A folder that is a regular file: no one, root included, can create in it.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    writeFile(blocker, "x");
    const QString path = QDir(blocker).filePath(kReportFileName);
    const CoverageRun run = calculate(tickedOnly({10}), path);
    EXPECT_FALSE(run.reportWritten);
    ASSERT_TRUE(run.effectTable);
    EXPECT_TRUE(run.remark.startsWith(QStringLiteral("报告文件无法写入：") + path + QStringLiteral("（")))
        << run.remark.toStdString();
    EXPECT_TRUE(run.remark.endsWith(QStringLiteral("）。")));
    EXPECT_GT(run.remark.size(), QStringLiteral("报告文件无法写入：").size() + path.size() + 2);  // a reason

    // The working folder has been removed: the relative name has no folder.
    const QString previous = QDir::currentPath();
    const QString gone = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    const CoverageRun noFolder = calculate(tickedOnly({10}), kReportFileName);
    QDir::setCurrent(previous);
    EXPECT_TRUE(noFolder.remark.startsWith(QStringLiteral("报告文件无法写入：EffectOutput.txt（")))
        << noFolder.remark.toStdString();
}

// A write that fails (here: the file-size limit, as a full disk would) keeps
// the earlier report byte for byte, and the remark names the file and why.
TEST_F(CoverageRunTest, FailedWriteKeepsTheEarlierReportAndSaysWhy) {
    const QByteArray earlier = "earlier report\r\n";
    writeFile(reportPath(), earlier);
    TickedTypes all{};
    all.fill(true);
    CoverageRun run;
    {
        SmallFileSizeLimit limit;
        run = calculate(all, reportPath());
    }

    EXPECT_FALSE(run.reportWritten);
    EXPECT_NE(run.remark, kReportDoneRemark);
    EXPECT_TRUE(run.remark.startsWith(QStringLiteral("报告文件无法写入：") + reportPath() + QStringLiteral("（")))
        << run.remark.toStdString();
    EXPECT_EQ(readFile(reportPath()), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kReportFileName});
}

// A write that fails half-way (here: the file-size limit, as a full disk would)
// leaves the earlier file whole and no temporary file behind, whether the
// bytes are many or few (a buffering writer meets the failure only when it
// flushes its buffer).
TEST(ReportFile, FailedWriteKeepsTheEarlierFile) {
    for (const qsizetype size : {qsizetype(100000), qsizetype(6000)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(kReportFileName);
        ASSERT_TRUE(writeFileAtomically(path, "earlier report\r\n", nullptr));

        QString reason;
        bool written = true;
        {
            SmallFileSizeLimit limit;
            written = writeFileAtomically(path, QByteArray(size, 'x'), &reason);
        }

        EXPECT_FALSE(written) << size;
        EXPECT_FALSE(reason.isEmpty()) << size;
        EXPECT_EQ(readFile(path), QByteArray("earlier report\r\n")) << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kReportFileName}) << size;
    }
}

// What the system says of a path that cannot take the file comes in the
// program's words.
TEST(ReportFile, CommonFailuresGiveTheirReasonInWords) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(kReportFileName);
    ASSERT_TRUE(QDir().mkpath(folder));
    QString reason;
    EXPECT_FALSE(writeFileAtomically(folder, "x", &reason));
    EXPECT_EQ(reason, QStringLiteral("这是一个文件夹，不是文件"));
    EXPECT_FALSE(writeFileAtomically(dir.filePath(QStringLiteral("missing/") + kReportFileName), "x", &reason));
    EXPECT_EQ(reason, QStringLiteral("文件或文件夹不存在"));
}

}  // namespace
