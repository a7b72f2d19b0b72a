/*
 * Drives real widgets with synthetic keys and clicks, and replaces the program's message,
 * question, desktop and database hooks with recorders. The input helpers first make the control's
 * window active, since focus and focus-lost handlers depend on it. Failures are recorded with
 * ADD_FAILURE, which does not stop the test. The catcher classes install hooks that capture this,
 * so each hook is replaced in the destructor; catchers of one kind must not be nested, because the
 * earlier hook is not restored.
 */
#include "support/uitest.h"

#include "forms/desktop.h"
#include "forms/messages.h"
#include "data/database.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>

namespace ts::test {

QAction* findAction(const QWidget* window, const QString& name) {
    return find<QAction>(window, name);
}

void activate(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window, 2000))
        ADD_FAILURE() << "window did not become active: " << window->objectName().toStdString();
}

void settle() {
    // processEvents alone does not carry out deleteLater, so the deferred deletions are sent
    // explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void focusOn(QWidget* control) {
    // Activating only when needed avoids showing and raising a window that already has the
    // keyboard.
    if (control->window() != QApplication::activeWindow())
        activate(control->window());
    control->setFocus(Qt::MouseFocusReason);
}

namespace {

// Where the keyboard goes: an open popup (a list of matches), else the control.
QWidget* keyboardTarget(QWidget* control = QApplication::focusWidget()) {
    // Looked up again for every key, because typing the first character may open a popup that must
    // receive the rest.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return control;
}

void typeKeys(QWidget* control, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(keyboardTarget(control), c.toLatin1());
            continue;
        }
        // QTest only knows ASCII keys; a key event carrying the character
        // types it as a keyboard layout would.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(keyboardTarget(control), &press);
        QApplication::sendEvent(keyboardTarget(control), &release);
    }
}

}  // namespace

void typeText(QLineEdit* box, const QString& text) {
    focusOn(box);
    box->selectAll();
    // With no characters to replace the selection, the old text would stay; Delete removes it.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    typeKeys(box, text);
}

void typeText(QComboBox* list, const QString& text) {
    focusOn(list);
    // The list must be editable: lineEdit() is null for a plain drop-down list.
    list->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(list, Qt::Key_Delete);
    typeKeys(list, text);
}

void pressKey(Qt::Key key) {
    QTest::keyClick(keyboardTarget(), key);
}

void leave(QWidget* control) {
    // The window itself takes the focus: the control loses it as to another control.
    QWidget* window = control->window();
    // The window keeps this focus policy after the call.
    window->setFocusPolicy(Qt::StrongFocus);
    if (window != QApplication::activeWindow())
        activate(window);
    window->setFocus(Qt::MouseFocusReason);
}

void click(QAbstractButton* button) {
    if (button->window() != QApplication::activeWindow())
        activate(button->window());
    // Check boxes and option buttons react to clicks on their indicator and text,
    // which start at the left edge.
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // A check box 100 wide and 20 high is clicked at (6, 10), one only 8 wide at x = 4; a push
    // button is clicked at its centre.
    const QPoint at = indicator ? QPoint(qMin(6, button->width() / 2), button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

QStringList tabOrderFrom(QWidget* control) {
    focusOn(control);
    QStringList visited = {control->objectName()};
    // No window has this many controls: a bound in case Tab never comes back.
    for (int presses = 0; presses < 1000; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Ends when the focus is back at the start, which is not listed twice, or when no widget
        // has it.
        if (!now || now == control)
            return visited;
        visited << now->objectName();
    }
    ADD_FAILURE() << "Tab never came back to " << control->objectName().toStdString();
    return visited;
}

void choose(QComboBox* box, int index) {
    focusOn(box);
    // What QComboBox does when the user picks an entry from its list.
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user. It is sent
    // here even when the index was already current, as when a user picks the same entry again.
    emit box->activated(index);
}

void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text, Qt::MatchExactly);
    if (index < 0) {
        ADD_FAILURE() << "no entry " << text.toStdString() << " in " << box->objectName().toStdString();
        return;
    }
    choose(box, index);
}

void select(QListWidget* list, int index) {
    if (list->window() != QApplication::activeWindow())
        activate(list->window());
    QListWidgetItem* item = list->item(index);
    if (!item) {
        ADD_FAILURE() << "no entry " << index << " in " << list->objectName().toStdString();
        return;
    }
    // visualItemRect gives viewport coordinates, so the entry must be scrolled into view first and
    // the click sent to the viewport, not the list.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void select(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) {
        ADD_FAILURE() << "no entry " << text.toStdString() << " in " << list->objectName().toStdString();
        return;
    }
    // When several entries have the same text, the first one found is clicked.
    select(list, list->row(items.first()));
}

void trigger(QAction* action) {
    action->trigger();
}

MessageCatcher::MessageCatcher() {
    setMessageHook([this](const QString& text) { messages << text; });
}

MessageCatcher::~MessageCatcher() {
    setMessageHook(nullptr);
}

// The hook reads yes at each question, so a test can change the answer while the object lives.
QuestionAnswerer::QuestionAnswerer(bool answer) : yes(answer) {
    setQuestionHook([this](const QString& text) {
        questions << text;
        return yes;
    });
}

QuestionAnswerer::~QuestionAnswerer() {
    // Goes back to failing on questions rather than to no hook at all, so a later unexpected
    // question is still noticed.
    refuseQuestions();
}

void refuseQuestions() {
    setQuestionHook([](const QString& text) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    });
}

DesktopOpenCatcher::DesktopOpenCatcher(bool answer) : opens(answer) {
    setDesktopOpenHook([this](const QString& path) {
        paths << path;
        return opens;
    });
}

DesktopOpenCatcher::~DesktopOpenCatcher() {
    refuseDesktopOpening();
}

void refuseDesktopOpening() {
    setDesktopOpenHook([](const QString& path) {
        ADD_FAILURE() << "a file was handed to the desktop: " << path.toStdString();
        return false;
    });
}

StatementLog::StatementLog() {
    setStatementObserver([this](const QString& text) { statements << text; });
}

StatementLog::~StatementLog() {
    setStatementObserver(nullptr);
}

}  // namespace ts::test
