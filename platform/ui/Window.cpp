/*
 * Routes input, focus, layout and redraw for one tree of views. Input goes to a remembered view:
 * the one hit at touch-down, or the first responder. Focus changes meet in setFirstResponder,
 * which reads m_handlingKey to tell a focus that came by key from one that did not, so callers set
 * that flag around it. A layout pass settles the tree first, then reports a pending appearance,
 * then lets the focus follow layers that came or went. Changed rectangles gather in m_damage until
 * takeDamage empties it.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Layouts that keep asking for more stop after this many rounds in one pass.
constexpr int maximumLayoutRounds = 8;
// Damage kept as separate rectangles up to this many; beyond, one rectangle holding them all.
constexpr size_t maximumDamageRectangles = 16;

}

Window::Window(Rect frame)
    : View(frame)
{
    // The window is the root of its own tree, so window() compares equal to it for views that
    // belong here.
    m_window = this;
    markNeedsDisplay();
}

// Subviews are shared and may outlive the window, so their raw superview and window pointers are
// cleared before the list lets go of them.
Window::~Window()
{
    if (auto* application = Application::shared(); application && application->keyWindow() == this)
        application->setKeyWindow(nullptr);
    if (auto* application = Application::shared(); application && application->sideWindow() == this)
        application->setSideWindow(nullptr);
    m_firstResponder = nullptr;
    for (auto& subview : m_subviews) {
        subview->m_superview = nullptr;
        subview->setWindowRecursively(nullptr);
    }
    m_subviews.clear();
}

void Window::makeKeyAndVisible()
{
    if (auto* application = Application::shared())
        application->setKeyWindow(this);
    show();
}

void Window::makeVisibleBesideKeyWindow()
{
    if (auto* application = Application::shared())
        application->setSideWindow(this);
    show();
}

void Window::show()
{
    // Showing a visible window again only asks for layout and redraw; the controller does not get
    // a second viewWillAppear.
    if (!m_visible) {
        m_visible = true;
        beginAppearance();
    }
    setNeedsLayout();
    markNeedsDisplay();
}

bool Window::isKeyWindow() const
{
    auto* application = Application::shared();
    return application && application->keyWindow() == this;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == m_rootViewController)
        return;
    // The local copy keeps the old controller alive through both callbacks. It is still the root
    // during viewWillDisappear, and no longer the root when viewDidDisappear runs.
    if (auto old = m_rootViewController) {
        if (m_visible)
            old->viewWillDisappear(false);
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        m_rootViewController = nullptr;
        if (m_visible)
            old->viewDidDisappear(false);
    }
    m_rootViewController = std::move(controller);
    // Drops a viewDidAppear still owed to the old controller, which would otherwise reach the new
    // one. beginAppearance below sets it again for a visible window.
    m_pendingDidAppear = false;
    if (!m_rootViewController)
        return;
    const auto& view = m_rootViewController->view();
    view->setFrame(bounds());
    // Index 0 is the back of the subviews, so alerts already showing stay in front of the new
    // content.
    insertSubview(view, 0);
    if (m_visible)
        beginAppearance();
}

void Window::beginAppearance()
{
    if (!m_rootViewController)
        return;
    m_rootViewController->viewWillAppear(false);
    m_pendingDidAppear = true;
}

void Window::runLayoutPass()
{
    // A layout may mark views again, so rounds repeat until both flags are clear. After eight
    // rounds the flags simply stay set, and the rest waits for a later pass.
    for (int round = 0; round < maximumLayoutRounds && (m_needsLayout || m_subtreeNeedsLayout); ++round)
        layoutIfNeeded();
    if (m_pendingDidAppear) {
        // Cleared before the callback: a root installed during viewDidAppear sets the flag again,
        // and its own viewDidAppear then comes with the next pass.
        m_pendingDidAppear = false;
        // Keeps the controller alive through its callback even if it replaces itself as root.
        auto controller = m_rootViewController;
        controller->viewDidAppear(false);
    }
    followFocusLayers();
}

// m_focusLayers is a stack, newest layer last. If a picker comes over an alert, the picker's entry
// remembers a view in the alert; when the picker goes, the focus returns there, and the alert's
// entry stays for its own turn.
void Window::followFocusLayers()
{
    auto* application = Application::shared();
    // Layers that went, topmost first: the focus goes back to what had it before the layer came.
    while (!m_focusLayers.empty()) {
        auto layer = m_focusLayers.back().layer.lock();
        if (layer && layer->window() == this && FocusChain::isShown(*layer))
            break;
        auto before = m_focusLayers.back().focusBefore.lock();
        m_focusLayers.pop_back();
        // The focus is handed back only if it went with the layer: nothing has it, the layer is
        // destroyed, or the responder is still inside the layer. A focus already moved elsewhere
        // is left alone.
        bool focusLeft = !m_firstResponder || !layer || m_firstResponder->isDescendantOf(*layer);
        if (application && application->isFocusRingVisible() && focusLeft && before && before->window()
            && FocusChain(*before->window()).contains(before.get()))
            before->window()->focusByKeyboard(*before);
    }
    View* top = FocusChain::topmostLayer(*this);
    if (!top || (!m_focusLayers.empty() && m_focusLayers.back().layer.lock().get() == top))
        return;
    // Looks across the application first, since the focus may be in the other window when the
    // layer comes. The entry is pushed even while the ring is hidden, so the way back is known if
    // a key shows it later.
    View* focused = application && application->focusedView() ? application->focusedView() : keyboardFocusPosition();
    m_focusLayers.push_back(FocusLayer { top->weak_from_this(), focused ? focused->weak_from_this() : std::weak_ptr<View>() });
    if (application && application->isFocusRingVisible() && !(m_firstResponder && m_firstResponder->isDescendantOf(*top))) {
        if (View* start = FocusChain(*this).start(true))
            focusByKeyboard(*start);
    }
}

void Window::layoutSubviews()
{
    // The root controller's view fills the window (alerts and sheets size themselves when shown).
    if (m_rootViewController && m_rootViewController->isViewLoaded())
        m_rootViewController->view()->setFrame(bounds());
}

void Window::touchDown(Point point)
{
    // A click hides the focus ring until the next key.
    if (auto* application = Application::shared())
        application->setFocusRingVisible(false);
    View* hit = hitTest(point);
    if (!hit) {
        m_touchedView.reset();
        return;
    }
    m_touchedView = hit->weak_from_this();
    hit->touchesBegan(Touch { point });
}

void Window::touchMoved(Point point)
{
    if (auto view = m_touchedView.lock())
        view->touchesMoved(Touch { point });
}

void Window::touchUp(Point point)
{
    auto view = m_touchedView.lock();
    // Forgotten before the callback, so a touch ended by code that runs inside touchesEnded cannot
    // be delivered twice.
    m_touchedView.reset();
    if (view)
        view->touchesEnded(Touch { point });
}

void Window::wheel(Point point, double deltaY)
{
    if (View* hit = hitTest(point))
        hit->scrollWheel(deltaY);
}

bool Window::key(KeyPress press)
{
    View* responder = m_firstResponder;
    // Keeps the responder alive through what its key does (a key may close the screen it is on). Views
    // that leave a key alone change nothing, so walking up past them is safe; the walk stops at the one
    // that uses it.
    auto keep = responder ? responder->weak_from_this().lock() : nullptr;
    // The old value is put back afterwards rather than false, so a key handled inside another
    // leaves the outer one still marked as handling.
    bool wasHandling = std::exchange(m_handlingKey, true);
    bool used = false;
    if (press.key == Key::Tab) {
        // Tab is offered to the responder alone, not to its superviews. Without wrapping, the
        // result is false at the chain's end, which lets the caller take the focus elsewhere.
        used = (responder && responder->keyPressed(press)) || moveFocus(!press.shift, false);
    } else {
        for (View* view = responder; view && !used; view = view->superview()) {
            auto* controller = view->viewController();
            used = view->keyPressed(press) || (controller && controller->keyPressed(press));
        }
    }
    m_handlingKey = wasHandling;
    if (m_firstResponder && m_focusByKeyboard) {
        if (auto* application = Application::shared())
            application->setFocusRingVisible(true);
    }
    return used;
}

View* Window::keyboardFocusPosition() const
{
    if (m_firstResponder)
        return m_firstResponder;
    auto last = m_lastKeyboardFocus.lock();
    return last && last->window() == this ? last.get() : nullptr;
}

bool Window::moveFocus(bool forward, bool wrap)
{
    View* next = FocusChain(*this).next(keyboardFocusPosition(), forward, wrap);
    if (!next)
        return false;
    focusByKeyboard(*next);
    next->didReceiveKeyboardFocus(forward);
    return true;
}

bool Window::focusChainStart(bool forward)
{
    View* start = FocusChain(*this).start(forward);
    if (!start)
        return false;
    focusByKeyboard(*start);
    start->didReceiveKeyboardFocus(forward);
    return true;
}

bool Window::holdsFocusInLayer() const
{
    return FocusChain::topmostLayer(*this) != nullptr;
}

void Window::focusByKeyboard(View& view)
{
    // Makes setFirstResponder record a keyboard focus even when no key is being handled, as when a
    // layer gives the focus back.
    bool wasHandling = std::exchange(m_handlingKey, true);
    setFirstResponder(&view);
    m_handlingKey = wasHandling;
    for (View* ancestor = view.superview(); ancestor; ancestor = ancestor->superview())
        ancestor->revealFocusedDescendant(view);
    if (auto* application = Application::shared())
        application->setFocusRingVisible(true);
    // Needed when the view was already first responder, since setFirstResponder then returns
    // without any redraw.
    view.setNeedsDisplay();
}

bool Window::showsFocusRing() const
{
    auto* application = Application::shared();
    return m_firstResponder && m_focusByKeyboard && application && application->isFocusRingVisible();
}

void Window::redrawFocusRing()
{
    if (m_firstResponder && m_focusByKeyboard)
        m_firstResponder->setNeedsDisplay();
}

void Window::text(std::string_view text)
{
    if (m_firstResponder)
        m_firstResponder->textInput(text);
}

void Window::setFirstResponder(View* responder)
{
    if (responder == m_firstResponder) {
        // Setting the same responder again can turn a focus into a keyboard one, but does not undo
        // that.
        m_focusByKeyboard = m_focusByKeyboard || m_handlingKey;
        return;
    }
    View* previous = m_firstResponder;
    // Read before the members change, because showsFocusRing answers for the current responder.
    bool previousShowedRing = showsFocusRing();
    if (previous && m_focusByKeyboard)
        m_lastKeyboardFocus = previous->weak_from_this();
    m_firstResponder = responder;
    m_focusByKeyboard = responder && m_handlingKey;
    if (previous && previousShowedRing)
        previous->setNeedsDisplay();
    if (previous)
        previous->didResignFirstResponder();
    if (responder) {
        // One view has the keyboard focus in the whole application.
        if (auto* application = Application::shared())
            application->windowTookKeyboardFocus(*this);
        responder->didBecomeFirstResponder();
    }
}

// One rectangle must hold the whole bounds; two halves that cover the window together do not
// count.
bool Window::isWhollyDamaged() const
{
    Rect whole = bounds();
    return std::any_of(m_damage.begin(), m_damage.end(), [&](const Rect& r) { return r.containsRect(whole); });
}

void Window::addDamage(const View* source, Rect rect)
{
    rect = rect.intersection(bounds());
    if (rect.isEmpty())
        return;
    // Bars hear of a change before the containment test below, so they learn of it even when its
    // area is already marked.
    for (Toolbar* toolbar : m_toolbars)
        toolbar->noteDamage(source, rect);
    if (std::any_of(m_damage.begin(), m_damage.end(), [&](const Rect& r) { return r.containsRect(rect); }))
        return;
    // Together with the test above, no kept rectangle lies inside another. With 0,0,10,10 kept,
    // adding 2,2,3,3 changes nothing, while adding 0,0,20,20 replaces it.
    std::erase_if(m_damage, [&](const Rect& r) { return rect.containsRect(r); });
    m_damage.push_back(rect);
    // The seventeenth rectangle folds the list into one, which may also cover unchanged areas.
    if (m_damage.size() > maximumDamageRectangles) {
        Rect all = Rect::null();
        for (const Rect& r : m_damage)
            all = all.unionWith(r);
        m_damage = { all };
    }
}

std::vector<Rect> Window::takeDamage()
{
    std::vector<Rect> damage = std::exchange(m_damage, {});
    if (damage.empty())
        return damage;
    // Where each bar lies does not change while the damage is taken: measured once.
    std::vector<Rect> bars;
    bars.reserve(m_toolbars.size());
    for (Toolbar* toolbar : m_toolbars)
        bars.push_back(toolbar->visibleExtent());
    // Taking in one bar may touch another that overlaps it, so until nothing more is added.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Rect& bar : bars) {
            // If damage touches bar A and A overlaps bar B, adding A makes B touched as well. An
            // added bar counts as covered from then on, so the loop ends. The rectangles returned
            // may overlap.
            bool touched = std::any_of(damage.begin(), damage.end(), [&](const Rect& r) { return r.intersects(bar); });
            bool covered = std::any_of(damage.begin(), damage.end(), [&](const Rect& r) { return r.containsRect(bar); });
            if (touched && !covered) {
                damage.push_back(bar);
                grown = true;
            }
        }
    }
    return damage;
}

void Window::addToolbar(Toolbar& toolbar)
{
    // The pointer is not owned and is used on each change, so a bar must be removed before it is
    // destroyed.
    m_toolbars.push_back(&toolbar);
}

void Window::removeToolbar(Toolbar& toolbar)
{
    std::erase(m_toolbars, &toolbar);
}

}
