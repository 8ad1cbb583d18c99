/*
 * Paints a translucent bar by working directly on the pixels of the cairo image surface being
 * drawn. draw() finds which pixels the bar covers, then either puts back the copy held in
 * m_backdrop or blurs afresh and takes a new copy, and lays the tint on top. noteDamage() and
 * didMoveToWindow() decide when that copy stops being usable. The bar registers with its window so
 * that damage can reach it, and moves the registration along when its window changes.
 */
#include "platform/ui/Toolbar.h"

#include "platform/graphics/Blur.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/ViewTreeDump.h"
#include "platform/ui/Window.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui {

namespace {

// How far the blur reaches, in points: enough to wash out text and edges behind the bar.
constexpr double blurRadiusPoints = 6;
// The translucent bar's own colour when it has no tint.
const Color defaultBarColor = Color::colorWithWhite(0.97, 0.8);

// Copies a rectangle of 32-bit pixels between a surface and a packed buffer, either way.
void copyPixels(cairo_surface_t* surface, int x, int y, int width, int height, uint32_t* packed, bool intoSurface)
{
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        // The stride is in bytes and may exceed the row's pixels, so the row is found on the byte
        // pointer before the cast; x then counts whole pixels. Packed rows follow each other
        // without gaps.
        auto* line = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y + row) * stride) + x;
        uint32_t* kept = packed + static_cast<size_t>(row) * width;
        if (intoSurface)
            std::memcpy(line, kept, width * sizeof(uint32_t));
        else
            std::memcpy(kept, line, width * sizeof(uint32_t));
    }
}

}

Toolbar::Toolbar(Rect frame)
    : View(frame)
{
}

Toolbar::~Toolbar()
{
    // Unregisters so that the window does not report damage to a destroyed bar.
    if (m_registeredWindow)
        m_registeredWindow->removeToolbar(*this);
}

void Toolbar::setBarTintColor(std::optional<Color> color)
{
    m_barTintColor = std::move(color);
    setNeedsDisplay();
}

void Toolbar::didMoveToWindow()
{
    if (m_registeredWindow == window())
        return;
    // The old window must be left before m_registeredWindow is overwritten, as this is the pointer
    // the destructor relies on too.
    if (m_registeredWindow)
        m_registeredWindow->removeToolbar(*this);
    m_registeredWindow = window();
    if (m_registeredWindow)
        m_registeredWindow->addToolbar(*this);
    // The kept pixels came from another window's picture, or from before a time without damage
    // reports.
    m_backdrop.current = false;
}

// Ignores what cannot alter the pixels under the blur and tests the rest by position. A null
// source, the host itself, or a view whose superview chain never reaches the host goes on to the
// rectangle test.
void Toolbar::noteDamage(const View* source, Rect rect)
{
    if (!m_backdrop.current || source == this)
        return;
    // The bar's host draws its own background before the blur, its subviews after it.
    if (const View* host = layerHost(); source && host && source != host) {
        for (const View* view = source; view; view = view->superview()) {
            if (view->superview() == host)
                return;
        }
    }
    if (rect.intersects(windowFrame()))
        m_backdrop.current = false;
}

void Toolbar::draw(GraphicsContext& context)
{
    Rect area = bounds();
    if (area.isEmpty())
        return;
    cairo_t* cairo = context.cairo();

    // The part of the bar that is visible, in the target surface's pixels.
    double x1, y1, x2, y2;
    // Clip extents come in user coordinates, as bounds() does, so the two can be intersected
    // directly.
    cairo_clip_extents(cairo, &x1, &y1, &x2, &y2);
    x1 = std::max(x1, area.minX());
    y1 = std::max(y1, area.minY());
    x2 = std::min(x2, area.maxX());
    y2 = std::min(y2, area.maxY());
    if (x2 > x1 && y2 > y1) {
        // All four corners are transformed, not just two, so that the box still encloses the area
        // if the transform rotates or flips it.
        double xs[4] = { x1, x2, x1, x2 }, ys[4] = { y1, y1, y2, y2 };
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(cairo, &xs[i], &ys[i]);
            left = std::min(left, xs[i]);
            right = std::max(right, xs[i]);
            top = std::min(top, ys[i]);
            bottom = std::max(bottom, ys[i]);
        }
        // Inside a pushed group the drawing goes to the group's surface, not the context's
        // original one. That surface can have its own device offset, which cairo_user_to_device()
        // leaves out and which is therefore added below.
        cairo_surface_t* target = cairo_get_group_target(cairo);
        double offsetX, offsetY;
        cairo_surface_get_device_offset(target, &offsetX, &offsetY);
        // Rounds outwards so that partly covered pixels are included: edges 10.4 and 20.2 give px
        // 10 and pw 11.
        int px = static_cast<int>(std::floor(left + offsetX)), py = static_cast<int>(std::floor(top + offsetY));
        int pw = static_cast<int>(std::ceil(right + offsetX)) - px, ph = static_cast<int>(std::ceil(bottom + offsetY)) - py;
        int radius = std::max(1, static_cast<int>(std::lround(blurRadiusPoints * context.scale())));
        // The blur keeps to the surface; so does what is kept of it.
        int sx = std::max(px, 0), sy = std::max(py, 0);
        // With px -5 and pw 100, sx is 0 and sw is 95 on a surface at least that wide. A bar
        // wholly outside gives zero or less, which has to be caught before the size is used for a
        // buffer.
        int sw = std::min(px + pw, cairo_image_surface_get_width(target)) - sx;
        int sh = std::min(py + ph, cairo_image_surface_get_height(target)) - sy;
        // Cairo must finish pending drawing before the pixels are read or written directly; after
        // a direct write it has to be told which area changed.
        cairo_surface_flush(target);
        Backdrop& kept = m_backdrop;
        // Comparing position and size catches a move or resize of the bar itself, since
        // noteDamage() ignores damage whose source is the bar.
        bool reusable = context.continuesPicture() && kept.current && kept.x == sx && kept.y == sy && kept.width == sw
            && kept.height == sh && kept.radius == radius;
        if (sw <= 0 || sh <= 0) {
            // Nothing of the bar is on the surface.
        } else if (reusable) {
            copyPixels(target, sx, sy, sw, sh, kept.pixels.data(), true);
            cairo_surface_mark_dirty_rectangle(target, sx, sy, sw, sh);
        } else {
            blurSurfaceRegion(target, px, py, pw, ph, radius);
            if (context.continuesPicture()) {
                kept.x = sx;
                kept.y = sy;
                kept.width = sw;
                kept.height = sh;
                kept.radius = radius;
                kept.pixels.resize(static_cast<size_t>(sw) * sh);
                kept.current = true;
                // Copied before the tint is filled in below, so a later tint change can reuse
                // these pixels.
                copyPixels(target, sx, sy, sw, sh, kept.pixels.data(), false);
            }
        }
    }
    context.fillRect(area, m_barTintColor.value_or(defaultBarColor));
}

void Toolbar::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["barTintColor"] = dumpColor(m_barTintColor);
}

}
