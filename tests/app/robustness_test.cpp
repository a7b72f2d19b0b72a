// Random use of every calculator: whatever the user types, picks or clicks,
// the windows neither crash nor hang, and no output shows "nan" or "inf".

#include "coverage/frmeffect.h"
#include "damage/frmdamage.h"
#include "individual/frmindividual.h"
#include "support/uitest.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

using namespace ts;
using namespace ts::test;

namespace {

// Texts a user may type: plenty of plausible entries, and the odd ones.
const QStringList kTexts = {
    QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("31"), QStringLiteral("30"),
    QStringLiteral("252"), QStringLiteral("255"), QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("150"),
    QStringLiteral("200"), QStringLiteral("1.5"), QStringLiteral("-1"), QStringLiteral("-"), QStringLiteral("."),
    QStringLiteral("256"), QStringLiteral("0.4"), QStringLiteral("9e9"), QStringLiteral("1e400"),
    QStringLiteral("-1e400"), QStringLiteral("&HFFFF"), QStringLiteral("1D2"), QStringLiteral("'"), QStringLiteral("%"),
    QStringLiteral("_"), QStringLiteral("'--"), QStringLiteral("99999"), QStringLiteral("25"), QStringLiteral("abc"),
    QStringLiteral("ガ"), QStringLiteral("妙蛙"), QStringLiteral("1 2"), QStringLiteral("4.5e-324"),
    QStringLiteral("2147483648"), QStringLiteral("-32769"),
};

// What useAtRandom needs to know of a window. The pointers are borrowed, so the window must
// outlive the session.
struct Session {
    QWidget* window;
    QAbstractButton* calculate;                       // clicked often, so that calculations happen
    // May be null, and then the window is used from the state it is in. Otherwise it runs at step
    // 0 and every 40 steps after.
    std::function<void(QRandomGenerator&)> setUp;     // brings the window to a state that can calculate
    QString reportBox;                                // objectName of the result box, if any
};

// Gives null for an empty list, so the caller must test the result; usable() below accepts null
// for that reason.
template <typename T>
T* any(const QList<T*>& controls, QRandomGenerator& random) {
    return controls.isEmpty() ? nullptr : controls.at(random.bounded(int(controls.size())));
}

// isVisible() is also false when a parent is hidden, so controls on a hidden part of the window
// are passed over, as a user could not reach them.
bool usable(const QWidget* w) {
    return w && w->isEnabled() && w->isVisible();
}

// Does random things with the window's enabled controls, as a user could,
// and checks every output after each step. Returns how many steps ended with
// a report shown.
int useAtRandom(const Session& s, int steps, quint32 seed) {
    // The seed fixes the whole sequence of choices, so a failure reported at some step can be
    // reached again with the same seed.
    QRandomGenerator random(seed);
    activate(s.window);
    // The controls are collected once. Any that the window created later would not be used, and
    // any it destroyed while in use would leave a dangling pointer here.
    const auto boxes = s.window->findChildren<TextBox*>();
    const auto drops = s.window->findChildren<DropDown*>();
    const auto lists = s.window->findChildren<ListBox*>();
    const auto buttons = s.window->findChildren<QAbstractButton*>();
    const auto memos = s.window->findChildren<MemoBox*>();
    const auto labels = s.window->findChildren<QLabel*>();
    int reports = 0;
    for (int step = 0; step < steps; ++step) {
        // Random entries soon leave a window with nothing valid to calculate, so a usable state is
        // restored regularly: 600 steps give 15 set-ups.
        if (step % 40 == 0 && s.setUp)
            s.setUp(random);
        // Of the six equal chances two go to text boxes and one each to drop-downs, lists, buttons
        // and the calculate button. A pick that cannot be used makes the step idle, but the
        // outputs are still checked.
        switch (random.bounded(6)) {
        case 0:
        case 1:
            // A read-only box only takes the focus, which is all a user could do with it.
            if (TextBox* box = any(boxes, random); usable(box))
                box->isReadOnly() ? focusOn(box) : typeText(box, kTexts.at(random.bounded(int(kTexts.size()))));
            break;
        case 2:
            if (DropDown* drop = any(drops, random); usable(drop) && drop->count() > 0) {
                if (drop->isEditable() && random.bounded(2) == 0) {  // a search typed into the list
                    typeText(drop, kTexts.at(random.bounded(int(kTexts.size()))));
                    pressKey(Qt::Key_Return);
                } else {
                    // The range is 0 to count() - 1; the test for count() > 0 above keeps it from
                    // being empty.
                    choose(drop, random.bounded(drop->count()));
                }
            }
            break;
        case 3:
            if (ListBox* list = any(lists, random); usable(list) && list->count() > 0)
                list->setSelectedIndex(random.bounded(list->count()));
            break;
        case 4:
            if (QAbstractButton* button = any(buttons, random); usable(button))
                click(button);
            break;
        default:
            click(s.calculate);
            break;
        }
        for (const MemoBox* memo : memos) {
            const QString text = memo->text().toLower();
            // Counts steps and not calculations: a report left standing is counted again at each
            // step until the box is emptied.
            if (memo->objectName() == s.reportBox && !text.isEmpty())
                ++reports;
            // The text was lowered first, so NaN and INF match too. The match is anywhere in the
            // text, so a report containing a word such as "info" would fail as well.
            if (text.contains(QLatin1String("nan")) || text.contains(QLatin1String("inf"))) {
                ADD_FAILURE() << s.window->objectName().toStdString() << " step " << step << ":\n"
                              << memo->text().toStdString();
                // Ends this run only. ADD_FAILURE does not stop the test, so the caller goes on
                // with its next seed.
                return reports;
            }
        }
        for (const QLabel* label : labels)
            if (label->text().contains(QLatin1String("nan"))) {
                ADD_FAILURE() << label->objectName().toStdString() << ": " << label->text().toStdString();
                return reports;
            }
    }
    return reports;
}

// Gives each test a temporary current folder, so files written to a relative path do not land
// where the tests were started.
class Robustness : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(work.path());  // the coverage report goes here
    }
    // The current folder belongs to the whole process. It is put back here, before the member work
    // is destroyed and removes the folder the process would otherwise still be in.
    void TearDown() override { QDir::setCurrent(previous); }
    QTemporaryDir work;
    QString previous;
};

