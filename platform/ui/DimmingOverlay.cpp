/*
 * Covers a window with a translucent black view whose empty touch and wheel handlers swallow
 * input.
 */
#include "platform/ui/DimmingOverlay.h"

#include "platform/ui/Window.h"

namespace ui {

namespace {

const Color dimColor = Color::colorWithWhite(0, 0.4);

}

DimmingOverlay::DimmingOverlay()
    : View(Rect::null())
{
    setBackgroundColor(dimColor);
    setOpaque(false);
    setHoldsKeyboardFocus(true);
}

DimmingOverlay::~DimmingOverlay() = default;

void DimmingOverlay::showOver(Window* window)
{
    // The window shares ownership of the overlay, so an existing shared_ptr is needed; lock gives
    // null without one, and nothing is shown.
    auto self = weak_from_this().lock();
    if (!window || !self)
        return;
    setFrame(window->bounds());
    window->addSubview(self);
}

void DimmingOverlay::touchesBegan(const Touch&)
{
}

void DimmingOverlay::touchesMoved(const Touch&)
{
}

void DimmingOverlay::touchesEnded(const Touch&)
{
}

void DimmingOverlay::touchesCancelled(const Touch&)
{
}

void DimmingOverlay::scrollWheel(double)
{
}

}
