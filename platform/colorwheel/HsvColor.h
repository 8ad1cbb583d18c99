#pragma once

#include "platform/graphics/Color.h"

namespace ui {

// A colour as hue, saturation and value (brightness), each from 0 to 1, plus alpha: the coordinates
// of the colour wheel (hue around, saturation outwards, value from the brightness slider).
struct HsvColor {
    double hue { 0 };
    double saturation { 0 };
    double value { 1 };
    double alpha { 1 };

    // The RGBA colour at these coordinates.
    Color toColor() const;
    // The coordinates of an RGBA colour. Hue has no meaning for greys, nor hue and saturation for black:
    // those keep the coordinates of `previous`, so the selection does not jump when brightness returns.
    static HsvColor fromColor(const Color& color, const HsvColor& previous);
};

// Red, green and blue of hue h, saturation s at value 1 (multiply by the value for any other).
void hueSaturationToRgb(double h, double s, double& red, double& green, double& blue);

}
