#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>

namespace testsupport {

// One pixel as Cairo stores it: 8-bit channels, premultiplied by alpha (so for an opaque picture, the
// colour itself).
struct Pixel {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
    int alpha { 0 };
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.red << ", " << p.green << ", " << p.blue << ", " << p.alpha << ")";
}

// Whether each colour channel is within the tolerance of the colour (alpha is not compared).
inline bool near(const Pixel& pixel, int red, int green, int blue, int tolerance = 3)
{
    return std::abs(pixel.red - red) <= tolerance && std::abs(pixel.green - green) <= tolerance
        && std::abs(pixel.blue - blue) <= tolerance;
}

// Whether all four channels are within the tolerance.
inline bool near(const Pixel& a, const Pixel& b, int tolerance)
{
    return near(a, b.red, b.green, b.blue, tolerance) && std::abs(a.alpha - b.alpha) <= tolerance;
}

// The pixel a 0xAARRGGBB word holds.
inline Pixel pixelOf(uint32_t word)
{
    return Pixel { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff), int(word >> 24) };
}

// A picture whose rows of 0xAARRGGBB words can be read: ui::Bitmap, ui::Image, ui::FrameSurface.
template<typename Picture>
concept PixelRows = requires(const Picture& picture) {
    { picture.row(0) } -> std::convertible_to<const uint32_t*>;
};

template<PixelRows Picture>
Pixel pixelAt(const Picture& picture, int x, int y)
{
    return pixelOf(picture.row(y)[x]);
}

// The pixel under a point of user space for a picture drawn at the given scale: the pixel whose area
// covers the point.
template<PixelRows Picture>
Pixel pixelAtPoint(const Picture& picture, double scale, double x, double y)
{
    return pixelAt(picture, static_cast<int>(x * scale), static_cast<int>(y * scale));
}

}
