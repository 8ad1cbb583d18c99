#include "platform/ui/Toolbar.h"

#include "platform/graphics/Blur.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/ViewTreeDump.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// How far the blur reaches, in points: enough to wash out text and edges behind the bar.
constexpr double blurRadiusPoints = 6;
// The translucent bar's own colour when it has no tint.
const Color defaultBarColor = Color::colorWithWhite(0.97, 0.8);

}

Toolbar::Toolbar(Rect frame)
    : View(frame)
{
}

void Toolbar::setBarTintColor(std::optional<Color> color)
{
    m_barTintColor = std::move(color);
    setNeedsDisplay();
}

void Toolbar::draw(GraphicsContext& context)
{
    Rect area = bounds();
    if (area.isEmpty())
        return;
    cairo_t* cairo = context.cairo();

    // The part of the bar that is visible, in the target surface's pixels.
    double x1, y1, x2, y2;
    cairo_clip_extents(cairo, &x1, &y1, &x2, &y2);
    x1 = std::max(x1, area.minX());
    y1 = std::max(y1, area.minY());
    x2 = std::min(x2, area.maxX());
    y2 = std::min(y2, area.maxY());
    if (x2 > x1 && y2 > y1) {
        double xs[4] = { x1, x2, x1, x2 }, ys[4] = { y1, y1, y2, y2 };
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(cairo, &xs[i], &ys[i]);
            left = std::min(left, xs[i]);
            right = std::max(right, xs[i]);
            top = std::min(top, ys[i]);
            bottom = std::max(bottom, ys[i]);
        }
        cairo_surface_t* target = cairo_get_group_target(cairo);
        double offsetX, offsetY;
        cairo_surface_get_device_offset(target, &offsetX, &offsetY);
        int px = static_cast<int>(std::floor(left + offsetX)), py = static_cast<int>(std::floor(top + offsetY));
        int pw = static_cast<int>(std::ceil(right + offsetX)) - px, ph = static_cast<int>(std::ceil(bottom + offsetY)) - py;
        cairo_surface_flush(target);
        blurSurfaceRegion(target, px, py, pw, ph, std::max(1, static_cast<int>(std::lround(blurRadiusPoints * context.scale()))));
    }
    context.fillRect(area, m_barTintColor.value_or(defaultBarColor));
}

void Toolbar::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["barTintColor"] = dumpColor(m_barTintColor);
}

}
