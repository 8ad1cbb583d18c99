/*
 * Implements the view tree: geometry, ownership, layout passes, damage reporting, hit testing,
 * focus and the values shown during an animation. Geometry and appearance setters store the model
 * value at once and call setNeedsDisplay, which hands the window the area to repaint.
 * setNeedsLayout flags the path up through the containers, and layoutIfNeeded later follows those
 * flags down. The window pointer is spread through a whole subtree when it is attached or removed;
 * focus and damage both depend on it. hitTest descends to a target, and events a view does not
 * handle climb its superviews.
 */
#include "platform/ui/View.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTreeDump.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

double currentTime()
{
    auto* application = Application::shared();
    return application ? application->clock().now() : 0;
}

}

View::View(Rect frame)
    : m_frame(frame)
{
}

View::~View()
{
    // Subviews and layers can outlive this view through other shared references; without this
    // their raw back pointers would lead to a destroyed view.
    for (auto& subview : m_subviews)
        subview->m_superview = nullptr;
    for (auto& layer : m_hostedLayers)
        layer->m_layerHost = nullptr;
}

void View::setFrame(Rect frame)
{
    if (frame == m_frame)
        return;
    // Must come before the assignment, while m_frame still holds the old frame.
    Animator::willChangeFrame(*this);
    // A mere move needs no layout, since subview frames are relative to this view; a change to or
    // from a null frame counts as a resize.
    bool resized = frame.size != m_frame.size || frame.isNull() != m_frame.isNull();
    m_frame = frame;
    if (resized)
        setNeedsLayout();
    setNeedsDisplay();
}

Rect View::bounds() const
{
    return Rect(m_boundsOrigin, m_frame.isNull() ? Size() : m_frame.size);
}

void View::setBoundsOrigin(Point origin)
{
    if (origin == m_boundsOrigin)
        return;
    m_boundsOrigin = origin;
    setNeedsDisplay();
}

Point View::center() const
{
    return Point { m_frame.midX(), m_frame.midY() };
}

void View::setCenter(Point center)
{
    Size size = m_frame.isNull() ? Size() : m_frame.size;
    setFrame(Rect(center.x - size.width / 2, center.y - size.height / 2, size.width, size.height));
}

Rect View::windowFrame() const
{
    if (m_frame.isNull())
        return Rect::null();
    View* parent = container();
    if (!parent)
        return m_frame;
    Rect parentFrame = parent->windowFrame();
    if (parentFrame.isNull())
        return Rect::null();
    // Subtracting the parent's bounds origin applies its scrolling: with the parent at window y
    // 100 and scrolled by 30, a frame at y 50 lands at 50 + 100 - 30 = 120.
    return m_frame.offsetBy(parentFrame.x() - parent->m_boundsOrigin.x, parentFrame.y() - parent->m_boundsOrigin.y);
}

Point View::convertFromWindow(Point windowPoint) const
{
    Rect frame = windowFrame();
    if (frame.isNull())
        return windowPoint;
    return Point { windowPoint.x - frame.x() + m_boundsOrigin.x, windowPoint.y - frame.y() + m_boundsOrigin.y };
}

void View::setAlpha(double alpha)
{
    if (alpha == m_alpha)
        return;
    Animator::willChangeAlpha(*this);
    m_alpha = alpha;
    setNeedsDisplay();
}

void View::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    setNeedsDisplay();
}

void View::setBackgroundColor(std::optional<Color> color)
{
    // Unlike setAlpha and setHidden, this marks for redrawing even when the value stays the same.
    m_backgroundColor = std::move(color);
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips)
{
    m_clipsToBounds = clips;
    setNeedsDisplay();
}

void View::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    setNeedsDisplay();
}

void View::setOpaque(bool opaque)
{
    m_opaque = opaque;
    setNeedsDisplay();
}

void View::setUserInteractionEnabled(bool enabled)
{
    m_userInteractionEnabled = enabled;
}

void View::addSubview(std::shared_ptr<View> view)
{
    insertSubview(std::move(view), m_subviews.size());
}

void View::insertSubview(std::shared_ptr<View> view, size_t index)
{
    if (!view || view.get() == this)
        return;
    // Keeps the view alive while it moves from its old place to the new one.
    std::shared_ptr<View> keep = view;
    if (view->m_superview == this) {
        auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
        // The index counts positions before the removal, so taking out an earlier entry shifts it
        // down. Moving A to index 2 in [A, B, C] makes the index 1 and gives [B, A, C], still just
        // before C.
        if (static_cast<size_t>(it - m_subviews.begin()) < index)
            --index;
        m_subviews.erase(it);
    } else {
        // Only the tree link is cut here, not the window pointer, so a move within one window
        // neither drops the focus nor calls didMoveToWindow.
        view->detachFromSuperview();
    }
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->m_superview = this;
    view->m_needsLayout = true;
    setNeedsLayout();
    if (view->m_window != m_window)
        view->setWindowRecursively(m_window);
    setNeedsDisplay();
}

