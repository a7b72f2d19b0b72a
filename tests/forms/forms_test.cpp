// The event rules of the forms toolkit that the windows' handlers rely on.

#include "forms/forms.h"
#include "forms/formwindow.h"
#include "forms/search.h"
#include "data/entrysearch.h"
#include "data/katakana.h"
#include "support/qtprint.h"
#include "support/uitest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QMainWindow>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QProxyStyle>
#include <QTest>

using namespace ts;
using namespace ts::test;

namespace {

// GoogleTest builds a new fixture object for each test, so no control, focus or selection carries
// over. The window is activated first because the tests below send keys and move the focus.
class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        window.setObjectName(QStringLiteral("formsTest"));
        window.resize(400, 300);
        activate(&window);
    }
    QWidget window;
};

// The same text set twice counts once, and a typed character that replaces a selection counts once
// too, not as a deletion followed by an insertion.
TEST_F(Forms, TextChangeRunsOnlyWhenTheTextDiffers) {
    auto* box = place<TextBox>(&window, QStringLiteral("box"), 0, 0, 900, 300);
    box->show();
    QSignalSpy changed(box, &TextBox::changed);
    box->setText(QStringLiteral("31"));
    box->setText(QStringLiteral("31"));
    EXPECT_EQ(changed.count(), 1);
    typeText(box, QStringLiteral("5"));
    EXPECT_EQ(box->text(), QStringLiteral("5"));
    EXPECT_EQ(changed.count(), 2);  // typing over the selected text is one change

    // The committed text, which the calculations read, follows every change.
    EXPECT_EQ(box->committedText(), QStringLiteral("5"));
    // Undo changes the text without setText and without a typed character. The comparison is with
    // text() because the rule is that both agree, whatever undo brings back.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->committedText(), box->text());
    // The cast calls QLineEdit's own setText, which is not virtual, so TextBox::setText is
    // bypassed. The committed text must follow all the same and cannot depend on that override
    // alone.
    static_cast<QLineEdit*>(box)->setText(QStringLiteral("12"));
    EXPECT_EQ(box->committedText(), QStringLiteral("12"));
    box->clear();
    EXPECT_EQ(box->committedText(), QString());
}

// QLineEdit's own maximum length also cuts text set by the program, which would leave "0.5" of
// "0.555" here. The limit of TextBox must hold back the keyboard only.
TEST_F(Forms, MaximumLengthLimitsTypingOnly) {
    auto* box = place<TextBox>(&window, QStringLiteral("box"), 0, 0, 900, 300);
    box->setMaxTypedLength(3);
    box->show();
    typeText(box, QStringLiteral("12345"));
    EXPECT_EQ(box->text(), QStringLiteral("123"));
    box->setText(QStringLiteral("0.555"));
    EXPECT_EQ(box->text(), QStringLiteral("0.555"));
    // Typing more into an over-long text is refused; deleting works.
    focusOn(box);
    // The caret goes to the end with nothing selected, so the 7 would lengthen the text. Backspace
    // then leaves four characters, still over the limit of 3, and must not cut the rest down to
    // it.
    box->end(false);
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->text(), QStringLiteral("0.555"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("0.55"));
}

// The box is full at two characters, so the 7 fits only because it replaces the selection. The
// limit has to be applied to the length after the replacement, not to the length before it.
TEST_F(Forms, FocusGainedSelectsOverTheMaximumLength) {
    auto* box = place<TextBox>(&window, QStringLiteral("box"), 0, 0, 900, 300);
    box->setMaxTypedLength(2);
    box->setText(QStringLiteral("31"));
    box->show();
    QObject::connect(box, &TextBox::gotFocus, box, &TextBox::selectForEntry);
    auto* other = place<TextBox>(&window, QStringLiteral("other"), 0, 400, 900, 300);
    other->show();
    // The focus is parked on the other box first, so that the next line is a real gain of focus
    // and gotFocus runs.
    focusOn(other);
    focusOn(box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("31"));
    QTest::keyClicks(box, QStringLiteral("7"));
    EXPECT_EQ(box->text(), QStringLiteral("7"));
}

