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
using testsupport::TemporaryFolder;

// The word that holds the pixel of an ARGB32 or RGB24 image surface (the graphics tests reach through
// the Cairo boundary that the rest of the program draws behind).
inline uint32_t* pixelWord(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    unsigned char* row = cairo_image_surface_get_data(surface) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<uint32_t*>(row) + x;
}

// The pixel at device pixel (x, y); an RGB24 surface's pixels are opaque.
inline Pixel pixelAt(cairo_surface_t* surface, int x, int y)
{
    uint32_t word = *pixelWord(surface, x, y);
    int alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? 255 : int(word >> 24);
    return Pixel { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff), alpha };
}

// The pixel under a point of user space for a surface drawn at the given scale: the device pixel whose
// area covers the point.
inline Pixel pixelAtPoint(cairo_surface_t* surface, double scale, double x, double y)
{
    return pixelAt(surface, static_cast<int>(x * scale), static_cast<int>(y * scale));
}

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
