#pragma once
// A short text made from many pieces (a report, a table cell) in a buffer of
// its own and turned into a QString once. A piece is copied in place, inline
// for a literal, with none of the checks a QString makes on each append.

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace ts {

class TextBuilder {
public:
    template <qsizetype N>
    TextBuilder& operator+=(const char16_t (&literal)[N]) {
        m_text.append(literal, N - 1);
        return *this;
    }
    TextBuilder& operator+=(QStringView text) {
        m_text.append(text.utf16(), text.size());
        return *this;
    }
    TextBuilder& operator+=(char16_t c) {
        m_text.append(c);
        return *this;
    }
    QStringView view() const { return {m_text.constData(), m_text.size()}; }
    QString toString() const { return view().toString(); }

private:
    QVarLengthArray<char16_t, 512> m_text;
};

}  // namespace ts