// A handler on lostFocus may correct the entry that a click handler then reads, so the order
// matters. It is checked for a push button and for a check box, which reports through its own
// clickEvent.
TEST_F(Forms, FocusLostRunsBeforeTheClick) {
    auto* box = place<TextBox>(&window, QStringLiteral("box"), 0, 0, 900, 300);
    auto* button = place<CommandButton>(&window, QStringLiteral("button"), 0, 400, 900, 300);
    auto* check = place<CheckBox>(&window, QStringLiteral("check"), 0, 800, 900, 300);
    box->show();
    button->show();
    check->show();
    QStringList order;
    QObject::connect(box, &TextBox::lostFocus, box, [&] { order << QStringLiteral("lost"); });
    QObject::connect(button, &QPushButton::clicked, button, [&] { order << QStringLiteral("click"); });
    QObject::connect(check, &CheckBox::clickEvent, check, [&] { order << QStringLiteral("check"); });
    focusOn(box);
    click(button);
    EXPECT_EQ(order, (QStringList{QStringLiteral("lost"), QStringLiteral("click")}));
    order.clear();
    focusOn(box);
    click(check);
    EXPECT_EQ(order, (QStringList{QStringLiteral("lost"), QStringLiteral("check")}));
}

// Locked differs from disabled: the box still takes the focus and its text can be selected.
// Everything is selected before typing, so a 9 that got through would replace the whole text and
// show at once.
TEST_F(Forms, LockedBoxKeepsFocusButRefusesTyping) {
    auto* box = place<TextBox>(&window, QStringLiteral("box"), 0, 0, 900, 300);
    box->setText(QStringLiteral("328"));
    box->setLocked(true);
    box->show();
    focusOn(box);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("9"));
    EXPECT_EQ(box->text(), QStringLiteral("328"));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->selectedText(), QStringLiteral("328"));
}

TEST_F(Forms, DropDownHasNoSelectionAfterFillingAndRunsNothing) {
    auto* box = place<DropDown>(&window, QStringLiteral("cbo"), 0, 0, 900, 300);
    QSignalSpy clicks(box, &DropDown::clickEvent);
    box->addEntries({QStringLiteral("全部"), QStringLiteral("普通")});
    box->addEntry(QStringLiteral("格斗"));
    // A plain QComboBox makes its first entry current when it is filled from empty. Here the index
    // must stay at -1, and no click may run, until the program or the user chooses.
    EXPECT_EQ(box->selectedIndex(), -1);
    EXPECT_EQ(box->selectedText(), QString());
    EXPECT_EQ(clicks.count(), 0);

    box->setSelectedIndex(1);  // by the program: runs once
    box->setSelectedIndex(1);  // no change: runs nothing
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(box->selectedText(), QStringLiteral("普通"));
    box->setSelectedIndex(-1);  // to none: runs
    EXPECT_EQ(clicks.count(), 2);
    box->setSelectedIndex(7);  // out of range: nothing
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(box->selectedIndex(), -1);

    box->show();
    choose(box, 2);  // the user: runs
    choose(box, 2);  // the user chooses the entry shown again: runs again
    // Two program changes and two user choices make 4. A choice by the user counts even when the
    // index stays at 2, whereas the same index set by the program does not.
    EXPECT_EQ(clicks.count(), 4);
    // Emptying also takes the index from 2 to -1, but silently, unlike setSelectedIndex(-1) above.
    box->clearEntries();
    EXPECT_EQ(box->selectedIndex(), -1);
    EXPECT_EQ(clicks.count(), 4);
}

