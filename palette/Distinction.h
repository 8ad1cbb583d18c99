#pragma once

#include "palette/Vision.h"
#include "platform/graphics/Color.h"

#include <vector>

namespace tintwright {

// How far apart two things of the theme look that must not be taken for one another (a sent SMS
// balloon and a sent iMessage balloon): the OKLab distance between their colours as each kind of vision
// sees them. Each is one colour or the ends of a gradient (opaque, as they show); ends are compared in
// turn, top with top and bottom with bottom, and the smaller distance counts.
class Distinction {
public:
    // Below this distance the two are too alike.
    static constexpr double minimumDistance = 0.10;

    struct Closest {
        Vision vision { Vision::Normal };
        double distance { 0 };
    };

    static double distance(Vision vision, const std::vector<ui::Color>& first, const std::vector<ui::Color>& second);
    // The kind of vision under which the two look closest, and how close.
    static Closest closest(const std::vector<ui::Color>& first, const std::vector<ui::Color>& second);
    static bool passes(const std::vector<ui::Color>& first, const std::vector<ui::Color>& second)
    {
        return closest(first, second).distance >= minimumDistance;
    }
};

}
