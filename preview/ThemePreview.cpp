#include "preview/ThemePreview.h"

#include "preview/PageCanvas.h"

#include <cairo.h>

namespace tintwright {

ui::Size ThemePreview::pictureSize(Pages pages)
{
    return { pages == Pages::Both ? 2 * pageSize.width : pageSize.width, pageSize.height };
}

ThemePreview::ThemePreview(const core::Value& propertyList)
{
    setPropertyList(propertyList);
}

void ThemePreview::setPropertyList(const core::Value& propertyList)
{
    m_theme = PreviewTheme::fromPropertyList(propertyList);
    m_pairs = TextPairs::of(m_theme);
}

void ThemePreview::setBackgroundPhoto(std::shared_ptr<const ui::Image> photo)
{
    m_conversation.setBackgroundPhoto(std::move(photo));
}

std::vector<PreviewPart> ThemePreview::draw(cairo_t* cairo, Pages pages)
{
    std::vector<PreviewPart> parts;
    // What lies behind the pages is black, as behind the messaging app's window.
    auto size = pictureSize(pages);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_rectangle(cairo, 0, 0, size.width, size.height);
    cairo_fill(cairo);
    double x = 0;
    if (pages != Pages::List) {
        PageCanvas canvas(cairo, PreviewPage::Conversation, { x, 0 }, m_pairs, parts);
        m_conversation.draw(canvas, m_theme);
        x += pageSize.width;
    }
    if (pages != Pages::Conversation) {
        PageCanvas canvas(cairo, PreviewPage::List, { x, 0 }, m_pairs, parts);
        m_list.draw(canvas, m_theme);
    }
    return parts;
}

}
