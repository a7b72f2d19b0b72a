#pragma once
// Finding an entry of a list by what the player types: part of one of its
// names (Chinese, Japanese in kana, English; letters without regard to case)
// or its number ("445", "No.445"). The creature search of the damage window
// asks the database the same question (sql::creatureSearch) with the parts of
// an EntryQuery; lists held in memory ask EntryQuery::matches.

#include <QString>
#include <QStringList>

#include <optional>

namespace ts {

// The number a search compares with an entry's number: the leading number of
// the text, after an optional "No." (any case), rounded half to even; -1 when
// it is 99999 or more, or below the 32-bit range. A text without a number
// gives 0.
qint64 creatureSearchNumber(const QString& text);

// What an entry is found by.
struct EntryKeys {
    std::optional<qint64> number;  // none: found by its names only
    // As the game tables store them: Japanese katakana escaped (Jencode).
    QStringList names;
};

class EntryQuery {
public:
    explicit EntryQuery(const QString& typed);

    bool isEmpty() const { return m_text.isEmpty(); }
    const QString& text() const { return m_text; }
    // The text with its katakana escaped, for names stored escaped.
    const QString& escapedText() const { return m_escaped; }
    qint64 number() const { return m_number; }

    // A name containing the text or its escaped form, or the entry's number.
    // An empty query matches every entry.
    bool matches(const EntryKeys& keys) const;

private:
    QString m_text;
    QString m_escaped;
    qint64 m_number;
};

}  // namespace ts
