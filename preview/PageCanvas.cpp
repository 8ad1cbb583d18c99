/*
 * Lets a page draw in its own points while its parts are listed in the picture's. The constructor
 * shifts the context to the page's origin, and m_pageOrigin undoes that when the canvas goes. The
 * drawing calls pass straight through to the context; addPart looks up the lowest contrast
 * recorded for a name, stores it with the part and draws a badge if it fails.
 */
#include "preview/PageCanvas.h"

#include "palette/Contrast.h"
#include "platform/graphics/TextLayout.h"

namespace tintwright {

PageCanvas::PageCanvas(ui::GraphicsContext& context, PreviewPage page, ui::Point origin, const std::vector<TextPair>& pairs,
    std::vector<PreviewPart>& parts)
    : m_context(context)
    , m_pageOrigin(context)
    , m_page(page)
    , m_origin(origin)
    , m_pairs(pairs)
    , m_parts(parts)
{
    // Must come after m_pageOrigin is built, which holds the state to return to.
    m_context.translateBy(origin.x, origin.y);
}

void PageCanvas::fillRect(ui::Rect rect, const ui::Color& color)
{
    m_context.fill(ui::Path().addRect(rect), color);
}

void PageCanvas::fillCircle(ui::Point center, double radius, const ui::Color& color)
{
    m_context.fill(ui::Path().addCircle(center, radius), color);
}

void PageCanvas::drawText(const ui::TextLayout& text, ui::Point topLeft, const ui::Color& color)
{
    m_context.drawText(text, topLeft, color);
}

void PageCanvas::drawContactPhoto(ui::Rect rect, const ui::Color& color)
{
    double radius = rect.width() / 2;
    ui::Point center { rect.midX(), rect.midY() };
    // The clip cuts the lower circle, the shoulders, which reaches 1.77 radii below the centre,
    // down to the round photo.
    ui::GraphicsContext::ClipScope round(m_context, ui::Path().addCircle(center, radius));
    fillRect(rect, color);
    ui::Color figure(1, 1, 1, 0.85);
    fillCircle({ center.x, center.y - radius * 0.18 }, radius * 0.36, figure);
    fillCircle({ center.x, center.y + radius * 1.05 }, radius * 0.72, figure);
}

void PageCanvas::addPart(std::string_view name, ui::Rect frame)
{
    auto contrast = TextPairs::lowestRatio(m_pairs, name);
    // Only the recorded frame is shifted: with an origin at x 340, a frame at 10 is stored at 350.
    // The badge takes the unshifted frame, as the context already carries the origin. A part
    // without a contrast gets no badge.
    m_parts.push_back({ name, m_page, frame.offsetBy(m_origin.x, m_origin.y), contrast });
    if (contrast && !Contrast::passes(*contrast))
        drawBadge(frame);
}

ui::Rect PageCanvas::badgeFrame(ui::Rect partFrame)
{
    return ui::Rect(partFrame.maxX() - badgeSize, partFrame.minY(), badgeSize, badgeSize);
}

void PageCanvas::drawBadge(ui::Rect frame)
{
    // An amber triangle with an exclamation mark, inside the frame's top right corner.
    ui::Rect badge = badgeFrame(frame);
    double left = badge.minX();
    double top = badge.minY();
    const ui::Color ink(0.45, 0.3, 0, 1);
    ui::Path triangle;
    triangle.moveTo({ left + badgeSize / 2, top }).lineTo({ left + badgeSize, top + badgeSize }).lineTo({ left, top + badgeSize }).close();
    m_context.fill(triangle, ui::Color(1, 0.78, 0, 1));
    m_context.stroke(triangle, ink, { 0.75 });
    double middle = left + badgeSize / 2;
    m_context.stroke(ui::Path().moveTo({ middle, top + 3.5 }).lineTo({ middle, top + 8 }), ink, { 1.5 });
    fillCircle({ middle, top + 10 }, 0.9, ink);
}

}
