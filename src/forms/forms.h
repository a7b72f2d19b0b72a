#pragma once
// The forms toolkit that every window is built on: Qt widgets with the event
// rules the handlers rely on.
//
// - A change made by the program runs the control's handler exactly as a
//   user's change would, nested inside the code that made it, but only when
//   the value really changes.
// - Drop-down lists and list boxes can have no selection (index -1); filling
//   or emptying them selects nothing and runs nothing.
// - A drop-down's handler runs on every choice the user makes (also of the
//   entry it already shows); a list box's only when its selection changes.
// - A maximum length limits typing, never text that the program writes.
// - Focus gained and lost are events of their own; a click on another control
//   takes the focus on the mouse press, so the focus-lost handler always runs
//   before that control's click handler.
// - A frame that is disabled disables its contents; each control keeps its own
//   enabled flag (ownEnabled), which the handlers test.

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace ts {

// --- Geometry: the windows are laid out in twips (1/15 pixel at 96 dpi) ---

constexpr int twipsToPixels(int twips) {
    return (twips * 2 + 15) / 30;  // round to nearest
}
QRect twipRect(int x, int y, int width, int height);

// The enabled flag of the control itself, whatever its frame says.
bool ownEnabled(const QWidget* widget);

// --- Controls ---------------------------------------------------------------

// Single-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // The most characters the user can type; 0 for no limit. Text that the
    // program writes is never cut.
    void setMaxTypedLength(int length);
    int maxTypedLength() const { return m_maxLength; }

    // A locked box keeps its focus and selection but refuses typing.
    void setLocked(bool locked) { setReadOnly(locked); }
    bool isLocked() const { return isReadOnly(); }

    void setBackColor(const QColor& color);
    QColor backColor() const { return m_backColor; }

    // Caret at the start, selection over the maximum length: typing replaces
    // the whole entry.
    void selectForEntry();

    // The program writes texts only through this (it hides QLineEdit::setText):
    // they are never cut to the maximum length.
    void setText(const QString& text);
    bool isProgramWriting() const { return m_programWriting; }

    // The text as of the last change event (during an edit, the text before
    // it). Outside an edit it is text(), read without a copy: what the
    // calculations read on every click. The box's change signal is never
    // blocked, or this would stay behind.
    const QString& committedText() const { return m_lastText; }

    // Runs the box's focus-lost handling with the focus left where it is: an
    // entry is committed as a Tab away from the box would commit it.
    void commitEntry() { emit lostFocus(); }

    // What Enter in the box does instead of passing on to the window (where
    // it presses the default button).
    void setEnterAction(std::function<void()> action) { m_enterAction = std::move(action); }

signals:
    void changed();     // the text really changed (typed or written by the program)
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_maxLength = 0;
    bool m_programWriting = false;
    QString m_lastText;
    QColor m_backColor;
    std::function<void()> m_enterAction;
};

// Multi-line text box that the user cannot edit. It keeps its text exactly
// (lines end with CRLF) and shows it line by line.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);
    // Writing a text (even the same one) shows it as current again.
    void setText(const QString& text);
    void appendText(const QString& text) { setText(m_text + text); }
    QString text() const { return m_text; }
    void setBackColor(const QColor& color);

    // A stale text is shown grey: what it was written from has changed since.
    void setStale(bool stale);
    bool isStale() const { return m_stale; }

private:
    static bool hasPlainLinesOnly(QStringView text);
    static QStringView nextLine(QStringView text, qsizetype& at);
    bool replaceChangedLines(const QString& old, const QString& text);

    QString m_text;
    bool m_plainLines = true;  // m_text is one block per line
    int m_revision = 0;        // of the document when m_text was written
    bool m_stale = false;
    QColor m_currentTextColor;
};

// Label with an optional border and a settable background.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void setBorder(bool on);
    void setBackColor(const QColor& color);
    QColor backColor() const { return m_backColor; }
    // Back to the default background of a label.
    void clearBackColor();

private:
    QColor m_backColor;
};

// Drop-down list without typing.
class DropDown : public QComboBox {
    Q_OBJECT
public:
    explicit DropDown(QWidget* parent = nullptr);

    void addEntry(const QString& text);
    void addEntries(const QStringList& texts);
    void clearEntries();  // selects nothing, runs nothing
    int entryCount() const { return count(); }

    int selectedIndex() const { return currentIndex(); }
    // -1 for none; runs clickEvent when the selection changes. An index out of
    // range changes nothing.
    void setSelectedIndex(int index);
    QString selectedText() const;  // empty when nothing is selected
    // The user's choice of an entry: selects it and runs clickEvent, also when
    // it was already selected. An index out of range changes nothing.
    void choose(int index);

    void showPopup() override;

signals:
    void clickEvent();
    void popupAboutToShow();  // the whole list is about to open
};

// List box with single selection.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void addEntry(const QString& text);
    void addEntries(const QStringList& texts);
    void clearEntries();  // selects nothing, runs nothing
    int entryCount() const { return count(); }
    QString entryText(int index) const;

    int selectedIndex() const { return m_index; }
    void setSelectedIndex(int index);  // -1 for none; clickEvent when it changes
    QString selectedText() const;      // empty when nothing is selected

signals:
    void clickEvent();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void changeEvent(QEvent* event) override;

private:
    void syncSelection();
    int m_index = -1;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }  // clickEvent when it changes

signals:
    void clickEvent();
};

// Option button: the options of one frame form a group. Selecting one (by the
// user or the program) deselects the others and runs its clickEvent.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
    bool isSelected() const { return isChecked(); }
    // Deselecting leaves the group without a selected option until another
    // one is selected.
    void setSelected(bool selected);
    // Drawn as a push button that stays down while selected.
    void setGraphicalStyle();

signals:
    void clickEvent();
};

using CommandButton = QPushButton;
using Frame = QGroupBox;

// --- Creating controls at their twip positions ------------------------------

template <typename Control>
Control* place(QWidget* parent, const QString& objectName, int x, int y, int width, int height) {
    auto* control = new Control(parent);
    control->setObjectName(objectName);
    control->setGeometry(twipRect(x, y, width, height));
    return control;
}

// A control with a caption (button, check box, option button).
template <typename Control>
Control* placeCaptioned(QWidget* parent, const QString& objectName, const QString& caption, int x, int y, int width,
                        int height) {
    auto* control = place<Control>(parent, objectName, x, y, width, height);
    control->setText(caption);
    return control;
}

// The texts of a row of six labels or boxes, in stat order.
template <typename Control>
std::array<QString, 6> textsOf(const std::array<Control*, 6>& row) {
    std::array<QString, 6> texts;
    for (std::size_t k = 0; k < 6; ++k)
        texts[k] = row[k]->text();
    return texts;
}

// A fixed caption label (no handlers). Centred unless given another alignment.
Label* placeLabel(QWidget* parent, const QString& caption, int x, int y, int width, int height,
                  Qt::Alignment alignment = Qt::AlignCenter, bool border = true);

Frame* placeFrame(QWidget* parent, const QString& objectName, const QString& caption, int x, int y,
                  int width, int height);

}  // namespace ts
