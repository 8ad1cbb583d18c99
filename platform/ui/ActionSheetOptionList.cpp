#include "platform/ui/ActionSheetOptionList.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/ViewTreeDump.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const Color separatorColor = Color::colorWithWhite(0.8, 1);

}

ActionSheetOptionList::ActionSheetOptionList()
{
    setClipsToBounds(true);
    setOpaque(false);
}

ActionSheetOptionList::~ActionSheetOptionList() = default;

void ActionSheetOptionList::setRowHeight(double height)
{
    m_rowHeight = height;
    setNeedsLayout();
}

double ActionSheetOptionList::contentHeight() const
{
    return m_rowHeight * static_cast<double>(subviews().size());
}

void ActionSheetOptionList::layoutSubviews()
{
    double y = 0;
    for (const auto& button : subviews()) {
        button->setFrame(Rect(0, y, frame().width(), m_rowHeight));
        y += m_rowHeight;
    }
    scrollTo(contentOffset().y);
    setNeedsDisplay();
}

void ActionSheetOptionList::draw(GraphicsContext& context)
{
    for (size_t row = 1; row < subviews().size(); ++row) {
        double y = m_rowHeight * static_cast<double>(row);
        context.fillRect(Rect(0, y - 0.25, frame().width(), 0.5), separatorColor);
    }
}

View* ActionSheetOptionList::hitTest(Point point)
{
    View* hit = View::hitTest(point);
    return hit ? this : nullptr;
}

void ActionSheetOptionList::touchesBegan(const Touch& touch)
{
    m_touch = TouchTracking { touch.locationInWindow, contentOffset().y, {}, false };
    // The row under the touch: the subview holding whatever the point hits.
    View* button = View::hitTest(convertFromWindow(touch.locationInWindow));
    while (button && button != this && button->superview() != this)
        button = button->superview();
    if (button && button != this) {
        m_touch->button = button->weak_from_this();
        button->touchesBegan(touch);
    }
}

void ActionSheetOptionList::touchesMoved(const Touch& touch)
{
    if (!m_touch)
        return;
    double dy = touch.locationInWindow.y - m_touch->startInWindow.y;
    if (!m_touch->dragging && std::hypot(touch.locationInWindow.x - m_touch->startInWindow.x, dy) > dragThreshold) {
        m_touch->dragging = true;
        if (auto button = m_touch->button.lock())
            button->touchesCancelled(touch);
        m_touch->button.reset();
    }
    if (m_touch->dragging)
        scrollTo(m_touch->startOffset - dy);
    else if (auto button = m_touch->button.lock())
        button->touchesMoved(touch);
}

void ActionSheetOptionList::touchesEnded(const Touch& touch)
{
    if (auto button = endTouch())
        button->touchesEnded(touch);
}

void ActionSheetOptionList::touchesCancelled(const Touch& touch)
{
    if (auto button = endTouch())
        button->touchesCancelled(touch);
}

std::shared_ptr<View> ActionSheetOptionList::endTouch()
{
    auto button = m_touch ? m_touch->button.lock() : nullptr;
    m_touch.reset();
    return button;
}

void ActionSheetOptionList::scrollWheel(double deltaY)
{
    scrollTo(contentOffset().y + deltaY);
}

void ActionSheetOptionList::revealFocusedDescendant(const View& descendant)
{
    const View* row = &descendant;
    while (row && row->superview() != this)
        row = row->superview();
    if (!row)
        return;
    Rect frame = row->frame();
    double offset = contentOffset().y;
    if (frame.minY() < offset)
        scrollTo(frame.minY());
    else if (frame.maxY() > offset + bounds().height())
        scrollTo(frame.maxY() - bounds().height());
}

void ActionSheetOptionList::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    Point offset = contentOffset();
    object["contentOffset"] = core::Value::array({ offset.x, offset.y });
}

void ActionSheetOptionList::scrollTo(double offset)
{
    double end = std::max(0.0, contentHeight() - frame().height());
    setBoundsOrigin(Point { 0, std::clamp(offset, 0.0, end) });
}

}
