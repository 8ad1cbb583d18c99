/*
 * Routes keys, text and shortcuts to the key window, the side window or the delegate, and turns
 * the run loop over timers, the main queue and animations. A turn starts in processPendingWork and
 * ends with a layout pass over both windows; nextDeadline then tells when the next turn is due.
 * The windows are raw pointers, so a window must be unset here before it is destroyed.
 */
#include "platform/ui/Application.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Handle.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>

namespace ui {

namespace {

Application* s_shared = nullptr;
// Ids only grow, and processPendingWork relies on that to tell timers added during a turn from
// older ones.
std::atomic<Application::TimerId> s_nextTimerId { 1 };

// How often the loop wakes while a view animation runs.
constexpr double animationFrameInterval = 1.0 / 60;

}

// The animator gets a half-built application here, which works because its constructor only stores
// the reference.
Application::Application(std::shared_ptr<ApplicationDelegate> delegate, Clock& clock, Clipboard& clipboard)
    : m_delegate(std::move(delegate))
    , m_clock(clock)
    , m_clipboard(clipboard)
    , m_animator(std::make_unique<Animator>(*this))
{
    s_shared = this;
}

Application::~Application()
{
    // If another application was created before this one went, the pointer is already the newer
    // one's and must stay.
    if (s_shared == this)
        s_shared = nullptr;
}

Application* Application::shared()
{
    return s_shared;
}

void Application::launch()
{
    m_delegate->didFinishLaunchingWithOptions(*this);
    m_delegate->applicationDidBecomeActive(*this);
    layoutWindows();
}

void Application::terminate()
{
    m_delegate->applicationWillResignActive(*this);
    m_delegate->applicationWillTerminate(*this);
}

void Application::requestClose()
{
    // Once closed, the delegate is not asked again.
    if (!m_closed && m_delegate->applicationShouldClose(*this))
        close();
}

void Application::performShortcut(Shortcut shortcut)
{
    if (shortcut == Shortcut::Close)
        requestClose();
    else if (!m_closed)
        m_delegate->performShortcut(*this, shortcut);
}

void Application::windowDidGainFocus()
{
    if (!m_closed)
        m_delegate->windowDidGainFocus(*this);
}

void Application::key(KeyPress press)
{
    // Without a window `used` stays false, so a paste still reaches the delegate while Tab does
    // nothing.
    Window* window = focusWindow();
    bool used = window && window->key(press);
    if (!used && press.key == Key::Paste)
        m_delegate->pasteText(*this, m_clipboard.text());
    if (!window || used || press.key != Key::Tab)
        return;
    // Past the end of this window's chain: on to the other window's, unless a layer holds the focus here.
    Window* other = window == m_sideWindow ? m_keyWindow : m_sideWindow;
    bool forward = !press.shift;
    if (other && !window->holdsFocusInLayer() && other->focusChainStart(forward))
        return;
    // Reached with no other window, with a layer holding the focus, or when focusChainStart
    // returned false: the focus then wraps round in this window.
    window->moveFocus(forward, true);
}

void Application::text(std::string_view text)
{
    if (Window* window = focusWindow())
        window->text(text);
}

Window* Application::focusWindow() const
{
    return m_focusWindow ? m_focusWindow : m_keyWindow;
}

View* Application::focusedView() const
{
    Window* window = focusWindow();
    return window ? window->firstResponder() : nullptr;
}

void Application::windowTookKeyboardFocus(Window& window)
{
    Window* other = &window == m_sideWindow ? m_keyWindow : m_sideWindow;
    // Set before the other window drops its responder, so that whatever this triggers already
    // finds the new window through focusWindow.
    m_focusWindow = &window;
    if (other && other != &window)
        other->setFirstResponder(nullptr);
}

void Application::setFocusRingVisible(bool visible)
{
    if (visible == m_focusRingVisible)
        return;
    m_focusRingVisible = visible;
    for (Window* window : { m_keyWindow, m_sideWindow }) {
        if (window)
            window->redrawFocusRing();
    }
}

void Application::setKeyWindow(Window* window)
{
    // Compared before the pointer changes: a focus on the outgoing window falls back to the
    // default, while a focus on the side window is kept.
    if (m_focusWindow == m_keyWindow)
        m_focusWindow = nullptr;
    m_keyWindow = window;
    if (window)
        window->markNeedsDisplay();
}

void Application::setSideWindow(Window* window)
{
    if (m_focusWindow == m_sideWindow)
        m_focusWindow = nullptr;
    m_sideWindow = window;
    if (window)
        window->markNeedsDisplay();
}

Application::TimerId Application::scheduleTimer(double delaySeconds, std::function<void()> action)
{
    TimerId id = s_nextTimerId++;
    // A negative delay counts as zero: -2 at time 10 gives fire time 10, not 8.
    m_timers.push_back(Timer { id, m_clock.now() + std::max(0.0, delaySeconds), std::move(action) });
    return id;
}

void Application::cancelTimer(TimerId id)
{
    std::erase_if(m_timers, [id](const Timer& timer) { return timer.id == id; });
}

void Application::processPendingWork()
{
    double now = m_clock.now();
    // Timers scheduled by the timers fired now wait for the next turn, so a zero-delay timer that
    // schedules itself again cannot hold the loop.
    TimerId newestDue = s_nextTimerId - 1;
    // Each round searches the list afresh, since an action may add or cancel timers. The earliest
    // fire time goes first, and the lower id on a tie: with now 6, timers 3 (at 5), 4 (at 2) and 5
    // (at 5) fire as 4, 3, 5.
    for (;;) {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->fireTime > now || it->id > newestDue)
                continue;
            if (next == m_timers.end() || it->fireTime < next->fireTime
                || (it->fireTime == next->fireTime && it->id < next->id))
                next = it;
        }
        if (next == m_timers.end())
            break;
        // Moved out and erased before the call, because the action may change m_timers and so
        // invalidate `next`.
        auto action = std::move(next->action);
        m_timers.erase(next);
        action();
    }

    // Layout comes last, so that it picks up what timers, queued work and animations changed in
    // this same turn.
    core::DispatchQueue::drainMain();
    m_animator->tick(m_clock.now());
    layoutWindows();
}

