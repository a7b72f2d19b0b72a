/*
 * Turns typed text into three search keys (the plain text, its escaped form and a number) and
 * tests entries held in memory against them; one hit is enough.
 */
#include "data/entrysearch.h"

#include "common/numbers.h"
#include "data/katakana.h"

#include <cstdint>
#include <limits>

namespace ts {

qint64 creatureSearchNumber(const QString& text) {
    // The list entries show their numbers as "No.445": a copied one is a number too.
    const QString prefix = QStringLiteral("No.");
    const QString number = text.startsWith(prefix, Qt::CaseInsensitive) ? text.mid(prefix.size()) : text;
    const double value = textValue(number);
    // Negated so that a NaN also gives -1; the lower bound keeps the value within what toInt32 can
    // hold. "No.445" loses its prefix and passes as 445.
    if (!(value < 99999) || value < double(std::numeric_limits<std::int32_t>::min()))
        return -1;
    return toInt32(value);
}

EntryQuery::EntryQuery(const QString& typed)
    : m_text(typed), m_escaped(Jencode(typed)), m_number(creatureSearchNumber(typed)) {}

bool EntryQuery::matches(const EntryKeys& keys) const {
    if (isEmpty())
        return true;
    if (keys.number && *keys.number == m_number)
        return true;
    for (const QString& name : keys.names)
        if (name.contains(m_text, Qt::CaseInsensitive) || name.contains(m_escaped, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace ts
