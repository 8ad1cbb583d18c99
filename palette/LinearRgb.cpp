/*
 * Converts between encoded sRGB and linear light. decode and encode undo each other and accept
 * values outside 0..1, while toColor clips, so inGamut has to be asked before converting if the
 * difference matters.
 */
#include "palette/LinearRgb.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

// The sRGB transfer function, the piecewise curve of IEC 61966-2-1.
double LinearRgb::decode(double component)
{
    double magnitude = std::abs(component);
    double decoded = magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    // The curve is applied to the size and the sign put back, since pow of a negative base would
    // give NaN: -0.5 decodes to about -0.214.
    return std::copysign(decoded, component);
}

double LinearRgb::encode(double component)
{
    double magnitude = std::abs(component);
    double encoded = magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(encoded, component);
}

LinearRgb LinearRgb::fromColor(const ui::Color& color)
{
    return { decode(color.red()), decode(color.green()), decode(color.blue()) };
}

ui::Color LinearRgb::toColor(double alpha) const
{
    auto shown = [](double component) { return encode(std::clamp(component, 0.0, 1.0)); };
    return ui::Color(shown(red), shown(green), shown(blue), alpha);
}

bool LinearRgb::inGamut(double tolerance) const
{
    // The tolerance keeps rounding in the matrices from pushing a colour on the edge, such as pure
    // white, out of gamut.
    auto within = [tolerance](double component) { return component >= -tolerance && component <= 1 + tolerance; };
    return within(red) && within(green) && within(blue);
}

}