void Application::layoutWindows()
{
    if (m_keyWindow)
        m_keyWindow->runLayoutPass();
    if (m_sideWindow)
        m_sideWindow->runLayoutPass();
}

std::optional<double> Application::nextDeadline() const
{
    // The earliest candidate wins: at time 10, a timer at 10.5 and a running animation give about
    // 10.017. The result may lie in the past when a timer is overdue.
    std::optional<double> deadline;
    auto consider = [&](double time) {
        if (!deadline || time < *deadline)
            deadline = time;
    };
    for (const auto& timer : m_timers)
        consider(timer.fireTime);
    if (m_animator->isAnimating())
        consider(m_clock.now() + animationFrameInterval);
    if (core::DispatchQueue::mainHasWork())
        consider(m_clock.now());
    return deadline;
}

bool Application::needsDisplay() const
{
    return m_keyWindow && (m_keyWindow->needsDisplay() || m_animator->isAnimating());
}

void Application::render(Bitmap& bitmap, double scale)
{
    if (!bitmap.isValid())
        return;
    cairo_surface_t* surface = bitmap.surface();
    core::Handle<cairo_t, cairo_destroy> cairo(cairo_create(surface));
    // Wipes the old pixels to transparent first; drawing with OVER alone would blend into them.
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo.get());
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_OVER);
    cairo_scale(cairo.get(), scale, scale);
    if (m_keyWindow)
        Renderer(cairo.get(), scale).drawView(*m_keyWindow);
    // The context ends before the flush, which completes pending drawing so the bitmap's pixels
    // can be read directly.
    cairo.reset();
    cairo_surface_flush(surface);
}

}
