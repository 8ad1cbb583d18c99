#include "preview/BalloonShape.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

namespace tintwright {

namespace {

constexpr double pi = std::numbers::pi;

void addColorStop(cairo_pattern_t* pattern, double offset, const ui::Color& color)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, color.red(), color.green(), color.blue(), color.alpha());
}

}

BalloonShape::BalloonShape(ui::Rect body, Side side, BalloonStyle style, bool tail)
    : m_body(body)
    , m_side(side)
    , m_style(style)
    , m_tail(tail)
{
}

ui::Rect BalloonShape::frame() const
{
    // One point more all round for the classic outline, which is stroked on the body's edge.
    double left = m_body.minX() - (m_side == Side::Left ? tailReach : 0) - 1;
    double right = m_body.maxX() + (m_side == Side::Right ? tailReach : 0) + 1;
    return ui::Rect(left, m_body.minY() - 1, right - left, m_body.height() + shadowDrop + 2);
}

void BalloonShape::addPath(cairo_t* cairo, double dy) const
{
    ui::Rect body = m_body.offsetBy(0, dy);
    double half = std::min(body.width(), body.height()) / 2;
    double radius = m_style == BalloonStyle::Square ? 4 : m_style == BalloonStyle::Classic ? half : std::min(17.0, half);
    // Both sub-paths run clockwise, so the tail joins the body under the non-zero fill rule.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, body.minX() + radius, body.minY() + radius, radius, pi, 1.5 * pi);
    cairo_arc(cairo, body.maxX() - radius, body.minY() + radius, radius, 1.5 * pi, 2 * pi);
    cairo_arc(cairo, body.maxX() - radius, body.maxY() - radius, radius, 0, 0.5 * pi);
    cairo_arc(cairo, body.minX() + radius, body.maxY() - radius, radius, 0.5 * pi, pi);
    cairo_close_path(cairo);
    if (!m_tail)
        return;
    double bottom = body.maxY();
    if (m_side == Side::Right) {
        double edge = body.maxX();
        cairo_move_to(cairo, edge - 14, bottom - 12);
        cairo_curve_to(cairo, edge - 4, bottom - 10, edge, bottom - 2, edge + tailReach, bottom);
        cairo_line_to(cairo, edge - 20, bottom);
    } else {
        double edge = body.minX();
        cairo_move_to(cairo, edge + 14, bottom - 12);
        cairo_line_to(cairo, edge + 20, bottom);
        cairo_line_to(cairo, edge - tailReach, bottom);
        cairo_curve_to(cairo, edge, bottom - 2, edge + 4, bottom - 10, edge + 14, bottom - 12);
    }
    cairo_close_path(cairo);
}

void BalloonShape::draw(cairo_t* cairo, const BalloonColors& colors, double shadow) const
{
    if (shadow > 0) {
        addPath(cairo, shadowDrop);
        cairo_set_source_rgba(cairo, 0, 0, 0, 0.5 * shadow);
        cairo_fill(cairo);
    }
    addPath(cairo, 0);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, m_body.minY(), 0, m_body.maxY());
    addColorStop(gradient, 0, colors.top);
    addColorStop(gradient, 1, colors.bottom);
    cairo_set_source(cairo, gradient);
    cairo_fill(cairo);
    cairo_pattern_destroy(gradient);
    if (m_style == BalloonStyle::Classic)
        drawOutline(cairo);
}

void BalloonShape::drawOutline(cairo_t* cairo) const
{
    // The outline of body and tail as one shape: both paths stroked twice as wide as the outline, then
    // everything inside either cleared, so that no edge of one shows through the other and one point of
    // outline is left all round the outside.
    cairo_push_group(cairo);
    addPath(cairo, 0);
    cairo_set_source_rgba(cairo, 0, 0, 0, 0.18);
    cairo_set_line_width(cairo, 2);
    // Round joins: a mitred join at the tail's sharp tip would reach far past the balloon.
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_MITER);
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cairo);
    cairo_paint(cairo);
}

}
