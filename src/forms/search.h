#pragma once
// Searching from the keyboard, the same way in every window.
//
// - A search box: Enter runs its search as the search button does; when the
//   search leaves exactly one entry in its list, that entry is selected as a
//   click would select it (the pick's handlers run).
// - A searchable drop-down list: the player types into the list itself, and
//   the entries that match (EntryQuery) show below it as they type. Choosing
//   one of them, or Enter when the typing leaves exactly one, chooses that
//   entry as a choice from the whole list does (its click runs). Leaving the
//   list, or Escape, shows the chosen entry again; the list's entries and its
//   selection are never changed by typing.

#include <QObject>

#include <vector>

class QAbstractButton;

namespace ts {

class DropDown;
class ListBox;
class TextBox;
struct EntryKeys;

void makeSearchBox(TextBox* box, QAbstractButton* search, ListBox* results);

// keys[i] is what entry i is found by; an entry without keys is never found.
void makeSearchable(DropDown* list, std::vector<EntryKeys> keys);

}  // namespace ts
