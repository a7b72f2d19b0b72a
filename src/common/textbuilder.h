#pragma once
// A short text made from many pieces (a report, a table cell) in a buffer of
// its own and turned into a QString once. A piece is copied in place, inline
// for a literal, with none of the checks a QString makes on each append. A
// piece is never a view of the builder's own text (a growth would free it).

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ts {

class TextBuilder {
public:
    TextBuilder() = default;
    TextBuilder(const TextBuilder&) = delete;
    TextBuilder& operator=(const TextBuilder&) = delete;

    // A character array is taken for a literal: all but its closing zero.
    template <qsizetype N>
    TextBuilder& operator+=(const char16_t (&literal)[N]) {
        append(literal, N - 1);
        return *this;
    }
    TextBuilder& operator+=(QStringView text) {
        append(text.utf16(), text.size());
        return *this;
    }
    TextBuilder& operator+=(char16_t c) {
        append(&c, 1);
        return *this;
    }
    QStringView view() const { return {m_data, m_size}; }
    QString toString() const { return view().toString(); }

private:
    void append(const char16_t* chars, qsizetype count) {
        if (count > m_capacity - m_size)
            grow(count);
        std::memcpy(m_data + m_size, chars, std::size_t(count) * sizeof(char16_t));
        m_size += count;
    }
    void grow(qsizetype count) {
        m_capacity = std::max(2 * m_capacity, m_size + count);
        auto larger = std::make_unique_for_overwrite<char16_t[]>(std::size_t(m_capacity));
        std::memcpy(larger.get(), m_data, std::size_t(m_size) * sizeof(char16_t));
        m_heap = std::move(larger);
        m_data = m_heap.get();
    }

    char16_t m_inline[256];
    std::unique_ptr<char16_t[]> m_heap;  // once the text outgrows m_inline
    char16_t* m_data = m_inline;
    qsizetype m_size = 0;
    qsizetype m_capacity = 256;
};

}  // namespace ts
