#pragma once

#include "palette/OkLab.h"
#include "platform/graphics/Color.h"

namespace tintwright {

// Brings an OKLCH colour into sRGB the way CSS Color 4 maps a colour into a gamut: lightness and hue
// are kept and chroma is reduced until the colour, clipped, lies within a just noticeable difference
// (ΔE_OK 0.02) of the reduced one. Lightness at or past 1 gives white, at or below 0 black.
class GamutMapping {
public:
    static constexpr double justNoticeable = 0.02;

    static ui::Color toSrgb(const OkLch& color, double alpha = 1);
};

}
