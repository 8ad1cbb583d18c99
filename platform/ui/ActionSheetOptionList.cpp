/*
 * Stacks the option buttons in equal rows and shares touches between scrolling and the buttons.
 * hitTest claims each touch for the list; tapBegan then finds the row under it, and the other tap
 * methods forward to that row until the tap ends or is cancelled.
 */
#include "platform/ui/ActionSheetOptionList.h"

#include "platform/graphics/GraphicsContext.h"

namespace ui {

namespace {

const Color separatorColor = Color::colorWithWhite(0.8, 1);

}

ActionSheetOptionList::ActionSheetOptionList()
{
    setOpaque(false);
}

ActionSheetOptionList::~ActionSheetOptionList() = default;

void ActionSheetOptionList::setRowHeight(double height)
{
    m_rowHeight = height;
    setNeedsLayout();
}

Size ActionSheetOptionList::contentSize() const
{
    return Size { bounds().width(), m_rowHeight * static_cast<double>(subviews().size()) };
}

void ActionSheetOptionList::layoutSubviews()
{
    double y = 0;
    for (const auto& button : subviews()) {
        button->setFrame(Rect(0, y, frame().width(), m_rowHeight));
        y += m_rowHeight;
    }
    // The rows or the list's size may have changed, leaving the old offset past the end.
    setContentOffset(clampedOffset(contentOffset()));
    setNeedsDisplay();
}

void ActionSheetOptionList::draw(GraphicsContext& context)
{
    // Starts at 1, as the first row has no line above it: three rows of 44 get lines at 44 and 88.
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

void ActionSheetOptionList::tapBegan(const Touch& touch)
{
    m_tappedButton.reset();
    // The row under the touch: the subview holding whatever the point hits.
    View* button = View::hitTest(convertFromWindow(touch.locationInWindow));
    // Climbs from what was hit, perhaps a label inside a button, to the list's direct child. The
    // base hitTest is used because this class's own returns the list itself.
    while (button && button != this && button->superview() != this)
        button = button->superview();
    if (button && button != this) {
        m_tappedButton = button->weak_from_this();
        button->touchesBegan(touch);
    }
}

void ActionSheetOptionList::tapMoved(const Touch& touch)
{
    if (auto button = m_tappedButton.lock())
        button->touchesMoved(touch);
}

void ActionSheetOptionList::tapEnded(const Touch& touch)
{
    if (auto button = endTap())
        button->touchesEnded(touch);
}

void ActionSheetOptionList::tapCancelled(const Touch& touch)
{
    if (auto button = endTap())
        button->touchesCancelled(touch);
}

std::shared_ptr<View> ActionSheetOptionList::endTap()
{
    auto button = m_tappedButton.lock();
    // Cleared before the caller forwards the touch, and the returned pointer keeps the button
    // alive during that call.
    m_tappedButton.reset();
    return button;
}

void ActionSheetOptionList::revealFocusedDescendant(const View& descendant)
{
    const View* row = &descendant;
    // A view outside the list climbs to null, and nothing scrolls.
    while (row && row->superview() != this)
        row = row->superview();
    if (row)
        scrollRectToVisible(row->frame());
}

}
