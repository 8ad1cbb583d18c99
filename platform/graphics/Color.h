#pragma once

#include <memory>

namespace ui {

class Image;

// A colour: red, green, blue and alpha, each from 0 to 1, or a pattern that tiles an image.
// A value type; copying shares the pattern image.
class Color {
public:
    constexpr Color() = default;
    constexpr Color(double red, double green, double blue, double alpha)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) { }

    static Color colorWithWhite(double white, double alpha) { return Color(white, white, white, alpha); }
    static Color clearColor() { return Color(0, 0, 0, 0); }
    static Color whiteColor() { return Color(1, 1, 1, 1); }
    static Color blackColor() { return Color(0, 0, 0, 1); }

    // A fill that repeats the image as tiles from the filled view's own origin.
    static Color colorWithPatternImage(std::shared_ptr<Image> image)
    {
        Color color(0, 0, 0, 1);
        color.m_pattern = std::move(image);
        return color;
    }

    double red() const { return m_red; }
    double green() const { return m_green; }
    double blue() const { return m_blue; }
    double alpha() const { return m_alpha; }
    const std::shared_ptr<Image>& patternImage() const { return m_pattern; }
    bool isPattern() const { return m_pattern != nullptr; }

    bool operator==(const Color& other) const
    {
        return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue
            && m_alpha == other.m_alpha && m_pattern == other.m_pattern;
    }

private:
    double m_red { 0 };
    double m_green { 0 };
    double m_blue { 0 };
    double m_alpha { 0 };
    std::shared_ptr<Image> m_pattern;
};

}
