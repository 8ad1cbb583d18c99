#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Toolbar;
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
    // Shows the window as the application's side window, beside the key window, which stays key.
    void makeVisibleBesideKeyWindow();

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

    // The title the desktop shows on the window's frame.
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    View* firstResponder() const { return m_firstResponder; }
    void setFirstResponder(View* responder);

    // Redraw bookkeeping. A change in the tree adds the window rectangle it touches (source: the view
    // that changed; null for the whole window); whoever keeps the window's picture takes the rectangles
    // when it redraws them.
    bool needsDisplay() const { return !m_damage.empty(); }
    // Whether the whole window is marked (before its first frame, or after markNeedsDisplay), so that no
    // change can add to it.
    bool isWhollyDamaged() const;
    void markNeedsDisplay() { addDamage(nullptr, bounds()); }
    void addDamage(const View* source, Rect rect);
    // The rectangles changed since the last call, grown to take in every bar whose backdrop they touch
    // (a bar's blur reads all of what lies behind it).
    std::vector<Rect> takeDamage();

    // The bars in the window, told of every change so that they know when what lies behind them changed.
    void addToolbar(Toolbar& toolbar);
    void removeToolbar(Toolbar& toolbar);

    void layoutSubviews() override;

    // One layout pass of the run loop: lays out every view that asked for it (again while a layout asks
    // for more), then lets a root controller that is appearing know it did appear.
    void runLayoutPass();

private:
    void show();
    void beginAppearance();

    std::shared_ptr<ViewController> m_rootViewController;
    std::weak_ptr<View> m_touchedView;
    View* m_firstResponder { nullptr };
    std::vector<Rect> m_damage;
    std::vector<Toolbar*> m_toolbars;
    std::string m_title;
    bool m_pendingDidAppear { false };
    bool m_visible { false };
};

}
