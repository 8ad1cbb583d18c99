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
// view hit at touch-down and keys to the first responder, and moves the keyboard focus along its
// FocusChain (the platform draws the focus ring, FocusRing, only while a key shows the focus).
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
    // A key for this window (Application::key chooses the window): Tab, unless the focused view uses it,
    // moves the focus along the chain (not past its end: false then); any other key goes to the first
    // responder, then up its superviews and their controllers, until one uses it. True when used.
    // A key that moves the focus, and any key while the focus came by keyboard, shows the focus ring.
    bool key(KeyPress press);
    void text(std::string_view text);

    // Keyboard focus along the window's FocusChain. moveFocus: to the stop after (before) the focused
    // one; past the chain's end it wraps round when `wrap`, else returns false and leaves the focus.
    // focusChainStart: to where the chain starts (FocusChain::start); false when it has no stops.
    bool moveFocus(bool forward, bool wrap);
    bool focusChainStart(bool forward);
    // Whether the focus stays in a layer of this window that holds it (an alert, the picker).
    bool holdsFocusInLayer() const;
    // Gives the view the focus as a key does: the ring shows it.
    void focusByKeyboard(View& view);
    // Whether the first responder shows the focus ring: it came by keyboard and no click came since.
    bool showsFocusRing() const;
    // Marks the first responder for redrawing when it shows the ring (as the ring comes or goes).
    void redrawFocusRing();

    // The title the desktop shows on the window's frame.
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    View* firstResponder() const { return m_firstResponder; }
    // The first responder, else the view that last lost a focus the keyboard gave it (still in the window).
    View* keyboardFocusPosition() const;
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
    // After each layout pass: the focus goes into a layer holding it as the layer comes, and back to
    // where it was as the layer goes, while the keyboard shows the focus.
    void followFocusLayers();

    // A layer that holds the focus, and the view that had the focus (in any window) when it came.
    struct FocusLayer {
        std::weak_ptr<View> layer;
        std::weak_ptr<View> focusBefore;
    };

    std::shared_ptr<ViewController> m_rootViewController;
    std::weak_ptr<View> m_touchedView;
    View* m_firstResponder { nullptr };
    // The first responder came by a key (Tab, or a key that moved the focus), not by a touch or code.
    bool m_focusByKeyboard { false };
    bool m_handlingKey { false };
    // The view that last lost a focus the keyboard gave it (a button disabled while it works, say): Tab
    // goes on from there, and a layer that comes meanwhile gives the focus back there.
    std::weak_ptr<View> m_lastKeyboardFocus;
    std::vector<FocusLayer> m_focusLayers;
    std::vector<Rect> m_damage;
    std::vector<Toolbar*> m_toolbars;
    std::string m_title;
    bool m_pendingDidAppear { false };
    bool m_visible { false };
};

}
