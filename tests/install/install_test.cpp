// The installed program: "cmake --install" into a staging folder (as a package
// does), then the files that land there, the checks of the desktop's own tools,
// the installed program's command line, and the calculators opened by a
// program that lives in the staging tree.

#include "common/appinfo.h"
#include "coverage/frmeffect.h"
#include "damage/frmdamage.h"
#include "data/database.h"
#include "individual/frmindividual.h"
#include "support/uitest.h"
#include "support/gamedb.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace ts;
using namespace ts::test;

namespace {

struct Result {
    // -1 stands for a program that gave no usable exit code: it did not start, did not end in
    // time, or crashed. A comparison with 0 or 2 then fails, and in the first two cases err tells
    // why.
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the program has ended, then reads both streams whole. The environment passed in
// replaces the test's own and is not merged with it, so a caller who wants one variable more
// starts from systemEnvironment().
Result run(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished() also returns false when the program could not be started, so an empty or
    // wrong path ends here at once, not after two minutes. A program still running is killed by
    // the destructor of QProcess.
    if (!process.waitForFinished(120000))
        return {-1, {}, QStringLiteral("%1 did not finish: %2").arg(program, process.errorString())};
    // After a crash exitCode() has no meaning, hence the -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// A tool of the desktop's own, from the PATH (the set-up script installs it).
QString tool(const char* name, const char* package) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    // The failure is recorded but does not end the test: the empty path goes on to run(), which
    // cannot start it and returns -1, so the caller's check of the exit code fails too.
    if (path.isEmpty())
        ADD_FAILURE() << name << " is missing: install the Debian package " << package;
    return path;
}

const QString kId = appinfo::kAppId;

// The program is installed once and the tests share the tree. A test must not add, change or
// delete files below stage, or the list of files checked by another test no longer matches.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        stage = new QTemporaryDir();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the prefix: with a stage of /tmp/x the program lands in
        // /tmp/x/usr/bin.
        environment.insert(QStringLiteral("DESTDIR"), stage->path());
        // The result is kept and not judged here. SetUp() checks it before each test, where a
        // fatal failure keeps the test's body from running on an incomplete tree.
        installation = new Result(run(QStringLiteral(TS_CMAKE),
                                      {QStringLiteral("--install"), QStringLiteral(TS_BUILD_DIR),
                                       QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                      environment));
    }
    static void TearDownTestSuite() {
        delete installation;
        delete stage;
    }
    void SetUp() override {
        ASSERT_EQ(installation->exitCode, 0) << installation->out.toStdString() << installation->err.toStdString();
    }
    static QString path(const QString& relative) { return stage->path() + QStringLiteral("/usr/") + relative; }

    static inline QTemporaryDir* stage = nullptr;
    static inline Result* installation = nullptr;
};

TEST_F(Installed, PutsEveryFileInItsStandardPlaceAndNothingElse) {
    QStringList expected = {QStringLiteral("bin/tessaro-calc"),
                            QStringLiteral("share/tessaro-calc/tsDATA.db"),
                            QStringLiteral("share/applications/%1.desktop").arg(kId),
                            QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kId),
                            QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kId),
                            QStringLiteral("share/man/man1/tessaro-calc.1.gz"),
                            QStringLiteral("share/doc/tessaro-calc/copyright"),
                            QStringLiteral("share/doc/tessaro-calc/changelog.gz")};
    // The first arg() fills both places of %1, so 48 gives share/icons/hicolor/48x48/apps. With
    // these four the list has twelve files.
    for (int size : {48, 64, 128, 256})
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kId);
    expected.sort();

    QStringList found;
    // The walk starts at the stage itself, above usr, so a file installed outside the prefix is
    // found too and shows up as, say, ../etc/x. Hidden files count; empty folders do not.
    QDirIterator it(stage->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(path(QString())).relativeFilePath(it.next());
    // QDirIterator promises no order, so both lists are sorted before the comparison.
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("bin/tessaro-calc"))).isExecutable());
}

