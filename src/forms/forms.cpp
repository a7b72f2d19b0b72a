#include "forms/forms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QValidator>
#include <QVarLengthArray>

#include <optional>
#include <utility>

namespace ts {

QRect twipRect(int x, int y, int width, int height) {
    return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}

bool ownEnabled(const QWidget* widget) {
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

namespace {

// Refuses an edit that would make the text longer than the limit and longer
// than it was: typing stops at the limit, deleting always works, and a longer
// text written by the program stays as it is.
class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(const TextBox* box, int limit) : QValidator(const_cast<TextBox*>(box)), m_box(box), m_limit(limit) {}
    State validate(QString& input, int&) const override {
        // text() already shows the edit; committedText() is the text before it.
        if (!m_box->isProgramWriting() && input.size() > m_limit &&
            input.size() > m_box->committedText().size())
            return Invalid;
        return Acceptable;
    }

private:
    const TextBox* m_box;
    int m_limit;
};

// Focus moving to another window or into a popup (a menu, a drop-down's list)
// is not focus lost or gained within the window.
bool isWindowFocusChange(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    const QPalette& current = widget->palette();
    QPalette palette = current;
    palette.setColor(role, color);
    // Boxes are recoloured on every change of what they show, mostly to the
    // colour they have; resolving an equal palette against the parent's costs
    // more than the change it makes: none.
    if (widget->testAttribute(Qt::WA_SetPalette) && palette == current &&
        palette.resolveMask() == current.resolveMask())
        return;
    widget->setPalette(palette);
}

}  // namespace

// --- TextBox -----------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    m_backColor = palette().color(QPalette::Base);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == m_lastText)
            return;
        m_lastText = text;
        emit changed();
    });
}

void TextBox::setMaxTypedLength(int length) {
    m_maxLength = length;
    delete validator();
    setValidator(length > 0 ? new TypedLengthValidator(this, length) : nullptr);
}

void TextBox::setText(const QString& text) {
    m_programWriting = true;
    QLineEdit::setText(text);
    m_programWriting = false;
}

void TextBox::setBackColor(const QColor& color) {
    m_backColor = color;
    setPaletteColor(this, QPalette::Base, color);
}

void TextBox::selectForEntry() {
    const int length = m_maxLength > 0 ? m_maxLength : int(text().size());
    setSelection(0, qMin(length, int(text().size())));
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!isWindowFocusChange(event))
        emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!isWindowFocusChange(event))
        emit lostFocus();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (m_enterAction && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        m_enterAction();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- MemoBox -----------------------------------------------------------------

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_revision = document()->revision();
}

void MemoBox::setText(const QString& text) {
    setStale(false);
    if (text == m_text)
        return;
    const QString old = std::exchange(m_text, text);
    const bool plain = hasPlainLinesOnly(text);
    if (!(plain && m_plainLines && replaceChangedLines(old, text))) {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        setPlainText(shown);
    }
    m_plainLines = plain;
    m_revision = document()->revision();
}

// Lines ended by CRLF and nothing the document would turn into a break or a
// frame of its own: each line is then one block.
bool MemoBox::hasPlainLinesOnly(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            if (i + 1 == text.size() || text[i + 1] != u'\n')
                return false;
            ++i;
        } else if ((c < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator || c == 0xfdd0 || c == 0xfdd1) {
            return false;
        }
    }
    return true;
}

// The line of a text with plain lines that starts at `at`, without its CRLF;
// `at` moves on to the next line, past the end after the last one.
QStringView MemoBox::nextLine(QStringView text, qsizetype& at) {
    const qsizetype end = text.indexOf(u'\n', at);
    const QStringView line = end < 0 ? text.sliced(at) : text.sliced(at, end - 1 - at);
    at = end < 0 ? text.size() + 1 : end + 1;
    return line;
}