TEST_F(Forms, ListBoxRunsItsClickWhenTheSelectionChanges) {
    auto* list = place<ListBox>(&window, QStringLiteral("list"), 0, 0, 3000, 3000);
    list->show();
    QList<int> seen;
    // The handler records the index it reads while it runs, so the list must already hold the new
    // selection when it emits clickEvent.
    QObject::connect(list, &ListBox::clickEvent, list, [&] { seen << list->selectedIndex(); });
    list->addEntries({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(list->selectedIndex(), -1);
    focusOn(list);  // gaining the focus selects nothing
    EXPECT_EQ(list->selectedIndex(), -1);
    select(list, 1);
    select(list, 1);  // same entry: no change
    list->setSelectedIndex(2);
    list->setSelectedIndex(-1);
    EXPECT_EQ(seen, (QList<int>{1, 2, -1}));
    // Gives the list a selection to lose. The click this causes is dropped by the clear below, so
    // whatever is seen afterwards could only come from emptying the list.
    list->setSelectedIndex(0);
    seen.clear();
    list->clearEntries();  // emptying runs nothing
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(list->selectedText(), QString());
}

// In a plain QListWidget with single selection, a click with Ctrl held on the selected entry
// deselects it. Here entry 0 must stay selected; only the program can go back to -1, as the test
// before shows.
TEST_F(Forms, ListBoxSelectionCannotBeTakenAwayByTheUser) {
    auto* list = place<ListBox>(&window, QStringLiteral("list"), 0, 0, 3000, 3000);
    list->show();
    list->addEntries({QStringLiteral("a"), QStringLiteral("b")});
    select(list, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(list->selectedIndex(), 0);
}

// Entries are measured once per text; what is shown must still be what a
// plain list shows, through refills and a change of font or style.
TEST_F(Forms, ListBoxLaysEntriesOutAsAPlainListDoes) {
    auto* list = place<ListBox>(&window, QStringLiteral("list"), 0, 0, 1500, 1500);
    // The reference: a QListWidget of the same geometry that is given each entry, font and style
    // the ListBox gets. Any difference in layout then comes from the way ListBox measures.
    QListWidget plain(&window);
    plain.setGeometry(list->geometry());
    list->show();
    plain.show();
    const QStringList shortEntries{QStringLiteral("a"), QStringLiteral("No.025 皮卡丘")};
    const QStringList longEntries{QStringLiteral("No.386 代欧奇希斯(防御形态)  デオキシス(ディフェンスフォルム)  超"),
                                  QStringLiteral("b"), QStringLiteral("No.025 皮卡丘")};
    // Refills both lists and compares every entry's rectangle, then the scroll range. The range
    // depends on the widest entry, so it shows a wrong width even where the visible rectangles
    // agree.
    auto fill = [&](const QStringList& entries) {
        list->clearEntries();
        list->addEntries(entries);
        plain.clear();
        plain.addItems(entries);
        for (int i = 0; i < entries.size(); ++i)
            EXPECT_EQ(list->visualItemRect(list->item(i)), plain.visualItemRect(plain.item(i))) << qPrintable(entries[i]);
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), plain.horizontalScrollBar()->maximum());
    };
    fill(longEntries);
    // Going from long to short and back shows that the scroll range shrinks once the wide entry is
    // gone and grows again. "No.025 皮卡丘" is in both sets at different rows, so a width kept for a
    // text must not depend on its row.
    fill(shortEntries);
    fill(longEntries);
    QFont larger = list->font();
    // Doubling the font makes every earlier width wrong. The refill uses texts already measured,
    // so a width kept from the old font would show up as a difference from the plain list.
    larger.setPointSizeF(larger.pointSizeF() * 2);
    list->setFont(larger);
    plain.setFont(larger);
    fill(longEntries);
    // Another style measures otherwise: here, wider margins around the text.
    struct WideMargins : QProxyStyle {
        // Only the horizontal focus margin is changed, to 12; every other metric goes on to the
        // base style, so the text itself measures as before and only its surroundings grow.
        int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
            return metric == PM_FocusFrameHMargin ? 12 : QProxyStyle::pixelMetric(metric, option, widget);
        }
    };
    WideMargins wide;
    list->setStyle(&wide);
    plain.setStyle(&wide);
    fill(longEntries);
    // setStyle does not take ownership, and the style is a local that is destroyed before the
    // plain list and the window. Both lists must let go of it here. The refill then checks that
    // the wide margins are forgotten as well.
    list->setStyle(nullptr);
    plain.setStyle(nullptr);
    fill(shortEntries);
}

