#pragma once

#include <compare>

namespace ui {

// A row's position in a table: its section and its row within the section. Ordered section first.
struct IndexPath {
    int section { 0 };
    int row { 0 };

    bool operator==(const IndexPath&) const = default;
    auto operator<=>(const IndexPath&) const = default;
};

}