TEST_F(Robustness, DamageCalculator) {
    FrmDamage window;
    ASSERT_TRUE(window.load());
    auto* atk = find<ListBox>(&window, QStringLiteral("listAtkMora"));
    auto* def = find<ListBox>(&window, QStringLiteral("listDefMora"));
    auto* moves = find<ListBox>(&window, QStringLiteral("listAtkSkill"));
    auto* manual = find<CheckBox>(&window, QStringLiteral("chkManualInput"));
    const Session session{&window, find<QAbstractButton>(&window, QStringLiteral("cmdCalc")),
                          [&](QRandomGenerator& random) {
                              manual->setValue(0);
                              for (ListBox* list : {atk, def, moves})
                                  if (list->count() > 0)
                                      list->setSelectedIndex(random.bounded(list->count()));
                              // Valid entries again, for the random steps to spoil.
                              for (const char* side : {"ATT", "DEF"})
                                  for (int k = 0; k < 6; ++k) {
                                      find<TextBox>(&window, QStringLiteral("%1I%2").arg(QLatin1String(side)).arg(k))
                                          ->setText(QStringLiteral("31"));
                                      find<TextBox>(&window, QStringLiteral("%1E%2").arg(QLatin1String(side)).arg(k))
                                          ->setText(QStringLiteral("0"));
                                  }
                              for (const char* name : {"txtAtkLv", "txtDefLv"})
                                  find<TextBox>(&window, QLatin1String(name))->setText(QStringLiteral("50"));
                              for (const char* name : {"cboAtkPersona", "cboDefPersona"})
                                  find<DropDown>(&window, QLatin1String(name))->setSelectedIndex(-1);
                          },
                          QStringLiteral("txtOutPut")};
    int reports = 0;
    for (quint32 seed : {1u, 2u, 3u, 4u})
        reports += useAtRandom(session, 600, seed);
    // Without this the test could pass having looked at nothing but empty output boxes. One report
    // in the 2400 steps of the four seeds is enough.
    EXPECT_GT(reports, 0) << "the random use should reach complete calculations";
}

TEST_F(Robustness, IvCalculator) {
    FrmIndividual window;
    ASSERT_TRUE(window.load());
    auto* species = find<DropDown>(&window, QStringLiteral("listNational"));
    // The set-up needs a filled species list, which load() must have provided by now. With 500
    // steps it runs 13 times for each seed.
    const Session session{&window, find<QAbstractButton>(&window, QStringLiteral("cmdCalc")),
                          [&](QRandomGenerator& random) { species->setSelectedIndex(random.bounded(species->count())); },
                          QStringLiteral("txtComment")};
    for (quint32 seed : {1u, 2u})
        useAtRandom(session, 500, seed);
}

TEST_F(Robustness, CoverageCalculator) {
    // Made before the window, so it is in place for every click and is still there when the window
    // is destroyed.
    DesktopOpenCatcher desktop(true);  // 打开报告 is among the buttons clicked
    FrmEffect window;
    ASSERT_TRUE(window.load());
    // There is no set-up here: the 120 steps begin with the window as loaded and carry on from
    // whatever state the clicks produce.
    useAtRandom({&window, find<QAbstractButton>(&window, QStringLiteral("cmdCalc")), nullptr, QString()}, 120, 1);
}

}  // namespace