// One event serves the program and the user: setting 1 twice runs it once, the click from 1 back
// to 0 makes two, and setting 1 on the disabled box makes three.
TEST_F(Forms, CheckBoxRunsItsClickOnEveryChangeOfValue) {
    auto* check = place<CheckBox>(&window, QStringLiteral("chk"), 0, 0, 900, 300);
    check->show();
    QSignalSpy clicks(check, &CheckBox::clickEvent);
    check->setValue(1);
    check->setValue(1);
    EXPECT_EQ(clicks.count(), 1);
    click(check);
    EXPECT_EQ(check->value(), 0);
    EXPECT_EQ(clicks.count(), 2);
    check->setEnabled(false);
    check->setValue(1);  // disabled boxes still take program changes
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(Forms, OptionButtonsOfAFrameFormAGroup) {
    auto* frame = placeFrame(&window, QStringLiteral("frame"), QStringLiteral("f"), 0, 0, 3000, 2000);
    auto* a = place<OptionButton>(frame, QStringLiteral("a"), 120, 240, 900, 255);
    auto* b = place<OptionButton>(frame, QStringLiteral("b"), 120, 600, 900, 255);
    frame->show();
    // Selected before the handlers are connected, so this first event is not in the list that is
    // compared below.
    a->setSelected(true);
    QStringList clicks;
    QObject::connect(a, &OptionButton::clickEvent, a, [&] { clicks << QStringLiteral("a"); });
    QObject::connect(b, &OptionButton::clickEvent, b, [&] { clicks << QStringLiteral("b"); });
    b->setSelected(true);
    EXPECT_FALSE(a->isSelected());
    b->setSelected(true);  // already selected: nothing
    click(a);
    // Only the button that becomes selected runs its event. When b takes over from a, and a from
    // b, the one that loses the selection stays silent; otherwise the list would hold four names.
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    // Qt refuses to uncheck the checked button of an exclusive group, so setSelected(false) has to
    // get round that rule and leave the group working: b can be selected again just below.
    a->setSelected(false);  // the program may leave the group without a selection
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
    b->setSelected(true);
    EXPECT_TRUE(b->isSelected());
}

// isEnabled() is the effective state and turns false with the parent, while ownEnabled() tells
// what was set on the control itself. With the frame disabled, inner gives false and true, and off
// gives false and false.
TEST_F(Forms, DisabledFrameDisablesItsContentsButKeepsTheirOwnFlags) {
    auto* frame = placeFrame(&window, QStringLiteral("frame"), QStringLiteral("f"), 0, 0, 3000, 2000);
    auto* inner = place<CheckBox>(frame, QStringLiteral("inner"), 120, 240, 900, 255);
    auto* off = place<CheckBox>(frame, QStringLiteral("off"), 120, 600, 900, 255);
    off->setEnabled(false);
    frame->setEnabled(false);
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_TRUE(ownEnabled(inner));
    EXPECT_FALSE(ownEnabled(off));
    frame->setEnabled(true);
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_FALSE(off->isEnabled()) << "a control disabled on its own stays disabled";
}

// A box rewrites only the lines that changed; what it shows, its history and
// where it stands must be what setting the whole text leaves.
TEST_F(Forms, MemoBoxShowsEachNewTextAsAFreshBoxWould) {
    // The same box goes through all the texts in order, so each step starts from the lines left by
    // the one before. The order of the list is therefore part of the test: a new text belongs
    // where its change from its neighbours is the one meant.
    auto* box = place<MemoBox>(&window, QStringLiteral("memo"), 0, 0, 3000, 600);
    const QStringList texts = {
        QStringLiteral("伤害范围：10～12\r\n命中率：100％\r\n秒杀几率：0％"),
        QStringLiteral("伤害范围：11～13\r\n命中率：100％\r\n秒杀几率：6.3％"),  // two lines change
        QStringLiteral("伤害范围：11～13\r\n\r\n秒杀几率：6.3％"),              // a line emptied
        QStringLiteral("伤害范围：11～13\r\n命中率：9\r\n9\r\n秒杀几率：6.3％"),  // a line added
        QStringLiteral("伤害范围：11～13\r\n秒杀几率：6.3％"),                   // lines merged
        QStringLiteral("a\r\nb"),                                               // fewer lines
        QStringLiteral("a\r\nb\r\n"),                                          // a trailing break
        QStringLiteral("a\r\nb\r\nc"),
        QStringLiteral("a\rx\r\nb\r\nc"),                                     // a lone CR
        QStringLiteral("a\r\nb\r\nc"),
        QStringLiteral("a\nx\r\nb\r\nc"),                                     // a lone LF
        QStringLiteral("a\r\nb\r\nc"),
        QStringLiteral("a\r\nb") + QChar(QChar::ParagraphSeparator) + QStringLiteral("c"),
        QString(),
        QStringLiteral("x"),
    };
    for (const QString& text : texts) {
        // Selects the last character, if there is one, so that the cursor checks at the end of the
        // loop prove that setText moved it back to 0 and dropped the selection.
        QTextCursor elsewhere = box->textCursor();  // a cursor and a selection left somewhere else
        elsewhere.movePosition(QTextCursor::End);
        elsewhere.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        box->setTextCursor(elsewhere);
        box->setText(text);
        // A box that has never held another text has no lines to keep, so it shows what setting
        // the whole text gives.
        MemoBox fresh;
        fresh.setText(text);
        EXPECT_EQ(box->toPlainText(), fresh.toPlainText()) << qPrintable(text);
        // toPlainText() gives a line feed both for a new paragraph and for a line break inside
        // one, so two documents can read alike and still be divided differently. The block count
        // tells them apart.
        EXPECT_EQ(box->document()->blockCount(), fresh.document()->blockCount()) << qPrintable(text);
        EXPECT_FALSE(box->document()->isUndoAvailable());
        EXPECT_EQ(box->textCursor().position(), 0);
        EXPECT_FALSE(box->textCursor().hasSelection());
    }

    // Written through the base class in between: the next text is still
    // shown whole.
    box->setText(QStringLiteral("a\r\nb\r\nc"));
    // setPlainText bypasses MemoBox::setText. If the box compared the next text with the "a, b, c"
    // it was last given, it would rewrite only the third line and show "x, y, d".
    box->setPlainText(QStringLiteral("x\ny\nz"));
    box->setText(QStringLiteral("a\r\nb\r\nd"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a\nb\nd"));
}

// Sizes are rounded to the nearest pixel: 7 / 15 is 0.47 and gives 0, 8 / 15 is 0.53 and gives 1.
// The rectangle converts each of its four numbers, 120 / 15 = 8 up to 255 / 15 = 17.
TEST(Twips, FifteenTwipsMakeAPixel) {
    EXPECT_EQ(twipsToPixels(15), 1);
    EXPECT_EQ(twipsToPixels(13350), 890);
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1);
    EXPECT_EQ(twipRect(120, 240, 1095, 255), QRect(8, 16, 73, 17));
}

class PlainWindow : public FormWindow {
public:
    // 3000 by 1500 twips make the client area of 200 by 100 pixels that the test below expects.
    explicit PlainWindow(WindowSizing sizing)
        : FormWindow(QStringLiteral("plain"), QStringLiteral("plain"), 3000, 1500, sizing) {}

protected:
    bool onLoad(QString*) override { return true; }
};

// A fixed window keeps its client size whatever is asked; a resizable one
// starts at the size given and follows the user's resizing (its first showing
// keeps that size).
TEST(FormWindows, FixedOrResizable) {
    PlainWindow fixed(WindowSizing::Fixed);
    fixed.showWindow();
    EXPECT_EQ(fixed.client()->size(), QSize(200, 100));
    // Sizes are asked for relative to the present one, because the window may be larger than its
    // client area. The events are processed before the check, so that a late layout cannot go
    // unnoticed.
    fixed.resize(fixed.width() + 50, fixed.height() + 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixed.client()->size(), QSize(200, 100));
    EXPECT_FALSE(fixed.isResizable());

    PlainWindow resizable(WindowSizing::Resizable);
    resizable.showWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(resizable.isResizable());
    EXPECT_EQ(resizable.client()->size(), QSize(200, 100));
    EXPECT_TRUE(resizable.windowFlags() & Qt::WindowMaximizeButtonHint);
    resizable.resize(resizable.width() + 50, resizable.height() + 30);
    QCoreApplication::processEvents();
    // The whole growth goes to the client area: 200 + 50 and 100 + 30.
    EXPECT_EQ(resizable.client()->size(), QSize(250, 130));
}

// A window with a box whose focus-lost handling rounds its number down, a
// default button, another button and a close command.
class KeyboardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        box = place<TextBox>(window.client(), QStringLiteral("box"), 0, 0, 900, 300);
        QObject::connect(box, &TextBox::lostFocus, box, [this] {
            events << QStringLiteral("lost");
            box->setText(QString::number(int(box->text().toDouble())));
        });
        calc = placeCaptioned<CommandButton>(window.client(), QStringLiteral("calc"), QStringLiteral("计算"), 0, 400, 900, 300);
        // Logs the text as it stands at the click, so the entry itself shows whether the box had
        // committed before the button ran.
        QObject::connect(calc, &QPushButton::clicked, calc, [this] { events << QStringLiteral("calc ") + box->text(); });
        other = placeCaptioned<CommandButton>(window.client(), QStringLiteral("other"), QStringLiteral("查询"), 0, 800, 900, 300);
        QObject::connect(other, &QPushButton::clicked, other, [this] { events << QStringLiteral("other"); });
        window.setDefaultButton(calc);
        window.showWindow();
        activate(&window);
    }

    class Window : public FormWindow {
    public:
        Window() : FormWindow(QStringLiteral("keys"), QStringLiteral("keys"), 4500, 4500) {}

    protected:
        bool onLoad(QString*) override { return true; }
    };

    // Replaces the text through insert() instead of key events, which suits the Chinese search
    // words. Without selectAll() the new word would be added to the old one.
    void input(const QString& text) {
        focusOn(box);
        box->selectAll();
        box->insert(text);
    }

    Window window;
    TextBox* box = nullptr;
    CommandButton* calc = nullptr;
    CommandButton* other = nullptr;
    QStringList events;
};

