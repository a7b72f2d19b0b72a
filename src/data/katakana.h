#pragma once
// Escaping of the 26 voiced and semi-voiced katakana, as the Japanese name
// columns of the creature and move tables store them: each becomes "Jn", a
// marker of *, # and @, and ";".

#include <QString>
#include <QVariant>

namespace ts {

// Katakana to escape sequences. A Null or unset value gives the empty text.
QString Jencode(const QVariant& iStr);
QString Jencode(const QString& iStr);
// Escape sequences back to katakana.
QString Juncode(const QVariant& iStr);
QString Juncode(const QString& iStr);

}  // namespace ts
