#pragma once

#include "platform/graphics/Color.h"

namespace tintwright {

// A colour's sRGB components in linear light, where light adds up: mixing, simulating how a kind of
// vision sees it and the OKLab matrices all work on these. Components may lie outside 0..1 (a colour
// outside the sRGB gamut).
struct LinearRgb {
    double red { 0 };
    double green { 0 };
    double blue { 0 };

    // The colour's gamma-encoded sRGB components decoded (alpha is not looked at).
    static LinearRgb fromColor(const ui::Color& color);
    // Encoded back to sRGB with this alpha, each component clipped to 0..1 first.
    ui::Color toColor(double alpha = 1) const;
    // Whether every component lies within 0..1, give or take `tolerance`.
    bool inGamut(double tolerance = 1e-9) const;

    static double decode(double component);
    static double encode(double component);
};

}