// Enter presses the default button after the box has committed its entry, as
// a Tab would; on a focused button it presses that one; Escape runs the
// window's close command.
TEST_F(KeyboardWindow, EnterCommitsTheBoxThenPressesTheDefaultButton) {
    EXPECT_TRUE(calc->isDefault());
    typeText(box, QStringLiteral("12.7"));
    pressKey(Qt::Key_Return);
    // The order and the number together prove the rule: "lost" comes first, and the button reads
    // 12, not 12.7. The next check shows that the box still ends up with the focus.
    EXPECT_EQ(events, (QStringList{QStringLiteral("lost"), QStringLiteral("calc 12")}));
    EXPECT_TRUE(box->hasFocus());

    events.clear();
    focusOn(other);
    pressKey(Qt::Key_Enter);
    EXPECT_EQ(events, (QStringList{QStringLiteral("lost"), QStringLiteral("other")}));  // lost: the focus moved

    events.clear();
    // With the default button disabled, Enter still commits the entry, so "lost" is logged, but
    // nothing is pressed.
    calc->setEnabled(false);
    focusOn(box);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(events, QStringList{QStringLiteral("lost")});

    pressKey(Qt::Key_Escape);  // no close command: nothing
    EXPECT_TRUE(window.isVisible());
    QAction close(QStringLiteral("关闭"));
    // Hiding the window gives the command an effect that can be checked. Before it is set, the
    // same key leaves the window visible.
    QObject::connect(&close, &QAction::triggered, &window, &QWidget::hide);
    window.setEscapeCommand(&close);
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Enter in a search box runs the search, never the default button; a search
// that leaves one entry selects it as a click would.
TEST_F(KeyboardWindow, EnterInASearchBoxSearchesAndPicksALoneResult) {
    auto* results = place<ListBox>(window.client(), QStringLiteral("results"), 1200, 0, 3000, 3000);
    results->show();
    const QStringList all = {QStringLiteral("烈咬陆鲨"), QStringLiteral("尖牙陆鲨"), QStringLiteral("暴飞龙")};
    // Drops the fixture's logging handler, so that this button only searches. From here on, just a
    // press of the default button could add to events.
    QObject::disconnect(other, nullptr, nullptr, nullptr);
    QObject::connect(other, &QPushButton::clicked, other, [&] {
        results->clearEntries();
        results->addEntries(all.filter(box->text()));
    });
    // The fixture's focus-lost handler would turn "陆鲨" into "0" before the search reads it. The
    // call cuts every connection from the box's signals, so it must come before makeSearchBox.
    QObject::disconnect(box, nullptr, nullptr, nullptr);
    QStringList picks;
    QObject::connect(results, &ListBox::clickEvent, results, [&] { picks << results->selectedText(); });
    makeSearchBox(box, other, results);

    input(QStringLiteral("陆鲨"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(results->entryCount(), 2);
    // Two names contain 陆鲨, so the choice is left to the user. 烈咬 below leaves one, which is
    // selected and runs clickEvent; 无 leaves none, and the picks are not touched.
    EXPECT_EQ(results->selectedIndex(), -1);
    input(QStringLiteral("烈咬"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(picks, QStringList{QStringLiteral("烈咬陆鲨")});
    input(QStringLiteral("无"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(results->entryCount(), 0);
    EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();
}

// Natures by Chinese, Japanese and English name; creatures also by number.
class SearchableList : public KeyboardWindow {
protected:
    void SetUp() override {
        // Runs first because it shows the window and sets up the box and buttons that these tests
        // move the focus to.
        KeyboardWindow::SetUp();
        list = place<DropDown>(window.client(), QStringLiteral("list"), 1200, 0, 3000, 300);
        list->addEntries({QStringLiteral("No.443 圆陆鲨 フカマル"), QStringLiteral("No.444 尖牙陆鲨 ガバイト"),
                          QStringLiteral("No.445 烈咬陆鲨 ガブリアス"), QStringLiteral("No.446 小卡比兽 ゴンベ")});
        std::vector<EntryKeys> keys;
        // Takes the keys from the entry's own text: "No.445 烈咬陆鲨 ガブリアス" gives the number 445, the
        // Chinese name and the escaped Japanese name. Keys are matched to entries by position, so
        // they are built in the order of the list.
        for (int i = 0; i < list->entryCount(); ++i) {
            const QStringList parts = list->itemText(i).split(u' ');
            keys.push_back({parts[0].mid(3).toLongLong(), {parts[1], Jencode(parts[2])}});
        }
        makeSearchable(list, keys);
        list->show();
        QObject::connect(list, &DropDown::clickEvent, list, [this] { picks << list->selectedText(); });
    }
    // The entries that the popup below the list offers.
    QStringList offered() const {
        QStringList texts;
        QAbstractItemView* popup = list->completer()->popup();
        // A hidden popup offers nothing, whatever rows its model still holds, so visibility is
        // tested before the model is read.
        if (!popup->isVisible())
            return texts;
        for (int row = 0; row < popup->model()->rowCount(); ++row)
            texts << popup->model()->index(row, 0).data().toString();
        return texts;
    }

    DropDown* list = nullptr;
    QStringList picks;
};

TEST_F(SearchableList, TypingOffersTheMatchesAndEnterChoosesALoneOne) {
    typeText(list, QStringLiteral("陆鲨"));
    EXPECT_EQ(offered().size(), 3);
    // Typing alone chooses nothing: the index stays at -1 while the three entries with 陆鲨 are
    // offered.
    EXPECT_EQ(list->selectedIndex(), -1);
    pressKey(Qt::Key_Return);  // three: no choice
    EXPECT_TRUE(picks.isEmpty());

    for (const QString& typed : {QStringLiteral("445"), QStringLiteral("No.445"), QStringLiteral("烈咬"),
                                 QStringLiteral("ガブリアス"), QStringLiteral("ガブ")}) {
        // From the second round on, this goes from 2 to -1 and so runs clickEvent with an empty
        // text. The picks are therefore cleared after it, not before.
        list->setSelectedIndex(-1);
        picks.clear();
        typeText(list, typed);
        EXPECT_EQ(offered(), QStringList{QStringLiteral("No.445 烈咬陆鲨 ガブリアス")}) << typed.toStdString();
        pressKey(Qt::Key_Return);
        EXPECT_EQ(picks, QStringList{QStringLiteral("No.445 烈咬陆鲨 ガブリアス")}) << typed.toStdString();
        EXPECT_EQ(list->selectedIndex(), 2);
        EXPECT_EQ(list->currentText(), QStringLiteral("No.445 烈咬陆鲨 ガブリアス"));
    }
    EXPECT_FALSE(events.join(u' ').contains(QStringLiteral("calc"))) << "Enter while searching is not the window's";
}

TEST_F(SearchableList, AnOfferedEntryIsChosenFromThePopup) {
    typeText(list, QStringLiteral("陆鲨"));
    // The first Down goes to No.443 and the second to No.444, the second of the three matches.
    // Enter then takes the marked entry, although several are offered.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(picks, QStringList{QStringLiteral("No.444 尖牙陆鲨 ガバイト")});
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(list->entryCount(), 4);  // the list itself is never filtered
}

TEST_F(SearchableList, EscapeOrLeavingShowsTheChosenEntryAgain) {
    // A change by the program runs clickEvent, so the pick it leaves is cleared. The check for
    // empty picks further down then covers the whole search.
    list->setSelectedIndex(3);
    picks.clear();
    typeText(list, QStringLiteral("无此"));
    EXPECT_TRUE(offered().isEmpty());
    pressKey(Qt::Key_Return);  // nothing matches: nothing happens
    // With no popup open, Escape ends the search itself and brings back the chosen entry. With one
    // open, as below, it closes the popup and keeps the typed text until the focus leaves.
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(list->currentText(), QStringLiteral("No.446 小卡比兽 ゴンベ"));
    EXPECT_TRUE(window.isVisible());

    typeText(list, QStringLiteral("尖牙"));
    pressKey(Qt::Key_Escape);  // closes the offer only
    EXPECT_EQ(list->currentText(), QStringLiteral("尖牙"));
    focusOn(box);
    EXPECT_EQ(list->currentText(), QStringLiteral("No.446 小卡比兽 ゴンベ"));
    EXPECT_EQ(list->selectedIndex(), 3);
    EXPECT_TRUE(picks.isEmpty());

    // Choosing from the whole list, even the entry already chosen, ends a search.
    typeText(list, QStringLiteral("尖牙"));
    // Entry 3 is already chosen, so the index does not change; the choice must still replace the
    // typed text.
    choose(list, 3);
    EXPECT_EQ(list->currentText(), QStringLiteral("No.446 小卡比兽 ゴンベ"));
    picks.clear();

    // Nothing typed: Enter is the window's.
    focusOn(list);
    pressKey(Qt::Key_Return);
    // The 0 comes from the fixture: the empty box had the focus and was rounded to "0" when it
    // passed to the list.
    EXPECT_EQ(events.last(), QStringLiteral("calc 0"));
}

// A list narrower than its entries shows the chosen one from its start and
// offers its matches in full.
TEST_F(SearchableList, ANarrowListShowsItsEntriesFromTheStartAndInFull) {
    list->setFixedWidth(60);
    choose(list, 2);
    // QLineEdit puts its cursor at the end of a text that is set, which scrolls a narrow field to
    // the tail of the entry. Position 0 keeps the number in view, whether the user or the program
    // chose.
    EXPECT_EQ(list->lineEdit()->cursorPosition(), 0);
    list->setSelectedIndex(1);
    EXPECT_EQ(list->lineEdit()->cursorPosition(), 0);

    typeText(list, QStringLiteral("陆鲨"));
    QAbstractItemView* popup = list->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    // The widest match, measured in the popup's own font. It is compared with the viewport, which
    // leaves out the frame and any scroll bar, so the text really has to fit.
    const int widest = popup->fontMetrics().horizontalAdvance(QStringLiteral("No.445 烈咬陆鲨 ガブリアス"));
    EXPECT_GT(popup->viewport()->width(), widest);
    pressKey(Qt::Key_Escape);
    focusOn(box);
    EXPECT_EQ(list->lineEdit()->cursorPosition(), 0);

    // The whole list, opened, too; also after an entry was added.
    list->addEntry(QStringLiteral("No.447 利欧路 リオル，一个更长的条目"));
    // The added entry is number 4 and longer than the rest. A width worked out only when the list
    // was first filled would be too small for it.
    list->showPopup();
    ASSERT_TRUE(list->view()->isVisible());
    EXPECT_GT(list->view()->viewport()->width(),
              list->view()->fontMetrics().horizontalAdvance(list->itemText(4)));
    list->hidePopup();
}

}  // namespace
