/*
 * Keeps a window's picture between frames and repaints just the parts that changed. An update
 * takes the window's damage, widens it to whole pixels, clears those pixels and has a Renderer
 * draw the tree into them. The pixels can then be read row by row.
 */
#include "platform/ui/FrameSurface.h"

#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui {

FrameSurface::FrameSurface(Size points, double scale)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(points.width * scale)),
        static_cast<int>(std::lround(points.height * scale))))
    , m_scale(scale)
{
    if (cairo_surface_status(m_surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make the window's picture");
}

const std::uint32_t* FrameSurface::row(int y) const
{
    // The stride counts bytes, so the offset is added before the cast to words; y must lie within
    // the surface, as nothing checks it.
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(m_surface.get()));
}

std::vector<PixelRect> FrameSurface::update(Window& window)
{
    std::vector<Rect> damage = window.takeDamage();
    if (!m_drawn)
        damage = { window.bounds() };
    m_drawn = true;

    // Whole pixels, so that the clip has no soft edge and every pixel inside it comes out as a whole
    // redraw would draw it.
    int width = cairo_image_surface_get_width(m_surface.get()), height = cairo_image_surface_get_height(m_surface.get());
    std::vector<PixelRect> pixels;
    std::vector<Rect> drawn;
    for (const Rect& rect : damage) {
        // Edges round outwards: at scale 2, a span from 10.3 to 20.1 points covers pixels 20 to
        // 41.
        int x0 = std::max(0, static_cast<int>(std::floor(rect.minX() * m_scale)));
        int y0 = std::max(0, static_cast<int>(std::floor(rect.minY() * m_scale)));
        int x1 = std::min(width, static_cast<int>(std::ceil(rect.maxX() * m_scale)));
        int y1 = std::min(height, static_cast<int>(std::ceil(rect.maxY() * m_scale)));
        if (x1 <= x0 || y1 <= y0)
            continue;
        pixels.push_back(PixelRect { x0, y0, x1 - x0, y1 - y0 });
        // The renderer gets the widened rectangles, since a view that touches only the added edge
        // is cleared there too and has to be drawn again.
        drawn.push_back(Rect(x0 / m_scale, y0 / m_scale, (x1 - x0) / m_scale, (y1 - y0) / m_scale));
    }
    if (pixels.empty())
        return pixels;

    core::Handle<cairo_t, cairo_destroy> cairo(cairo_create(m_surface.get()));
    for (const PixelRect& r : pixels)
        cairo_rectangle(cairo.get(), r.x, r.y, r.width, r.height);
    cairo_clip(cairo.get());
    // Without clearing, translucent content would blend with the last frame's pixels.
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo.get());
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_OVER);
    cairo_scale(cairo.get(), m_scale, m_scale);
    Renderer(cairo.get(), m_scale, std::move(drawn)).drawView(window);
    // The context goes before the flush, which completes pending drawing before the pixels are
    // read directly.
    cairo.reset();
    cairo_surface_flush(m_surface.get());
    return pixels;
}

}
