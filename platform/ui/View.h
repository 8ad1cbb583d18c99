#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {

class GraphicsContext;
class ViewController;
class Window;

enum class AnimationOptions { None };

// A rectangle of the window that draws, lays out its subviews and takes touches. Views are created with
// std::make_shared and held by std::shared_ptr: a superview owns its subviews; the superview pointer is
// a back reference. Main thread only.
class View : public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = Rect::null());
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The most derived class name, as the view tree dump shows it.
    virtual std::string_view className() const { return "View"; }

    // Geometry. The frame is in the superview's coordinates; the bounds origin is the scroll offset of
    // what the view shows (non-zero only for scrolling views). Changing the size asks for a layout pass.
    Rect frame() const { return m_frame; }
    virtual void setFrame(Rect frame);
    Rect bounds() const;
    void setBoundsOrigin(Point origin);
    Point center() const;
    void setCenter(Point center);
    // Where the view lies in window points.
    Rect windowFrame() const;
    Point convertFromWindow(Point windowPoint) const;

    // Appearance. Each setter marks the window for redrawing.
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    const std::optional<Color>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<Color> color);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque);
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled);

    // The view tree. addSubview puts the view on top of the existing subviews (taking it out of any
    // earlier superview first).
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, size_t index);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    View* superview() const { return m_superview; }
    Window* window() const;
    bool isDescendantOf(const View& ancestor) const;

    // Another view's layer hosted beneath this view's subviews: drawn first, clipped with this view, laid
    // out by whoever owns it, never hit-tested and not a subview (a toolbar's blur behind a bar's contents).
    void insertSublayer(std::shared_ptr<View> layer, size_t index);
    const std::vector<std::shared_ptr<View>>& hostedLayers() const { return m_hostedLayers; }
    // The view hosting this one as a layer (null when it is not a hosted layer).
    View* layerHost() const { return m_layerHost; }

    // Layout. layoutIfNeeded runs layoutSubviews (and then the owning controller's viewDidLayoutSubviews)
    // on every view of the subtree that asked for it, parents before children.
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() { }

    // Drawing. draw() paints the view's own content in its bounds coordinates, after the background
    // and before the subviews. setNeedsDisplay marks for redrawing the part of the window where this
    // view and its subviews were last drawn and where they draw now.
    virtual void draw(GraphicsContext&) { }
    void setNeedsDisplay();
    // Where draw() may paint, in bounds coordinates: the bounds, unless a subclass draws beyond them.
    virtual Rect inkBounds() const { return bounds(); }

    // Hit testing: the deepest visible, interaction-enabled view under the point (in this view's
    // coordinates), or null. Hidden views, views with alpha below 0.01 and views without interaction
    // take no touches, nor do their subviews; as on the phone, a point outside a view's bounds reaches
    // none of its subviews, whether or not the view clips.
    virtual View* hitTest(Point point);
    bool pointInside(Point point) const;

    // Touch and wheel events; by default passed to the superview.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    virtual void scrollWheel(double deltaY);

    // Keyboard focus. Only views that can become first responder take it; those that can are also the
    // stops of the window's focus chain (Tab), in the tree's order, while they are visible and take touches.
    virtual bool canBecomeFirstResponder() const { return false; }
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;
    virtual void didBecomeFirstResponder() { }
    virtual void didResignFirstResponder() { }
    // Tab or Shift+Tab (forward false) brought the focus here; a view with stops of its own (a list's
    // rows, a picture's parts) starts at its first or its last.
    virtual void didReceiveKeyboardFocus(bool /*forward*/) { }
    // A key for the focused view; true when it was used. Keys it leaves go to its superviews (and their
    // controllers) in turn; Tab it leaves moves the focus.
    virtual bool keyPressed(const KeyPress&) { return false; }
    virtual void textInput(std::string_view) { }
    // A view inside this one took the keyboard focus: a view that scrolls brings it into view.
    virtual void revealFocusedDescendant(const View&) { }
    // Where the focus ring goes while this view shows the keyboard focus, in bounds coordinates.
    virtual Rect focusRingRect() const { return bounds(); }
    // Whether this view has the keyboard focus and the ring shows it (a key moved the focus since the
    // last click).
    bool showsFocusRing() const;

    // A layer that holds the keyboard focus while it shows (an alert, a sheet, a screen laid over the
    // others): Tab moves only among the stops inside the topmost such layer, and the focus, when the
    // keyboard shows it, goes into the layer as it comes and back to where it was as it goes.
    bool holdsKeyboardFocus() const { return m_holdsKeyboardFocus; }
    void setHoldsKeyboardFocus(bool holds) { m_holdsKeyboardFocus = holds; }
    // The stop the focus goes to first inside such a layer (by default its first stop). Non-owning.
    View* preferredFocusView() const { return m_preferredFocusView.lock().get(); }
    void setPreferredFocusView(const std::shared_ptr<View>& view) { m_preferredFocusView = view; }

    // Called after the view joined or left a window (directly or through an ancestor).
    virtual void didMoveToWindow() { }

    // The view tree dump: adds this view's properties (class, frames, alpha, ... and a subclass's own)
    // to the object. Children are added by the dump itself.
    virtual void dumpProperties(core::Value& object) const;

    // The controller whose root view this is (set by ViewController), told after each layout pass.
    ViewController* viewController() const { return m_viewController; }
    void setViewController(ViewController* controller) { m_viewController = controller; }

    // What the renderer shows while an animation runs; the model values above change at once.
    double presentationAlpha() const;
    Rect presentationFrame() const;

    // Applies what `animations` sets as the new model state at once, shows alpha and frame changes
    // interpolated over `duration` on the application's clock, then runs `completion` once on the main
    // thread (with true when the animation ran to its end).
    static void animate(double duration, double delay, AnimationOptions options,
        std::function<void()> animations, std::function<void(bool finished)> completion);

