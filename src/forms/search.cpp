#include "forms/search.h"

#include "forms/forms.h"
#include "data/entrysearch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStyle>

#include <algorithm>

namespace ts {

namespace {

bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The entries of a list that match the typed text, in list order.
class MatchingEntries : public QSortFilterProxyModel {
public:
    MatchingEntries(std::vector<EntryKeys> keys, QObject* parent)
        : QSortFilterProxyModel(parent), m_keys(std::move(keys)) {}

    void setQuery(const QString& typed) {
        m_query = EntryQuery(typed);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        return row >= 0 && std::size_t(row) < m_keys.size() && m_query.matches(m_keys[std::size_t(row)]);
    }

private:
    std::vector<EntryKeys> m_keys;
    EntryQuery m_query{QString()};
};

// Watches the list (and the popup of its matches) for the keys and the focus
// change that the search gives a meaning of their own.
class DropDownSearch : public QObject {
public:
    DropDownSearch(DropDown* list, std::vector<EntryKeys> keys)
        : QObject(list), m_list(list), m_matches(new MatchingEntries(std::move(keys), this)) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        m_matches->setSourceModel(list->model());

        m_completer = new QCompleter(m_matches, this);
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        m_completer->setCaseSensitivity(Qt::CaseInsensitive);
        m_completer->setMaxVisibleItems(list->maxVisibleItems());
        list->setCompleter(m_completer);  // in place of the list's own, which completes the text in place

        // Runs before the line edit asks the completer for the popup.
        connect(list->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
            fitPopupWidths();
            m_matches->setQuery(typed);
        });
        // Measuring every entry is a good part of making a window: done
        // when a popup first opens, and again only when the entries changed.
        connect(list, &DropDown::popupAboutToShow, this, &DropDownSearch::fitPopupWidths);
        // Any choice (also of the entry already chosen) ends the search.
        connect(list, &DropDown::clickEvent, this, &DropDownSearch::showChosen);
        list->installEventFilter(this);
        m_completer->popup()->installEventFilter(this);  // after the completer's own: runs first
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == m_completer->popup())
                return popupKey(key);
            return listKey(key);
        }
        if (watched == m_list && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                showChosen();
        }
        return false;
    }

private:
    bool typing() const { return m_list->lineEdit()->text() != m_list->selectedText(); }

    void showChosen() {
        m_completer->popup()->hide();
        m_list->lineEdit()->setText(m_list->selectedText());
        m_list->lineEdit()->setCursorPosition(0);  // read from its start however narrow the list
        m_matches->setQuery(QString());
    }

    // The offered matches and the whole list show their entries in full,
    // also where the list is narrower than its entries.
    void fitPopupWidths() {
        if (m_fittedCount == m_list->count())
            return;
        m_fittedCount = m_list->count();
        QAbstractItemView* popup = m_completer->popup();
        const QFontMetrics metrics = popup->fontMetrics();
        int widest = 0;
        for (int i = 0; i < m_list->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(m_list->itemText(i)));
        const int width = widest + 2 * popup->frameWidth() + popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * metrics.averageCharWidth();
        popup->setMinimumWidth(width);
        m_list->view()->setMinimumWidth(width);
    }

    // With the popup of matches hidden.
    bool listKey(QKeyEvent* event) {
        if (!typing())
            return false;  // Enter and Escape mean to the window what they always do
        if (isEnter(event)) {
            search();
            return true;
        }
        if (event->key() == Qt::Key_Escape) {
            showChosen();
            return true;
        }
        return false;
    }

    // With the popup shown: an entry the player moved to is chosen by the
    // completer; without one, Enter searches the typed text.
    bool popupKey(QKeyEvent* event) {
        if (!isEnter(event) || m_completer->popup()->currentIndex().isValid())
            return false;
        m_completer->popup()->hide();
        search();
        return true;
    }

    void search() {
        m_matches->setQuery(m_list->lineEdit()->text());
        if (m_matches->rowCount() == 1) {
            const int row = m_matches->mapToSource(m_matches->index(0, 0)).row();
            m_matches->setQuery(QString());
            m_list->choose(row);
            return;
        }
        if (m_matches->rowCount() > 1)
            m_completer->complete();
    }

    DropDown* m_list;
    MatchingEntries* m_matches;
    QCompleter* m_completer = nullptr;
    int m_fittedCount = -1;  // the entries the popups' widths were fitted to
};

}  // namespace

void makeSearchBox(TextBox* box, QAbstractButton* search, ListBox* results) {
    box->setEnterAction([search, results] {
        search->click();
        if (results->entryCount() == 1)
            results->setSelectedIndex(0);
    });
}

void makeSearchable(DropDown* list, std::vector<EntryKeys> keys) {
    new DropDownSearch(list, std::move(keys));
}

}  // namespace ts
