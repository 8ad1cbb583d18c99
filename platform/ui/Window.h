#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {

class ViewController;

// The application's window: the root of the view tree. Its root controller's view fills it; alerts and
// action sheets are added over that as its topmost children while they show. It routes touches to the
// view hit at touch-down and keys to the first responder.
class Window : public View {
public:
    explicit Window(Rect frame);
    ~Window() override;
    std::string_view className() const override { return "Window"; }

    // Shows the window and makes it the application's key window (it may have no root controller yet).
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Installs the controller's view as the window's content; when the window is visible, the controller
    // gets viewWillAppear now and viewDidAppear after the next layout pass.
    void setRootViewController(std::shared_ptr<ViewController> controller);
    const std::shared_ptr<ViewController>& rootViewController() const { return m_rootViewController; }

    // Input, as the host delivers it (points in window coordinates).
    void touchDown(Point point);
    void touchMoved(Point point);
    void touchUp(Point point);
    void wheel(Point point, double deltaY);
    void key(Key key);
    void text(std::string_view text);

    View* firstResponder() const { return m_firstResponder; }
    void setFirstResponder(View* responder);

    // Redraw bookkeeping: any change in the tree marks the window; the host draws and clears the mark.
    bool needsDisplay() const { return m_needsDisplay; }
    void markNeedsDisplay() { m_needsDisplay = true; }
    void clearNeedsDisplay() { m_needsDisplay = false; }

    void layoutSubviews() override;

    // One layout pass of the run loop: lays out every view that asked for it (again while a layout asks
    // for more), then lets a root controller that is appearing know it did appear.
    void runLayoutPass();

private:
    void beginAppearance();

    std::shared_ptr<ViewController> m_rootViewController;
    std::weak_ptr<View> m_touchedView;
    View* m_firstResponder { nullptr };
    bool m_needsDisplay { true };
    bool m_pendingDidAppear { false };
    bool m_visible { false };
};

}
