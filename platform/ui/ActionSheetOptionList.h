#pragma once

#include "platform/ui/ScrollView.h"

#include <memory>

namespace ui {

// The part of an action sheet whose options are too many for the window: their buttons stacked in
// rows of equal height inside a band that scrolls as a ScrollView does. A touch goes to the button
// under it until it moves far enough to be a drag; a drag scrolls and taps nothing.
class ActionSheetOptionList : public ScrollView {
public:
    ActionSheetOptionList();
    ~ActionSheetOptionList() override;
    std::string_view className() const override { return "ActionSheetOptionList"; }

    // Stacks the subviews (the option buttons, in order) in rows of this height across the list's
    // width, keeping the scroll offset within the new content.
    void setRowHeight(double height);
    // The list's width by the height of all its rows.
    Size contentSize() const override;

    void layoutSubviews() override;
    // Hairlines between the rows.
    void draw(GraphicsContext& context) override;
    // Every touch inside the list comes here first, so that a drag that starts on a button scrolls.
    View* hitTest(Point point) override;
    // Scrolls as little as shows the whole row of the focused option.
    void revealFocusedDescendant(const View& descendant) override;

protected:
    // The button under the touch-down follows the tap.
    void tapBegan(const Touch& touch) override;
    void tapMoved(const Touch& touch) override;
    void tapEnded(const Touch& touch) override;
    void tapCancelled(const Touch& touch) override;

private:
    // Forgets the tap; returns the button still following it, if any.
    std::shared_ptr<View> endTap();

    double m_rowHeight { 0 };
    std::weak_ptr<View> m_tappedButton;
};

}
