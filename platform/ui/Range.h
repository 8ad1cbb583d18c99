#pragma once

#include <cstddef>

namespace ui {

// A run of characters in a text: where it starts and how many characters it spans. Characters are
// Unicode code points; an empty range is an insertion point.
struct Range {
    size_t location { 0 };
    size_t length { 0 };

    size_t end() const { return location + length; }
    bool operator==(const Range&) const = default;
};

}