TEST_F(Installed, TheMenuEntryPassesItsCheckAndItsIconExistsAtEverySize) {
    const QString entry = path(QStringLiteral("share/applications/%1.desktop").arg(kId));
    const Result check = run(tool("desktop-file-validate", "desktop-file-utils"), {entry});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    // Hints may remain; errors and warnings may not.
    for (const QString& line : (check.out + check.err).split(u'\n'))
        EXPECT_FALSE(line.contains(QLatin1String(": error:")) || line.contains(QLatin1String(": warning:")))
            << line.toStdString();

    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("tessaro-calc"));
    // The paths below are built from the icon name in the entry, so they follow what the entry
    // really names.
    const QString icon = desktop.value(QStringLiteral("Icon")).toString();
    EXPECT_EQ(icon, kId);
    for (int size : {48, 64, 128, 256}) {
        // A missing or unreadable picture loads as a null image of size 0x0, so this one
        // comparison covers presence, format and size.
        const QImage image(path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon)));
        EXPECT_EQ(image.size(), QSize(size, size)) << size;
    }
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));
}

TEST_F(Installed, TheMetainfoPassesItsCheck) {
    // With --no-net the links in the metainfo are not looked up, and the result does not depend on
    // a network.
    const Result check = run(tool("appstreamcli", "appstream"),
                             {QStringLiteral("validate"), QStringLiteral("--no-net"),
                              path(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kId))});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    for (const QString& line : (check.out + check.err).split(u'\n'))
        EXPECT_FALSE(line.startsWith(QLatin1String("E:")) || line.startsWith(QLatin1String("W:"))) << line.toStdString();
}

// Without any display (an environment that names none), the command line
// still works.
TEST_F(Installed, TheProgramAnswersItsCommandLineWithoutADisplay) {
    const QString program = path(QStringLiteral("bin/tessaro-calc"));
    // This starts empty, so DISPLAY, WAYLAND_DISPLAY and a QT_QPA_PLATFORM of the test run are
    // absent. LC_ALL is set because the version text holds Chinese characters and run() decodes
    // the output as UTF-8.
    QProcessEnvironment nothing;
    nothing.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const Result version = run(program, {QStringLiteral("--version")}, nothing);
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("tessaro-calc (Tessaro版集成计算器) %1\n").arg(appinfo::versionText()));

    const Result help = run(program, {QStringLiteral("--help")}, nothing);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << help.out.toStdString();

    // A wrong option is reported on the error stream alone, so a script reading the standard
    // output gets nothing.
    const Result unknown = run(program, {QStringLiteral("--colour")}, nothing);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("--colour"))) << unknown.err.toStdString();
}

// The calculators of a program in the staging tree read the installed
// database, and the coverage report goes to the working folder.
TEST_F(Installed, TheCalculatorsOpenWithTheInstalledData) {
    QTemporaryDir work;
    const QString previousFolder = QDir::currentPath();
    // Declared after work and so destroyed before it: the folder is left before it is deleted. The
    // guard also runs when an ASSERT below returns early.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    // The folder given is bin, while the database expected below lies in share/tessaro-calc, so
    // the forms have to find their way from one to the other.
    const test::ScopedDatabaseFolder folder(path(QStringLiteral("bin")));
    const QString database = QDir::cleanPath(path(QStringLiteral("share/tessaro-calc/tsDATA.db")));

    FrmDamage damage;
    ASSERT_TRUE(damage.load());
    EXPECT_EQ(damage.database().filePath(), database);
    // This count and the one of listNational belong to the installed data; when entries are added
    // to or dropped from tsDATA.db, they have to follow.
    EXPECT_EQ(find<ListBox>(&damage, QStringLiteral("listAtkMora"))->entryCount(), 505);

    FrmIndividual individual;
    ASSERT_TRUE(individual.load());
    EXPECT_EQ(individual.database().filePath(), database);
    EXPECT_EQ(find<DropDown>(&individual, QStringLiteral("listNational"))->entryCount(), 493);

    FrmEffect coverage;
    ASSERT_TRUE(coverage.load());
    coverage.showWindow();
    activate(&coverage);
    click(find<CheckBox>(&coverage, QStringLiteral("chkEffect(10)")));
    click(find<QAbstractButton>(&coverage, QStringLiteral("cmdCalc")));
    EXPECT_EQ(coverage.database().filePath(), database);
    // QFileInfo gives size 0 for a missing file, so this fails both when no report was written and
    // when it is empty.
    EXPECT_GT(QFileInfo(work.filePath(QStringLiteral("EffectOutput.txt"))).size(), 0);
}

}  // namespace
