#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <vector>

namespace ui {

// Colours blending along the line from `start` to `end` (user space when drawn), constant across it;
// before the first stop and after the last the end colours hold. Stops are solid colours, offsets from
// 0 (start) to 1 (end), in order.
struct LinearGradient {
    struct Stop {
        double offset;
        Color color;
    };
    Point start;
    Point end;
    std::vector<Stop> stops;
};

}