void View::detachFromSuperview()
{
    if (m_superview) {
        View* parent = m_superview;
        auto& siblings = parent->m_subviews;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& v) { return v.get() == this; });
        m_superview = nullptr;
        // The parent is marked while this view is still in its list, so the damaged area includes
        // the place being vacated.
        parent->setNeedsLayout();
        parent->setNeedsDisplay();
        // Last: erasing may drop the last reference to this view.
        if (it != siblings.end())
            siblings.erase(it);
    }
}

void View::removeFromSuperview()
{
    if (!m_superview)
        return;
    // Detaching may drop the superview's reference, the last one; this keeps the view alive for
    // the window update below.
    auto keep = weak_from_this().lock();
    detachFromSuperview();
    if (m_window)
        setWindowRecursively(nullptr);
}

Window* View::window() const
{
    return m_window;
}

bool View::isDescendantOf(const View& ancestor) const
{
    for (const View* view = this; view; view = view->m_superview) {
        if (view == &ancestor)
            return true;
    }
    return false;
}

void View::insertSublayer(std::shared_ptr<View> layer, size_t index)
{
    // A layer that already has a superview or a host is refused, not moved as insertSubview would
    // do.
    if (!layer || layer.get() == this || layer->m_superview || layer->m_layerHost)
        return;
    index = std::min(index, m_hostedLayers.size());
    m_hostedLayers.insert(m_hostedLayers.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->m_layerHost = this;
    // Only layout still pending in the layer is passed up; hosting it does not make this view lay
    // itself out again.
    if (layer->m_needsLayout || layer->m_subtreeNeedsLayout)
        setSubtreeNeedsLayout();
    if (layer->m_window != m_window)
        layer->setWindowRecursively(m_window);
    setNeedsDisplay();
}

void View::setWindowRecursively(Window* window)
{
    // Focus is given up while m_window still names the old window. Each view of the subtree checks
    // itself, so a focused descendant is covered too.
    if (m_window && m_window != window && m_window->firstResponder() == this)
        m_window->setFirstResponder(nullptr);
    bool changed = m_window != window;
    m_window = window;
    for (auto& layer : m_hostedLayers)
        layer->setWindowRecursively(window);
    for (auto& subview : m_subviews)
        subview->setWindowRecursively(window);
    if (changed)
        didMoveToWindow();
}

void View::setSubtreeNeedsLayout()
{
    // The climb stops at the first view already flagged, relying on the rule that the containers
    // above a flagged view are flagged as well.
    for (View* view = this; view && !view->m_subtreeNeedsLayout; view = view->container())
        view->m_subtreeNeedsLayout = true;
}

void View::setNeedsLayout()
{
    m_needsLayout = true;
    setSubtreeNeedsLayout();
}

void View::layoutIfNeeded()
{
    if (!m_needsLayout && !m_subtreeNeedsLayout)
        return;
    auto keep = weak_from_this().lock();
    if (m_needsLayout) {
        // Cleared before the call, so that a setNeedsLayout made during layoutSubviews stays
        // recorded for the next pass.
        m_needsLayout = false;
        layoutSubviews();
        if (m_viewController)
            m_viewController->viewDidLayoutSubviews();
    }
    // Cleared between the view's own layout and the walk: subviews that layoutSubviews has just
    // marked are served below, while requests that climb up during the walk set the flag again for
    // the next pass.
    m_subtreeNeedsLayout = false;
    // Copies: a layout may add or remove views.
    auto layers = m_hostedLayers;
    for (auto& layer : layers)
        layer->layoutIfNeeded();
    auto subviews = m_subviews;
    for (auto& subview : subviews)
        subview->layoutIfNeeded();
}

// The last drawn area is joined in because the current one may no longer cover it: a view just
// hidden has a null visible extent, yet its old pixels must be repainted. A view without a window
// reports nothing.
void View::setNeedsDisplay()
{
    // Where the subtree lies costs text measuring for labels; when the whole window is to be drawn anyway
    // (as a headless window always is, until someone keeps its picture), it is not worked out.
    if (m_window && !m_window->isWhollyDamaged())
        m_window->addDamage(this, m_drawnExtent.unionWith(visibleExtent()));
}

Rect View::visibleExtent() const
{
    Rect frame = windowFrame();
    if (frame.isNull())
        return Rect::null();
    Rect extent = subtreeExtent(frame.origin);
    for (const View* ancestor = container(); ancestor && !extent.isEmpty(); ancestor = ancestor->container()) {
        if (ancestor->m_clipsToBounds)
            extent = extent.intersection(ancestor->windowFrame());
    }
    return extent;
}

Rect View::subtreeExtent(Point frameOrigin) const
{
    if (m_hidden || m_alpha <= 0 || m_frame.isNull())
        return Rect::null();
    Rect frame(frameOrigin, m_frame.size);
    // Nothing below can paint outside a clipping view, so its frame is the answer and the subtree
    // need not be walked.
    if (m_clipsToBounds)
        return frame;
    // Offset from this view's bounds coordinates to window points: a frame origin of (10, 100)
    // with a bounds origin of (0, 30) gives (10, 70), so a subview at y 50 starts at y 120.
    double dx = frameOrigin.x - m_boundsOrigin.x, dy = frameOrigin.y - m_boundsOrigin.y;
    Rect extent = frame.unionWith(inkBounds().offsetBy(dx, dy));
    for (const auto* views : { &m_hostedLayers, &m_subviews }) {
        for (const auto& view : *views) {
            if (!view->m_frame.isNull())
                extent = extent.unionWith(view->subtreeExtent(Point { view->m_frame.x() + dx, view->m_frame.y() + dy }));
        }
    }
    return extent;
}

bool View::pointInside(Point point) const
{
    return bounds().contains(point);
}

View* View::hitTest(Point point)
{
    if (m_hidden || !m_userInteractionEnabled || m_alpha < 0.01 || !pointInside(point))
        return nullptr;
    // Later subviews lie on top, so they are asked first. One that returns null lets the point
    // fall through to those beneath, and finally to this view itself.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        View& subview = **it;
        if (subview.m_frame.isNull())
            continue;
        // The inverse of the offset used for drawing: point (30, 90) in a subview framed at (10,
        // 50) and scrolled to (0, 200) becomes (20, 240).
        Point local { point.x - subview.m_frame.x() + subview.m_boundsOrigin.x,
            point.y - subview.m_frame.y() + subview.m_boundsOrigin.y };
        if (View* hit = subview.hitTest(local))
            return hit;
    }
    return this;
}

