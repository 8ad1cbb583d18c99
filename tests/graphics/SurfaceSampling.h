#pragma once

#include "tests/support/PixelSampling.h"
#include "tests/support/TemporaryFolder.h"

#include <cairo.h>

#include <cstdint>

// Pixel access for the graphics tests: the shared sampling, plus making premultiplied pixels and
// surfaces of the tests' own.
namespace graphics_test {

using testsupport::near;
using testsupport::Pixel;
using testsupport::pixelAt;
using testsupport::pixelAtPoint;
using testsupport::pixelWord;
using testsupport::TemporaryFolder;

// The premultiplied pixel of a colour given by components from 0 to 1.
inline Pixel premultiplied(double red, double green, double blue, double alpha)
{
    auto byte = [](double v) { return static_cast<int>(v * 255 + 0.5); };
    return Pixel { byte(red * alpha), byte(green * alpha), byte(blue * alpha), byte(alpha) };
}

inline void setPixel(cairo_surface_t* surface, int x, int y, Pixel p)
{
    *pixelWord(surface, x, y) = uint32_t(p.alpha) << 24 | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | uint32_t(p.blue);
    cairo_surface_mark_dirty(surface);
}

// A transparent ARGB32 surface.
inline cairo_surface_t* createSurface(int width, int height)
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

}
