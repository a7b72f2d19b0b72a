/*
 * Quotes strings for GoogleTest, which finds PrintTo through the argument's namespace, here the
 * global one.
 */
#pragma once
// Readable Qt texts in test failure messages.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{';
    // Entries a and b print as {"a", "b"}, an empty list as {}.
    for (qsizetype i = 0; i < texts.size(); ++i)
        *os << (i ? ", \"" : "\"") << texts[i].toStdString() << '"';
    *os << '}';
}
