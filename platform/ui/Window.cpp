/*
 * Runs the root of a view tree: the root controller's appearance, layout passes, input routing and
 * the list of damaged rectangles. Showing the window, or installing a controller while it is
 * visible, calls viewWillAppear and sets m_pendingDidAppear, which runLayoutPass turns into
 * viewDidAppear once layout is done. Touches follow the view hit at touch-down, while keys and
 * text go to the first responder. Changes gather in m_damage through addDamage until takeDamage
 * empties it and widens the result to whole toolbars.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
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
    m_window = this;
    markNeedsDisplay();
}

Window::~Window()
{
    if (auto* application = Application::shared(); application && application->keyWindow() == this)
        application->setKeyWindow(nullptr);
    if (auto* application = Application::shared(); application && application->sideWindow() == this)
        application->setSideWindow(nullptr);
    m_firstResponder = nullptr;
    // Subviews may be held elsewhere too, the root view by its controller for one, so their
    // pointers to this window are cleared before they are let go.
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
    // The appearance calls belong to the first show; a later one only asks for layout and a
    // redraw.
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
    if (auto old = m_rootViewController) {
        if (m_visible)
            old->viewWillDisappear(false);
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        // The local old still holds the controller, which viewDidDisappear needs after the window
        // lets go of it.
        m_rootViewController = nullptr;
        if (m_visible)
            old->viewDidDisappear(false);
    }
    m_rootViewController = std::move(controller);
    m_pendingDidAppear = false;
    if (!m_rootViewController)
        return;
    const auto& view = m_rootViewController->view();
    view->setFrame(bounds());
    // Index 0 puts it beneath alerts and sheets that are already showing.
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
    // A layout that asks again each time runs 8 rounds, and its request then waits for the next
    // pass.
    for (int round = 0; round < maximumLayoutRounds && (m_needsLayout || m_subtreeNeedsLayout); ++round)
        layoutIfNeeded();
    if (m_pendingDidAppear) {
        // Cleared before the callback, so that a root controller installed from within it can wait
        // for its own viewDidAppear.
        m_pendingDidAppear = false;
        // Keeps the controller alive through its callback even if it replaces itself as root.
        auto controller = m_rootViewController;
        controller->viewDidAppear(false);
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
    View* hit = hitTest(point);
    if (!hit) {
        m_touchedView.reset();
        return;
    }
    // Held weakly: if the view is destroyed during the drag, later moves and the release are
    // dropped.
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
    m_touchedView.reset();
    if (view)
        view->touchesEnded(Touch { point });
}

void Window::wheel(Point point, double deltaY)
{
    if (View* hit = hitTest(point))
        hit->scrollWheel(deltaY);
}

void Window::key(Key key)
{
    if (m_firstResponder)
        m_firstResponder->keyPressed(key);
}

void Window::text(std::string_view text)
{
    if (m_firstResponder)
        m_firstResponder->textInput(text);
}

void Window::setFirstResponder(View* responder)
{
    if (responder == m_firstResponder)
        return;
    View* previous = m_firstResponder;
    m_firstResponder = responder;
    if (previous)
        previous->didResignFirstResponder();
    if (responder)
        responder->didBecomeFirstResponder();
}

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
    // Bars hear of the change before the test below, which returns early when the area is already
    // marked.
    for (Toolbar* toolbar : m_toolbars)
        toolbar->noteDamage(source, rect);
    if (std::any_of(m_damage.begin(), m_damage.end(), [&](const Rect& r) { return r.containsRect(rect); }))
        return;
    // Keeps the list free of rectangles that lie inside another: with (5, 5, 10, 10) held, (6, 6,
    // 2, 2) adds nothing and (0, 0, 20, 20) replaces it.
    std::erase_if(m_damage, [&](const Rect& r) { return rect.containsRect(r); });
    m_damage.push_back(rect);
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
            bool touched = std::any_of(damage.begin(), damage.end(), [&](const Rect& r) { return r.intersects(bar); });
            bool covered = std::any_of(damage.begin(), damage.end(), [&](const Rect& r) { return r.containsRect(bar); });
            // A bar joins at most once, as it then covers itself, so the loop ends. If bars A and
            // B overlap and the damage touches only A, adding A makes B touched; with B earlier in
            // the list, the next round adds it.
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
    // The list does not own the bars: addDamage and takeDamage call through these pointers, so a
    // bar has to be removed before it is destroyed.
    m_toolbars.push_back(&toolbar);
}

void Window::removeToolbar(Toolbar& toolbar)
{
    std::erase(m_toolbars, &toolbar);
}

}
