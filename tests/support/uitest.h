#pragma once
// Driving the real windows in tests: find controls by objectName and use them
// as a user does (focus moves on a mouse press, so focus-lost handlers run
// before clicks).

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace ts::test {

// The control of that objectName below root; records a failure when missing.
template <typename T = QWidget>
T* find(const QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (!found)
        ADD_FAILURE() << "no control named " << name.toStdString();
    return found;
}

QAction* findAction(const QWidget* window, const QString& name);

// Shows the window and makes it the active one, so that focus works.
void activate(QWidget* window);
// Deletes what deleteLater left behind and handles pending events.
void settle();

// Gives the control the focus as a click would (the previous control's
// focus-lost handler runs).
void focusOn(QWidget* control);
// Focus into the box, select all, type the text (as keystrokes).
void typeText(QLineEdit* box, const QString& text);
// The same into a drop-down list that takes typing.
void typeText(QComboBox* list, const QString& text);
// Presses and releases a key where the keyboard goes: an open popup, else the
// control with the focus (keys a control passes on reach its window).
void pressKey(Qt::Key key);
// Moves the focus away from the box (to nothing else of interest).
void leave(QWidget* control);
// Mouse click in the middle of a button, check box or option button.
void click(QAbstractButton* button);
// The user chooses an entry of a drop-down list.
void choose(QComboBox* box, int index);
void choose(QComboBox* box, const QString& text);
// The user clicks an entry of a list box.
void select(QListWidget* list, int index);
void select(QListWidget* list, const QString& text);
// Clicks a menu command.
void trigger(QAction* action);
// Gives the control the focus and presses Tab until the focus comes back to
// it: the objectNames of the controls visited, starting with the control.
QStringList tabOrderFrom(QWidget* control);

// Collects what the program would show in message boxes, while it lives.
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    QStringList messages;
};

// Answers the program's Yes/No questions with the given answer and collects
// them, while it lives. Outside its life a question fails the test (answer No).
class QuestionAnswerer {
public:
    explicit QuestionAnswerer(bool yes);
    ~QuestionAnswerer();
    bool yes;
    QStringList questions;
};
void refuseQuestions();

// Collects the files the program hands to the desktop's default program and
// answers with the given success, while it lives. Outside its life a file
// handed over fails the test: no test starts a program.
class DesktopOpenCatcher {
public:
    explicit DesktopOpenCatcher(bool opens);
    ~DesktopOpenCatcher();
    bool opens;
    QStringList paths;
};
void refuseDesktopOpening();

// Collects the statements and find criteria sent to the database.
class StatementLog {
public:
    StatementLog();
    ~StatementLog();
    QStringList statements;
};

}  // namespace ts::test
