#pragma once

#include "platform/core/Handle.h"
#include "platform/graphics/Geometry.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace ui {

class Window;

// A rectangle of pixels.
struct PixelRect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    bool operator==(const PixelRect&) const = default;
};

// A window's picture kept from frame to frame in an ARGB32 surface of points x scale pixels: each update
// draws again only the rectangles that changed since the one before (all of it the first time), and
// nothing at all when nothing changed. What it shows is what drawing the whole window shows.
class FrameSurface {
public:
    // The surface is owned by this object; throws std::runtime_error when it cannot be made.
    FrameSurface(Size points, double scale);
    FrameSurface(const FrameSurface&) = delete;
    FrameSurface& operator=(const FrameSurface&) = delete;

    // Brings the picture up to date with the window; returns the rectangles of pixels it drew.
    std::vector<PixelRect> update(Window& window);

    cairo_surface_t* surface() const { return m_surface.get(); }
    double scale() const { return m_scale; }
    int pixelWidth() const { return cairo_image_surface_get_width(m_surface.get()); }
    int pixelHeight() const { return cairo_image_surface_get_height(m_surface.get()); }
    // Row y of the picture as the last update left it: 0xAARRGGBB words, premultiplied (as ui::Bitmap's).
    const std::uint32_t* row(int y) const;

private:
    core::Handle<cairo_surface_t, cairo_surface_destroy> m_surface;
    double m_scale;
    bool m_drawn { false };
};

}