private:
    friend class Animator;
    friend class Renderer;
    friend class Window;

    // Where the subtree draws now by the model frames, in window points, clipped by this view when it
    // clips and by its clipping ancestors; empty when it draws nothing.
    Rect visibleExtent() const;
    // The same before the ancestors' clipping, for a view whose frame origin lies at `frameOrigin` in
    // window points.
    Rect subtreeExtent(Point frameOrigin) const;

    void setWindowRecursively(Window* window);
    void setSubtreeNeedsLayout();
    void detachFromSuperview();
    // The view whose coordinates this one's frame is in: its superview, or the view hosting it as a layer.
    View* container() const { return m_superview ? m_superview : m_layerHost; }

    Rect m_frame;
    Point m_boundsOrigin;
    double m_alpha { 1 };
    bool m_hidden { false };
    std::optional<Color> m_backgroundColor;
    bool m_clipsToBounds { false };
    double m_cornerRadius { 0 };
    bool m_opaque { true };
    bool m_userInteractionEnabled { true };
    bool m_holdsKeyboardFocus { false };
    std::weak_ptr<View> m_preferredFocusView;
    bool m_needsLayout { true };
    // Some view below this one needs layout: layoutIfNeeded walks only the branches that do.
    bool m_subtreeNeedsLayout { false };
    std::vector<std::shared_ptr<View>> m_subviews;
    std::vector<std::shared_ptr<View>> m_hostedLayers;
    View* m_superview { nullptr };
    // Back reference to the view hosting this one as a layer; it owns this view while it is set.
    View* m_layerHost { nullptr };
    Window* m_window { nullptr };
    ViewController* m_viewController { nullptr };
    // Where the renderer last drew this subtree (window points), so that a change repaints it there.
    Rect m_drawnExtent { Rect::null() };
    std::optional<PropertyAnimation<double>> m_alphaAnimation;
    std::optional<PropertyAnimation<Rect>> m_frameAnimation;
};

}