// A new report mostly keeps its lines and changes some numbers: rewriting
// only the lines that differ lays out only those, a fraction of the cost of
// setting the whole text. The outcome is what setPlainText leaves: the same
// text, no undo history, the cursor and the view at the start. The document
// holds the old text line by line unless it was written since, through the
// base class (its revision tells).
bool MemoBox::replaceChangedLines(const QString& old, const QString& text) {
    QTextDocument* doc = document();
    if (doc->revision() != m_revision)
        return false;
    // The blocks to rewrite, found before any edit: a text with another
    // number of lines is set whole.
    QVarLengthArray<std::pair<QTextBlock, QStringView>, 16> changed;
    qsizetype at = 0;
    qsizetype oldAt = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (at > text.size() || oldAt > old.size())
            return false;
        const QStringView line = nextLine(text, at);
        if (line != nextLine(old, oldAt))
            changed.append({block, line});
    }
    if (at <= text.size() || oldAt <= old.size())
        return false;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    QTextCharFormat format;  // plain text has one format throughout
    bool formatRead = false;
    cursor.beginEditBlock();
    for (const auto& [block, line] : changed) {
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        if (!formatRead) {
            format = cursor.charFormat();
            format.clearProperty(QTextFormat::ObjectType);
            formatRead = true;
        }
        cursor.insertText(line.toString(), format);
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    // Setting the cursor costs a relayout of where it stands: only when the
    // edits or the user moved it.
    const QTextCursor current = textCursor();
    if (current.position() != 0 || current.hasSelection())
        setTextCursor(QTextCursor(doc));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    return true;
}

void MemoBox::setStale(bool stale) {
    if (stale == m_stale)
        return;
    m_stale = stale;
    if (!stale) {
        setPaletteColor(this, QPalette::Text, m_currentTextColor);
        return;
    }
    // Halfway between the text and its background, in light and dark themes.
    const QColor text = m_currentTextColor = palette().color(QPalette::Text);
    const QColor base = palette().color(QPalette::Base);
    setPaletteColor(this, QPalette::Text,
                    QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                           (text.blue() + base.blue()) / 2));
}

void MemoBox::setBackColor(const QColor& color) {
    setPaletteColor(this, QPalette::Base, color);
}

// --- Label -------------------------------------------------------------------

Label::Label(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

void Label::setBorder(bool on) {
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
}

void Label::setBackColor(const QColor& color) {
    m_backColor = color;
    setAutoFillBackground(true);
    setPaletteColor(this, QPalette::Window, color);
}

void Label::clearBackColor() {
    m_backColor = QColor();
    setAutoFillBackground(false);
    setPalette(QPalette());
}

// --- DropDown ----------------------------------------------------------------

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(20);
    // Every choice of the user, also of the entry already shown. Changes made
    // by the program go through setSelectedIndex.
    connect(this, &QComboBox::activated, this, [this](int) { emit clickEvent(); });
}

void DropDown::addEntry(const QString& text) {
    const int index = currentIndex();
    const QSignalBlocker blocker(this);
    addItem(text);
    setCurrentIndex(index);  // QComboBox would select the first entry added
}

void DropDown::addEntries(const QStringList& texts) {
    const int index = currentIndex();
    const QSignalBlocker blocker(this);
    addItems(texts);
    setCurrentIndex(index);
}

void DropDown::clearEntries() {
    const QSignalBlocker blocker(this);
    clear();
}

void DropDown::setSelectedIndex(int index) {
    if (index < -1 || index >= count() || index == currentIndex())
        return;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    emit clickEvent();
}

void DropDown::choose(int index) {
    if (index < 0 || index >= count())
        return;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    emit clickEvent();
}

void DropDown::showPopup() {
    emit popupAboutToShow();
    QComboBox::showPopup();
}

