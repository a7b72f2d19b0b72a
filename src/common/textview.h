#pragma once
// A Qt text seen as the standard library's, to look it up in standard
// containers (whose hash of the characters costs less than QHash's).

#include <QStringView>

#include <string_view>

namespace ts {

inline std::u16string_view standardView(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}

}  // namespace ts
