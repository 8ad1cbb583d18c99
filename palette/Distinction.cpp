/*
 * Compares two sets of colours as each kind of vision sees them and finds the kind that brings
 * them closest. Colours are simulated in linear light and go straight on to OKLab, without being
 * encoded in between.
 */
#include "palette/Distinction.h"

#include "palette/OkLab.h"
#include "palette/VisionSimulation.h"

#include <algorithm>

namespace tintwright {

double Distinction::distance(Vision vision, const std::vector<ui::Color>& first, const std::vector<ui::Color>& second)
{
    auto seen = [vision](const ui::Color& color) {
        return OkLab::fromLinear(VisionSimulation::simulate(vision, LinearRgb::fromColor(color)));
    };
    // Starts above the distance from black to white, which is about 1.
    double smallest = 2;
    std::size_t count = std::max(first.size(), second.size());
    // A single colour stands against every end of the other.
    for (std::size_t i = 0; i < count; ++i) {
        // The index stops at the last colour, so one colour against two is compared with both.
        // Each list needs at least one colour.
        const auto& x = first[std::min(i, first.size() - 1)];
        const auto& y = second[std::min(i, second.size() - 1)];
        smallest = std::min(smallest, seen(x).distance(seen(y)));
    }
    return smallest;
}

Distinction::Closest Distinction::closest(const std::vector<ui::Color>& first, const std::vector<ui::Color>& second)
{
    Closest closest { Vision::Normal, 2 };
    for (Vision vision : Visions::all) {
        double d = distance(vision, first, second);
        // On a tie the earlier kind in Visions::all stays.
        if (d < closest.distance)
            closest = { vision, d };
    }
    return closest;
}

}
