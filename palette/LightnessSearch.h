#pragma once

#include "palette/OkLab.h"
#include "platform/graphics/Color.h"

#include <functional>
#include <optional>
#include <vector>

namespace tintwright {

// The nearest colours along OKLCH lightness that meet a test: every colour moved by the same lightness
// step (hue and chroma kept, gamut-mapped), searched in both directions, the one whose largest ΔE_OK from
// the originals is smallest winning. Steps never take a colour past black or white. Each moved colour is
// first put in the form it will be kept in (`stored`: a theme keeps 8 bits a component), so what passes
// here passes once saved.
class LightnessSearch {
public:
    struct Found {
        std::vector<ui::Color> colors;
        double distance { 0 };  // the largest ΔE_OK between an original and its moved colour
    };
    using Test = std::function<bool(const std::vector<ui::Color>&)>;
    using Store = std::function<ui::Color(const ui::Color&)>;

    static std::optional<Found> nearest(const std::vector<ui::Color>& colors, const Test& passes, const Store& stored);
};

}
