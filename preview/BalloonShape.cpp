#include "preview/BalloonShape.h"

#include <algorithm>
#include <numbers>

namespace tintwright {

namespace {

constexpr double pi = std::numbers::pi;

}

BalloonShape::BalloonShape(ui::Rect body, Side side, BalloonStyle style, bool tail)
    : m_body(body)
    , m_side(side)
    , m_style(style)
    , m_tail(tail)
{
}

// Tail and shadow are counted even when they are switched off, so the frame does not change with
// those settings. A right-side body at (210, 97) of 100 x 30 gives (209, 96) and 108 x 34.
ui::Rect BalloonShape::frame() const
{
    // One point more all round for the classic outline, which is stroked on the body's edge.
    double left = m_body.minX() - (m_side == Side::Left ? tailReach : 0) - 1;
    double right = m_body.maxX() + (m_side == Side::Right ? tailReach : 0) + 1;
    return ui::Rect(left, m_body.minY() - 1, right - left, m_body.height() + shadowDrop + 2);
}

ui::Path BalloonShape::path(double dy) const
{
    ui::Rect body = m_body.offsetBy(0, dy);
    double half = std::min(body.width(), body.height()) / 2;
    double radius = m_style == BalloonStyle::Square ? 4 : m_style == BalloonStyle::Classic ? half : std::min(17.0, half);
    // Both pieces run clockwise, so the tail joins the body under the non-zero fill rule.
    ui::Path path;
    path.newPiece()
        .arc({ body.minX() + radius, body.minY() + radius }, radius, pi, 1.5 * pi)
        .arc({ body.maxX() - radius, body.minY() + radius }, radius, 1.5 * pi, 2 * pi)
        .arc({ body.maxX() - radius, body.maxY() - radius }, radius, 0, 0.5 * pi)
        .arc({ body.minX() + radius, body.maxY() - radius }, radius, 0.5 * pi, pi)
        .close();
    if (!m_tail)
        return path;
    double bottom = body.maxY();
    if (m_side == Side::Right) {
        double edge = body.maxX();
        path.moveTo({ edge - 14, bottom - 12 })
            .curveTo({ edge - 4, bottom - 10 }, { edge, bottom - 2 }, { edge + tailReach, bottom })
            .lineTo({ edge - 20, bottom });
    } else {
        double edge = body.minX();
        path.moveTo({ edge + 14, bottom - 12 })
            .lineTo({ edge + 20, bottom })
            .lineTo({ edge - tailReach, bottom })
            .curveTo({ edge, bottom - 2 }, { edge + 4, bottom - 10 }, { edge + 14, bottom - 12 });
    }
    return path.close();
}

void BalloonShape::draw(ui::GraphicsContext& context, const BalloonColors& colors, double shadow) const
{
    if (shadow > 0)
        context.fill(path(shadowDrop), ui::Color(0, 0, 0, 0.5 * shadow));
    context.fill(path(0), ui::LinearGradient { { 0, m_body.minY() }, { 0, m_body.maxY() }, { { 0, colors.top }, { 1, colors.bottom } } });
    if (m_style == BalloonStyle::Classic)
        drawOutline(context);
}

void BalloonShape::drawOutline(ui::GraphicsContext& context) const
{
    // The outline of body and tail as one shape: both paths stroked twice as wide as the outline, then
    // everything inside either cleared, so that no edge of one shows through the other and one point of
    // outline is left all round the outside.
    ui::Path shape = path(0);
    ui::GraphicsContext::Layer layer(context);
    // Round joins: a mitred join at the tail's sharp tip would reach far past the balloon.
    context.stroke(shape, ui::Color(0, 0, 0, 0.18), { 2, ui::LineJoin::Round });
    context.clear(shape);
}

}
