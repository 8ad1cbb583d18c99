/*
 * Paints a view tree depth first, parents before children. While the Cairo matrix carries the
 * local coordinates for drawing, drawTree passes down an origin and a clip in window points, which
 * decide what can be skipped. On the way back each call returns the area its subtree covers, and
 * the view keeps it for later repaints.
 */
#include "platform/ui/Renderer.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

void roundedRectPath(cairo_t* cairo, double width, double height, double radius)
{
    // The radius is held to half the shorter side, so that opposite arcs don't overlap: 15 on a
    // 100 x 20 view becomes 10.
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

}

void Renderer::drawView(View& view)
{
    // The root's frame is the whole picture.
    drawTree(view, Point {}, view.presentationFrame());
}

bool Renderer::isDrawn(Rect windowRect) const
{
    // A fresh target needs everything that has an area; a kept picture needs just what meets some
    // damaged rectangle.
    if (!m_continuesPicture)
        return !windowRect.isEmpty();
    return std::any_of(m_damage.begin(), m_damage.end(), [&](const Rect& r) { return r.intersects(windowRect); });
}

Rect Renderer::drawTree(View& view, Point containerOrigin, Rect clip)
{
    double alpha = view.presentationAlpha();
    Rect frame = view.presentationFrame();
    if (view.isHidden() || alpha <= 0 || frame.isNull()) {
        view.m_drawnExtent = Rect::null();
        return view.m_drawnExtent;
    }
    Rect windowFrame = frame.offsetBy(containerOrigin.x, containerOrigin.y);
    Rect bounds = view.bounds();
    // Where the bounds' zero point falls in the window. With the frame at y 100 and the bounds
    // scrolled to y 30 this is 70, so a child at y 30 lands at 100.
    Point boundsOrigin { windowFrame.x() - bounds.x(), windowFrame.y() - bounds.y() };
    bool hasArea = frame.width() > 0 && frame.height() > 0;
    Rect ink = hasArea ? windowFrame.unionWith(view.inkBounds().offsetBy(boundsOrigin.x, boundsOrigin.y)) : Rect::null();
    bool clips = view.clipsToBounds();
    Rect innerClip = clips ? clip.intersection(windowFrame) : clip;
    bool visible = isDrawn((clips ? windowFrame : ink).intersection(clip));
    // A clipping view shows nothing outside its frame; other views may have subviews that stick out.
    if (!visible && clips) {
        // The extent is recorded though nothing is drawn, because the view's pixels from an
        // earlier frame may still be in the picture.
        view.m_drawnExtent = innerClip;
        return innerClip;
    }

    Rect local(0, 0, frame.width(), frame.height());
    cairo_save(m_cairo);
    cairo_translate(m_cairo, frame.x(), frame.y());
    bool grouped = alpha < 1;
    if (grouped)
        cairo_push_group(m_cairo);
    if (clips) {
        roundedRectPath(m_cairo, frame.width(), frame.height(), view.cornerRadius());
        cairo_clip(m_cairo);
    }

    GraphicsContext context(m_cairo, m_scale, m_continuesPicture);
    if (visible) {
        // The background stays put when the content scrolls; patterns tile from the view's own origin.
        if (const auto& background = view.backgroundColor())
            context.fillRoundedRect(local, view.cornerRadius(), *background);
    }
    // From here on the context is in bounds coordinates, which the content, the children and the
    // focus ring share.
    cairo_translate(m_cairo, -bounds.x(), -bounds.y());
    if (visible)
        view.draw(context);
    Rect extent = ink;
    for (const auto* views : { &view.hostedLayers(), &view.subviews() }) {
        for (const auto& child : *views)
            extent = extent.unionWith(drawTree(*child, boundsOrigin, innerClip));
    }
    // Over the view's own subviews (a button's title), inside its frame.
    if (visible && view.showsFocusRing()) {
        Rect ring = view.focusRingRect();
        FocusRing::draw(m_cairo, ring, ring == bounds ? view.cornerRadius() : 0);
    }

    if (grouped) {
        // The subtree was drawn at full strength into the group and is blended once, so
        // overlapping children don't show through each other.
        cairo_pop_group_to_source(m_cairo);
        cairo_paint_with_alpha(m_cairo, alpha);
    }
    cairo_restore(m_cairo);
    view.m_drawnExtent = clips ? innerClip : extent.intersection(clip);
    return view.m_drawnExtent;
}

}
