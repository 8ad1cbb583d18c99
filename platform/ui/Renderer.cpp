#include "platform/ui/Renderer.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

void roundedRectPath(cairo_t* cairo, double width, double height, double radius)
{
    double r = std::clamp(radius, 0.0, std::min(width, height) / 2);
    if (r <= 0) {
        cairo_rectangle(cairo, 0, 0, width, height);
        return;
    }
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, width - r, r, r, -M_PI / 2, 0);
    cairo_arc(cairo, width - r, height - r, r, 0, M_PI / 2);
    cairo_arc(cairo, r, height - r, r, M_PI / 2, M_PI);
    cairo_arc(cairo, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
}

// Whether the rectangle, in the current user space, meets the current clip.
bool meetsClip(cairo_t* cairo, Rect rect)
{
    double x1, y1, x2, y2;
    cairo_clip_extents(cairo, &x1, &y1, &x2, &y2);
    return rect.maxX() > x1 && rect.minX() < x2 && rect.maxY() > y1 && rect.minY() < y2;
}

}

void Renderer::drawView(View& view)
{
    drawTree(view);
}

void Renderer::drawTree(View& view)
{
    double alpha = view.presentationAlpha();
    Rect frame = view.presentationFrame();
    if (view.isHidden() || alpha <= 0 || frame.isNull())
        return;
    Rect local(0, 0, frame.width(), frame.height());
    bool visible = frame.width() > 0 && frame.height() > 0 && meetsClip(m_cairo, frame);
    // A clipping view shows nothing outside its frame; other views may have subviews that stick out.
    if (!visible && view.clipsToBounds())
        return;

    cairo_save(m_cairo);
    cairo_translate(m_cairo, frame.x(), frame.y());
    bool grouped = alpha < 1;
    if (grouped)
        cairo_push_group(m_cairo);
    if (view.clipsToBounds()) {
        roundedRectPath(m_cairo, frame.width(), frame.height(), view.cornerRadius());
        cairo_clip(m_cairo);
    }

    GraphicsContext context(m_cairo, m_scale);
    if (visible) {
        // The background stays put when the content scrolls; patterns tile from the view's own origin.
        if (const auto& background = view.backgroundColor())
            context.fillRoundedRect(local, view.cornerRadius(), *background);
    }
    Rect bounds = view.bounds();
    cairo_translate(m_cairo, -bounds.x(), -bounds.y());
    if (visible)
        view.draw(context);
    for (const auto& layer : view.hostedLayers())
        drawTree(*layer);
    for (const auto& subview : view.subviews())
        drawTree(*subview);

    if (grouped) {
        cairo_pop_group_to_source(m_cairo);
        cairo_paint_with_alpha(m_cairo, alpha);
    }
    cairo_restore(m_cairo);
}

}
