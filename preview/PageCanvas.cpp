#include "preview/PageCanvas.h"

#include "palette/Contrast.h"
#include "platform/graphics/TextLayout.h"

#include <cairo.h>

#include <numbers>

namespace tintwright {

namespace {

void setColor(cairo_t* cairo, const ui::Color& color)
{
    cairo_set_source_rgba(cairo, color.red(), color.green(), color.blue(), color.alpha());
}

}

PageCanvas::PageCanvas(cairo_t* cairo, PreviewPage page, ui::Point origin, const std::vector<TextPair>& pairs,
    std::vector<PreviewPart>& parts)
    : m_cairo(cairo)
    , m_page(page)
    , m_origin(origin)
    , m_pairs(pairs)
    , m_parts(parts)
{
    cairo_save(m_cairo);
    cairo_translate(m_cairo, origin.x, origin.y);
}

PageCanvas::~PageCanvas()
{
    cairo_restore(m_cairo);
}

void PageCanvas::fillRect(ui::Rect rect, const ui::Color& color)
{
    setColor(m_cairo, color);
    cairo_rectangle(m_cairo, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(m_cairo);
}

void PageCanvas::fillCircle(ui::Point center, double radius, const ui::Color& color)
{
    setColor(m_cairo, color);
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, center.x, center.y, radius, 0, 2 * std::numbers::pi);
    cairo_fill(m_cairo);
}

void PageCanvas::drawText(const ui::TextLayout& text, ui::Point topLeft, const ui::Color& color)
{
    text.draw(m_cairo, topLeft, color);
}

void PageCanvas::drawContactPhoto(ui::Rect rect, const ui::Color& color)
{
    double radius = rect.width() / 2;
    ui::Point center { rect.midX(), rect.midY() };
    cairo_save(m_cairo);
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, center.x, center.y, radius, 0, 2 * std::numbers::pi);
    cairo_clip(m_cairo);
    fillRect(rect, color);
    ui::Color figure(1, 1, 1, 0.85);
    fillCircle({ center.x, center.y - radius * 0.18 }, radius * 0.36, figure);
    fillCircle({ center.x, center.y + radius * 1.05 }, radius * 0.72, figure);
    cairo_restore(m_cairo);
}

void PageCanvas::addPart(std::string_view name, ui::Rect frame)
{
    auto contrast = TextPairs::lowestRatio(m_pairs, name);
    m_parts.push_back({ name, m_page, frame.offsetBy(m_origin.x, m_origin.y), contrast });
    if (contrast && !Contrast::passes(*contrast))
        drawBadge(frame);
}

void PageCanvas::drawBadge(ui::Rect frame)
{
    // An amber triangle with an exclamation mark, inside the frame's top right corner.
    double left = frame.maxX() - badgeSize;
    double top = frame.minY();
    cairo_move_to(m_cairo, left + badgeSize / 2, top);
    cairo_line_to(m_cairo, left + badgeSize, top + badgeSize);
    cairo_line_to(m_cairo, left, top + badgeSize);
    cairo_close_path(m_cairo);
    setColor(m_cairo, ui::Color(1, 0.78, 0, 1));
    cairo_fill_preserve(m_cairo);
    setColor(m_cairo, ui::Color(0.45, 0.3, 0, 1));
    cairo_set_line_width(m_cairo, 0.75);
    cairo_stroke(m_cairo);
    double middle = left + badgeSize / 2;
    cairo_set_line_width(m_cairo, 1.5);
    cairo_move_to(m_cairo, middle, top + 3.5);
    cairo_line_to(m_cairo, middle, top + 8);
    cairo_stroke(m_cairo);
    fillCircle({ middle, top + 10 }, 0.9, ui::Color(0.45, 0.3, 0, 1));
}

}
