/*
 * Turns touches and wheel turns into moves of the bounds origin. A touch is reported to the tap
 * hooks until it passes the drag threshold; then the tap is cancelled and the content follows the
 * finger. Drags, the wheel and scrollRectToVisible clamp their target first, and all of them move
 * through setContentOffset, which tells the subclass of a change.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/ViewTreeDump.h"

#include <algorithm>
#include <cmath>

namespace ui {

ScrollView::ScrollView(Rect frame)
    : View(frame)
{
    setClipsToBounds(true);
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentInset(EdgeInsets inset)
{
    // Compared before the new inset is stored: an offset of 0 under a top inset of 0 becomes -20
    // when the inset becomes 20.
    bool showsInsetCorner = contentOffset() == Point { -m_contentInset.left, -m_contentInset.top };
    m_contentInset = inset;
    if (showsInsetCorner)
        setContentOffset(Point { -inset.left, -inset.top });
}

void ScrollView::setContentOffset(Point offset)
{
    if (offset == contentOffset())
        return;
    setBoundsOrigin(offset);
    contentOffsetDidChange();
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
}

void ScrollView::scrollRectToVisible(Rect rect)
{
    Point offset = contentOffset();
    // With an offset of 100 and a top inset of 20, a rectangle starting at 110 is partly covered,
    // so the offset becomes 90.
    if (rect.minY() < offset.y + m_contentInset.top)
        offset.y = rect.minY() - m_contentInset.top;
    else if (rect.maxY() > offset.y + bounds().height() - m_contentInset.bottom)
        offset.y = rect.maxY() + m_contentInset.bottom - bounds().height();
    setContentOffset(clampedOffset(offset));
}

Point ScrollView::clampedOffset(Point offset) const
{
    double top = -m_contentInset.top;
    // Content 1000 high in a 500-point view with insets of 20 and 10 scrolls from -20 to 510.
    // Content that is too short gets bottom equal to top and stays at the top, which also keeps
    // the clamp's limits in order.
    double bottom = std::max(top, contentSize().height + m_contentInset.bottom - bounds().height());
    return Point { offset.x, std::clamp(offset.y, top, bottom) };
}

void ScrollView::touchesBegan(const Touch& touch)
{
    m_touch = TouchTracking { touch.locationInWindow, contentOffset(), false };
    tapBegan(touch);
}

void ScrollView::touchesMoved(const Touch& touch)
{
    if (!m_touch)
        return;
    double dx = touch.locationInWindow.x - m_touch->startInWindow.x;
    double dy = touch.locationInWindow.y - m_touch->startInWindow.y;
    if (!m_touch->dragging && std::hypot(dx, dy) > dragThreshold) {
        m_touch->dragging = true;
        tapCancelled(touch);
    }
    if (!m_touch->dragging)
        tapMoved(touch);
    else if (m_scrollEnabled)
        setContentOffset(clampedOffset(Point { m_touch->startOffset.x, m_touch->startOffset.y - dy }));
}

void ScrollView::touchesEnded(const Touch& touch)
{
    if (!m_touch)
        return;
    bool dragged = m_touch->dragging;
    // Tracking ends before the hook runs, so touch calls made from inside the hook find no touch.
    m_touch.reset();
    if (!dragged)
        tapEnded(touch);
}

void ScrollView::touchesCancelled(const Touch& touch)
{
    if (!m_touch)
        return;
    bool dragged = m_touch->dragging;
    m_touch.reset();
    // A drag already sent tapCancelled when it began.
    if (!dragged)
        tapCancelled(touch);
}

void ScrollView::scrollWheel(double deltaY)
{
    if (!m_scrollEnabled) {
        View::scrollWheel(deltaY);
        return;
    }
    Point offset = contentOffset();
    setContentOffset(clampedOffset(Point { offset.x, offset.y + deltaY }));
}

void ScrollView::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    Point offset = contentOffset();
    object["contentOffset"] = core::Value::array({ offset.x, offset.y });
}

}
