/*
 * Converts between HSV and RGB by cutting the hue circle into six sectors, in each of which one
 * channel is at the maximum, one at the minimum and one on a ramp between. toColor scales the
 * value-1 result; fromColor clamps its input and overwrites just the previous coordinates that the
 * colour determines.
 */
#include "platform/colorwheel/HsvColor.h"

#include <algorithm>
#include <cmath>

namespace ui {

void hueSaturationToRgb(double h, double s, double& red, double& green, double& blue)
{
    double sector = (h - std::floor(h)) * 6;
    // A tiny negative h can round to a sector of exactly 6, which the remainder wraps to 0.
    int index = static_cast<int>(sector) % 6;
    double f = sector - std::floor(sector);
    double p = 1 - s;
    double q = 1 - s * f;
    double t = 1 - s * (1 - f);
    switch (index) {
    case 0: red = 1; green = t; blue = p; break;
    case 1: red = q; green = 1; blue = p; break;
    case 2: red = p; green = 1; blue = t; break;
    case 3: red = p; green = q; blue = 1; break;
    case 4: red = t; green = p; blue = 1; break;
    default: red = 1; green = p; blue = q; break;
    }
}

Color HsvColor::toColor() const
{
    double r, g, b;
    hueSaturationToRgb(hue, saturation, r, g, b);
    return Color(r * value, g * value, b * value, alpha);
}

HsvColor HsvColor::fromColor(const Color& color, const HsvColor& previous)
{
    double r = std::clamp(color.red(), 0.0, 1.0);
    double g = std::clamp(color.green(), 0.0, 1.0);
    double b = std::clamp(color.blue(), 0.0, 1.0);
    double max = std::max({ r, g, b });
    double min = std::min({ r, g, b });
    double delta = max - min;

    HsvColor hsv = previous;
    hsv.value = max;
    hsv.alpha = std::clamp(color.alpha(), 0.0, 1.0);
    if (max <= 0)
        return hsv;
    hsv.saturation = delta / max;
    if (delta <= 0)
        return hsv;
    double h;
    if (max == r)
        h = (g - b) / delta;
    else if (max == g)
        h = 2 + (b - r) / delta;
    else
        h = 4 + (r - g) / delta;
    // Hues on the magenta side of red are negative here: RGB (1, 0, 0.5) gives -0.5 / 6, stored as
    // about 0.917.
    h /= 6;
    hsv.hue = h < 0 ? h + 1 : h;
    return hsv;
}

}