void View::touchesBegan(const Touch& touch)
{
    // The call is virtual, so the climb ends at the first superview whose override does not pass
    // the touch on. It follows superviews only: a hosted layer has none and does not forward to
    // its host.
    if (m_superview)
        m_superview->touchesBegan(touch);
}

void View::touchesMoved(const Touch& touch)
{
    if (m_superview)
        m_superview->touchesMoved(touch);
}

void View::touchesEnded(const Touch& touch)
{
    if (m_superview)
        m_superview->touchesEnded(touch);
}

void View::touchesCancelled(const Touch& touch)
{
    if (m_superview)
        m_superview->touchesCancelled(touch);
}

void View::scrollWheel(double deltaY)
{
    if (m_superview)
        m_superview->scrollWheel(deltaY);
}

bool View::becomeFirstResponder()
{
    if (!canBecomeFirstResponder() || !m_window)
        return false;
    m_window->setFirstResponder(this);
    return true;
}

bool View::resignFirstResponder()
{
    // isFirstResponder is true only with a window, so m_window is not null here. A view without
    // the focus still answers true.
    if (isFirstResponder())
        m_window->setFirstResponder(nullptr);
    return true;
}

bool View::isFirstResponder() const
{
    return m_window && m_window->firstResponder() == this;
}

bool View::showsFocusRing() const
{
    return isFirstResponder() && m_window->showsFocusRing();
}

void View::dumpProperties(core::Value& object) const
{
    object["class"] = std::string(className());
    object["frame"] = dumpRect(m_frame);
    object["windowFrame"] = dumpRect(windowFrame());
    object["alpha"] = m_alpha;
    object["hidden"] = m_hidden;
    object["backgroundColor"] = dumpColor(m_backgroundColor);
    object["clipsToBounds"] = m_clipsToBounds;
    // Only while the ring shows it, so that what the mouse alone does dumps as before.
    if (showsFocusRing())
        object["focused"] = true;
}

double View::presentationAlpha() const
{
    if (!m_alphaAnimation)
        return m_alpha;
    double now = currentTime();
    const auto& animation = *m_alphaAnimation;
    // Linear in the progress value: from 0.2 to 1.0 at progress 0.5 shows 0.6. The model alpha
    // already holds its new value meanwhile.
    return animation.from + (animation.to - animation.from) * animation.progress(now);
}

Rect View::presentationFrame() const
{
    if (!m_frameAnimation)
        return m_frame;
    const auto& animation = *m_frameAnimation;
    // Read once, so that all four components belong to the same instant.
    double p = animation.progress(currentTime());
    auto mix = [p](double a, double b) { return a + (b - a) * p; };
    return Rect(mix(animation.from.x(), animation.to.x()), mix(animation.from.y(), animation.to.y()),
        mix(animation.from.width(), animation.to.width()), mix(animation.from.height(), animation.to.height()));
}

void View::animate(double duration, double delay, AnimationOptions, std::function<void()> animations,
    std::function<void(bool finished)> completion)
{
    // The animator takes over both callbacks; the options argument is unnamed and has no effect on
    // either path.
    if (auto* application = Application::shared()) {
        application->animator().animate(duration, delay, std::move(animations), std::move(completion));
        return;
    }
    // Without a run loop there is nothing to show: the new state applies and the completion follows
    // on the main queue, as it would after the animation.
    if (animations)
        animations();
    if (completion)
        core::DispatchQueue::main().async([completion = std::move(completion)] { completion(true); });
}

}
