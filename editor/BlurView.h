#pragma once

#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace tintwright {

// A view whose background is a translucent, blurred and tinted rendering of what lies behind it. The
// blur comes from one toolbar, hosted as the lowest layer beneath the view's subviews: it is not a
// subview, takes no touches, and fills the bounds after every layout pass. The view clips to its bounds.
class BlurView : public ui::View {
public:
    // Both go through setup once; a view made without a frame gets its size from its parent's layout.
    BlurView();
    explicit BlurView(ui::Rect frame);
    std::string_view className() const override { return "BlurView"; }

    // Passes the colour straight to the toolbar's bar tint; nothing else keeps it.
    void setBlurTintColor(ui::Color color);
    std::optional<ui::Color> blurTintColor() const { return _toolbar->barTintColor(); }

    const std::shared_ptr<ui::Toolbar>& toolbar() const { return _toolbar; }

    void layoutSubviews() override;

private:
    // Clipping on; the toolbar made and hosted at index 0 only when there is none yet.
    void setup();

    std::shared_ptr<ui::Toolbar> _toolbar;
};

}