QString DropDown::selectedText() const {
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

// --- ListBox -----------------------------------------------------------------

// The size of each entry, measured once per text, font and style for every
// list. Laying a list out measures every entry, and shaping the texts is most
// of a refill; lists mostly show texts already measured (both sides' creatures,
// a scope or a filter again, a creature's moves, a window opened again).
// Entries are plain one-line texts, so nothing else changes their size.
class EntrySizes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QHash<QString, QSize>& sizes = sizesFor(option);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (const auto known = sizes.constFind(text); known != sizes.cend())
            return *known;
        if (sizes.size() >= kMostTexts)
            sizes.clear();
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        sizes.insert(text, size);
        return size;
    }

    // A style replaced may leave a new one where the old one was; and the
    // font kept must go before the application takes its fonts down.
    static void forgetAll() { measured().reset(); }

private:
    static constexpr qsizetype kMostTexts = 4096;  // more than any list of the game's data

    // Every list of the program shows the program's font and style: one kind
    // is kept, and another one asking starts it again.
    struct Measured {
        QFont font;
        const QStyle* style;
        QHash<QString, QSize> sizes;
    };
    static std::optional<Measured>& measured() {
        static std::optional<Measured> kept;
        return kept;
    }
    static QHash<QString, QSize>& sizesFor(const QStyleOptionViewItem& option) {
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        std::optional<Measured>& kept = measured();
        if (!kept || kept->style != style || kept->font != option.font) {
            kept.emplace(Measured{option.font, style, {}});
            qRemovePostRoutine(forgetAll);
            qAddPostRoutine(forgetAll);
        }
        return kept->sizes;
    }
};

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new EntrySizes(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { syncSelection(); });
}

void ListBox::addEntry(const QString& text) {
    addItem(text);
}

void ListBox::addEntries(const QStringList& texts) {
    addItems(texts);
}

void ListBox::clearEntries() {
    {
        const QSignalBlocker blocker(selectionModel());
        clear();
    }
    m_index = -1;
}

QString ListBox::entryText(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::setSelectedIndex(int index) {
    if (index < -1 || index >= count())
        return;
    if (index < 0) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(index));
    }
    syncSelection();
}

QString ListBox::selectedText() const {
    return entryText(m_index);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    // The user can move the selection but never take it away (no deselecting
    // by Ctrl+click or a click on the empty area).
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void ListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange)
        EntrySizes::forgetAll();
    QListWidget::changeEvent(event);
}

void ListBox::syncSelection() {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    const int index = selected.isEmpty() ? -1 : selected.first().row();
    if (index == m_index)
        return;
    m_index = index;
    emit clickEvent();
}

// --- CheckBox, OptionButton ---------------------------------------------------

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::toggled, this, [this] { emit clickEvent(); });
}

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit clickEvent();
    });
}

void OptionButton::setSelected(bool selected) {
    if (selected || !isChecked()) {
        setChecked(selected);
        return;
    }
    // An exclusive group refuses to lose its selected option; the forms allow it.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

void OptionButton::setGraphicalStyle() {
    setStyleSheet(QStringLiteral(
        "QRadioButton { border: 1px solid palette(dark); border-radius: 2px; padding: 0 4px;"
        " background: palette(button); }"
        "QRadioButton:checked { background: palette(mid); border-style: inset; }"
        "QRadioButton::indicator { width: 0; height: 0; }"));
}

// --- Placing -----------------------------------------------------------------

Label* placeLabel(QWidget* parent, const QString& caption, int x, int y, int width, int height,
                  Qt::Alignment alignment, bool border) {
    auto* label = new Label(parent);
    label->setText(caption);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setBorder(border);
    label->setGeometry(twipRect(x, y, width, height));
    // A caption that does not fit runs on in the next line where there is room for one.
    label->setWordWrap(label->height() >= 2 * label->fontMetrics().height());
    return label;
}

Frame* placeFrame(QWidget* parent, const QString& objectName, const QString& caption, int x, int y,
                  int width, int height) {
    auto* frame = place<Frame>(parent, objectName, x, y, width, height);
    frame->setTitle(caption);
    return frame;
}

}  // namespace ts
