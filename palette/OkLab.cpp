/*
 * Converts between linear sRGB, OKLab and its polar form OKLCH, and measures distance in OKLab.
 * Nothing is clipped on the way, so an OKLCH colour may turn into linear components outside 0..1,
 * which is how GamutMapping recognises one that sRGB cannot show.
 */
#include "palette/OkLab.h"

#include <cmath>
#include <numbers>

namespace tintwright {

// The matrices of OKLab's definition: linear sRGB to the cone-like LMS, cube root, then LMS to Lab;
// and their inverses.
OkLab OkLab::fromLinear(const LinearRgb& c)
{
    // cbrt takes negative values, which out-of-gamut colours can produce. Each row's weights add
    // up to 1, so white gives l = m = s = 1 and hence lightness 1 with a and b practically 0.
    double l = std::cbrt(0.4122214708 * c.red + 0.5363325363 * c.green + 0.0514459929 * c.blue);
    double m = std::cbrt(0.2119034982 * c.red + 0.6806995451 * c.green + 0.1073969566 * c.blue);
    double s = std::cbrt(0.0883024619 * c.red + 0.2817188376 * c.green + 0.6299787005 * c.blue);
    return { 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
        1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
        0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s };
}

LinearRgb OkLab::toLinear() const
{
    double l = lightness + 0.3963377774 * a + 0.2158037573 * b;
    double m = lightness - 0.1055613458 * a - 0.0638541728 * b;
    double s = lightness - 0.0894841775 * a - 1.2914855480 * b;
    l = l * l * l;
    m = m * m * m;
    s = s * s * s;
    return { 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
        -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
        -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s };
}

double OkLab::distance(const OkLab& other) const
{
    return std::hypot(lightness - other.lightness, a - other.a, b - other.b);
}

OkLch OkLch::fromOkLab(const OkLab& color)
{
    double chroma = std::hypot(color.a, color.b);
    double hue = std::atan2(color.b, color.a) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees; a = 0, b = -0.1 gives -90, which becomes 270.
    if (hue < 0)
        hue += 360;
    // A pure grey has no hue, so it gets 0.
    return { color.lightness, chroma, chroma == 0 ? 0 : hue };
}

OkLab OkLch::toOkLab() const
{
    double radians = hue * std::numbers::pi / 180;
    return { lightness, chroma * std::cos(radians), chroma * std::sin(radians) };
}

}
