/*
 * Keeps a toolbar as the view's bottom sublayer, sized to its bounds and coloured through its bar
 * tint; it is created during construction, and the other methods rely on that.
 */
#include "editor/BlurView.h"

namespace tintwright {

BlurView::BlurView()
    : BlurView(ui::Rect::null())
{
}

BlurView::BlurView(ui::Rect frame)
    : ui::View(frame)
{
    setup();
}

void BlurView::setup()
{
    setClipsToBounds(true);
    // Keeps a repeated call from adding a second toolbar.
    if (_toolbar)
        return;
    _toolbar = std::make_shared<ui::Toolbar>(bounds());
    insertSublayer(_toolbar, 0);
}

void BlurView::setBlurTintColor(ui::Color color)
{
    _toolbar->setBarTintColor(color);
}

void BlurView::layoutSubviews()
{
    ui::View::layoutSubviews();
    _toolbar->setFrame(bounds());
}

}
