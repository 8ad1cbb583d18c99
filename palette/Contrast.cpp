/*
 * Measures the contrast of two colours by their luminance, which ignores alpha. A translucent
 * colour therefore goes through compositeOver first, and the opaque result into ratio.
 */
#include "palette/Contrast.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

double linear(double component)
{
    component = std::clamp(component, 0.0, 1.0);
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

}

double Contrast::relativeLuminance(const ui::Color& color)
{
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

double Contrast::ratio(const ui::Color& first, const ui::Color& second)
{
    double a = relativeLuminance(first);
    double b = relativeLuminance(second);
    // The order of the arguments does not matter. The 0.05 keeps the divisor above zero for black:
    // white against black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double Contrast::shownRatio(double ratio)
{
    // 4.499 becomes 449.9, then 449, and shows as 4.49.
    return std::floor(ratio * 100) / 100;
}

ui::Color Contrast::compositeOver(const ui::Color& color, const ui::Color& backdrop)
{
    double alpha = std::clamp(color.alpha(), 0.0, 1.0);
    // Mixes the encoded components, not linear light: half-opaque white over black gives 0.5.
    auto mix = [alpha](double top, double below) { return top * alpha + below * (1 - alpha); };
    return ui::Color(mix(color.red(), backdrop.red()), mix(color.green(), backdrop.green()),
        mix(color.blue(), backdrop.blue()), 1);
}

}
