#pragma once

#include "platform/ui/View.h"

namespace ui {

class Window;

// What an alert and an action sheet share: a view laid over a whole window as its topmost child, which
// dims everything under it and takes every touch and wheel turn that reaches it, so that nothing under
// it reacts while it shows. It holds the keyboard focus while it shows, as it holds the touches.
class DimmingOverlay : public View {
public:
    ~DimmingOverlay() override;

    // Whether it shows over a window now.
    bool isVisible() const { return window() != nullptr; }

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void scrollWheel(double deltaY) override;

protected:
    DimmingOverlay();

    // Covers the window and becomes its topmost child. Does nothing without a window, or when the overlay
    // is not held by a shared_ptr (the window keeps it by one).
    void showOver(Window* window);
};

}
