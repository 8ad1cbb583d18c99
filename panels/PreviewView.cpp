#include "panels/PreviewView.h"

#include "panels/LivePreview.h"
#include "platform/ui/Event.h"
#include "platform/graphics/GraphicsContext.h"
#include "preview/ThemeBindings.h"

#include <cmath>
#include <ranges>

namespace tintwright {

namespace {

double area(const ui::Rect& rect)
{
    return rect.width() * rect.height();
}

}

PreviewView::PreviewView(std::shared_ptr<LivePreview> preview)
    : m_preview(std::move(preview))
{
}

void PreviewView::setPage(PreviewPage page)
{
    if (page == m_page)
        return;
    m_page = page;
    setNeedsDisplay();
}

void PreviewView::draw(ui::GraphicsContext& context)
{
    m_parts = m_preview->preview().draw(context.cairo(),
        m_page == PreviewPage::Conversation ? ThemePreview::Pages::Conversation : ThemePreview::Pages::List);
}

void PreviewView::touchesBegan(const ui::Touch& touch)
{
    m_touchStart = touch.locationInWindow;
}

void PreviewView::touchesCancelled(const ui::Touch&)
{
    m_touchStart.reset();
}

void PreviewView::touchesEnded(const ui::Touch& touch)
{
    if (!m_touchStart)
        return;
    ui::Point start = *m_touchStart;
    m_touchStart.reset();
    ui::Point end = touch.locationInWindow;
    if (std::hypot(end.x - start.x, end.y - start.y) > ui::dragThreshold || !onPartTapped)
        return;
    ui::Point point = convertFromWindow(end);
    // Parts nest (the send button lies on the typing bar): the smallest one under the touch is the one
    // meant; of two the same size, the one drawn last.
    const PreviewPart* tapped = nullptr;
    for (const PreviewPart& part : std::views::reverse(m_parts)) {
        if (!part.frame.contains(point) || ThemeBindings::keysOfPart(part.name).empty())
            continue;
        if (!tapped || area(part.frame) < area(tapped->frame))
            tapped = &part;
    }
    if (tapped)
        onPartTapped(tapped->name);
}

}
