#include "panels/PreviewView.h"

#include "panels/LivePreview.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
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
    m_dragPoint.reset();
}

void PreviewView::touchesMoved(const ui::Touch& touch)
{
    if (!m_touchStart || !onDrag || m_page != PreviewPage::Conversation)
        return;
    ui::Point point = touch.locationInWindow;
    if (!m_dragPoint) {
        if (std::hypot(point.x - m_touchStart->x, point.y - m_touchStart->y) <= ui::dragThreshold)
            return;
        m_dragPoint = *m_touchStart;
    }
    onDrag({ point.x - m_dragPoint->x, point.y - m_dragPoint->y });
    m_dragPoint = point;
}

void PreviewView::touchesCancelled(const ui::Touch&)
{
    m_touchStart.reset();
    m_dragPoint.reset();
}

void PreviewView::scrollWheel(double deltaY)
{
    if (onWheel && m_page == PreviewPage::Conversation)
        onWheel(deltaY);
}

bool PreviewView::isDoubleTap(ui::Point point)
{
    auto* application = ui::Application::shared();
    double now = application ? application->clock().now() : 0;
    bool twice = m_lastTap && now - m_lastTap->time <= doubleTapInterval
        && std::hypot(point.x - m_lastTap->point.x, point.y - m_lastTap->point.y) <= doubleTapDistance;
    // A third tap starts a new pair.
    if (twice)
        m_lastTap.reset();
    else
        m_lastTap = Tap { point, now };
    return twice;
}

void PreviewView::touchesEnded(const ui::Touch& touch)
{
    if (!m_touchStart)
        return;
    ui::Point start = *m_touchStart;
    m_touchStart.reset();
    ui::Point end = touch.locationInWindow;
    bool dragged = m_dragPoint.has_value();
    m_dragPoint.reset();
    if (dragged || std::hypot(end.x - start.x, end.y - start.y) > ui::dragThreshold)
        return;
    if (m_page == PreviewPage::Conversation && onDoubleTap && isDoubleTap(end)) {
        onDoubleTap();
        return;
    }
    if (!onPartTapped)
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
