#pragma once

#include "platform/ui/View.h"

#include <optional>

namespace ui {

class Button;

// The part of an action sheet whose options are too many for the window: their buttons stacked in
// rows of equal height inside a clipped band that scrolls by dragging and by the mouse wheel, within
// its content's edges. A touch goes to the button under it until it moves far enough to be a drag; a
// drag scrolls and taps nothing.
class ActionSheetOptionList : public View {
public:
    ActionSheetOptionList();
    ~ActionSheetOptionList() override;
    std::string_view className() const override { return "ActionSheetOptionList"; }

    // Stacks the subviews (the option buttons, in order) in rows of this height across the list's
    // width, keeping the scroll offset within the new content.
    void setRowHeight(double height);
    double contentHeight() const;
    Point contentOffset() const { return bounds().origin; }

    void layoutSubviews() override;
    // Hairlines between the rows.
    void draw(GraphicsContext& context) override;
    // Every touch inside the list comes here first, so that a drag that starts on a button scrolls.
    View* hitTest(Point point) override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void scrollWheel(double deltaY) override;
    // Scrolls as little as shows the whole row of the focused option.
    void revealFocusedDescendant(const View& descendant) override;
    // Adds "contentOffset".
    void dumpProperties(core::Value& object) const override;

private:
    struct TouchTracking {
        Point startInWindow;
        double startOffset { 0 };
        // The button under the touch-down; it follows the touch until a drag takes over.
        std::weak_ptr<View> button;
        bool dragging { false };
    };

    void scrollTo(double offset);
    // Forgets the touch; returns the button still following it, if any.
    std::shared_ptr<View> endTouch();

    double m_rowHeight { 0 };
    std::optional<TouchTracking> m_touch;
};

}
