#pragma once

#include "platform/ui/View.h"

#include <optional>

namespace ui {

// A view that shows part of a taller content and scrolls vertically over it: by dragging and by the
// mouse wheel, within the content's edges widened by the content inset. The content offset is the
// bounds origin, so subviews lie in content coordinates.
//
// A touch is a tap until it moves further than dragThreshold from where it went down; then it is a drag,
// which scrolls (while scrolling is enabled) and never taps. Subclasses learn of the tap through the tap
// hooks and decide what it does (select a row, press a button).
class ScrollView : public View {
public:
    explicit ScrollView(Rect frame = Rect::null());
    ~ScrollView() override;
    std::string_view className() const override { return "ScrollView"; }

    // The size of what the view scrolls over, in content points; subclasses measure it.
    virtual Size contentSize() const = 0;

    // The inset widens the scrollable area around the content. While the offset shows the inset's
    // top-left corner, a new inset moves it along, so a view starts with the inset's top in view.
    EdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(EdgeInsets inset);
    // The content point shown at the view's top-left corner. Set from code it is not clamped.
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);

    // While disabled, drags still take the touch from a tap but move nothing, and the wheel goes on to
    // the superview.
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    // Scrolls as little as brings the rectangle (in content points) between the top and the bottom inset,
    // within the content's edges. A rectangle already in view leaves the offset as it is.
    void scrollRectToVisible(Rect rect);

    void touchesBegan(const Touch& touch) final;
    void touchesMoved(const Touch& touch) final;
    void touchesEnded(const Touch& touch) final;
    void touchesCancelled(const Touch& touch) final;
    // Scrolls by deltaY points (positive towards the end of the content) while scrolling is enabled;
    // otherwise passes the wheel on to the superview.
    void scrollWheel(double deltaY) override;

    // Adds "contentOffset".
    void dumpProperties(core::Value& object) const override;

protected:
    // The offset moved to within the content's edges (vertically; the horizontal offset stays).
    Point clampedOffset(Point offset) const;
    // The content offset changed (by a drag, the wheel or code); a view that lays out only what shows
    // asks for a layout pass here.
    virtual void contentOffsetDidChange() { }

    // The tap hooks. A touch went down; it moved while still a tap; it came up as a tap; it was
    // cancelled, or became a drag, before coming up.
    virtual void tapBegan(const Touch&) { }
    virtual void tapMoved(const Touch&) { }
    virtual void tapEnded(const Touch&) { }
    virtual void tapCancelled(const Touch&) { }

private:
    struct TouchTracking {
        Point startInWindow;
        Point startOffset;
        bool dragging { false };
    };

    EdgeInsets m_contentInset;
    bool m_scrollEnabled { true };
    std::optional<TouchTracking> m_touch;
};

}
