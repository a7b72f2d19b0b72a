#pragma once
// Gathering values again into a struct that holds the last ones gathered: a
// value that is still equal is left as it stands. A text or a record that
// did not change then costs a comparison, not two atomic updates of a
// reference count per string.

namespace ts {

template <typename T>
void assignChanged(T& to, const T& from) {
    if (!(to == from))
        to = from;
}

}  // namespace ts
