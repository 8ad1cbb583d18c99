/*
 * Drives an application with no desktop window: the input methods hand events to the key window or
 * the application and then lay the window out, so the next step sees current positions. Time is
 * the host's own clock, which this code moves forward only in wait(); drag() spends its time
 * through there too. launch() comes first, since the input methods need a key window and throw
 * std::runtime_error without one.
 */
#include "platform/hosts/HeadlessHost.h"

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewTreeDump.h"
#include "platform/ui/Window.h"

#include <fmt/format.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

namespace ui {

namespace {

// Drags move, and animations advance, at most once a frame.
constexpr double frameInterval = 1.0 / 60;

// A hard stop for a main queue that refills itself for ever at one instant, which would otherwise hang
// a script.
constexpr int maximumRoundsPerInstant = 10000;

}

HeadlessHost::HeadlessHost(std::shared_ptr<ApplicationDelegate> delegate)
{
    // Nothing sleeps here, so nothing needs waking: queued work runs when the script waits.
    core::DispatchQueue::setMainWakeup({});
    m_application = std::make_unique<Application>(std::move(delegate), m_clock, m_clipboard);
}

HeadlessHost::~HeadlessHost() = default;

Window& HeadlessHost::window() const
{
    Window* window = m_application->keyWindow();
    if (!window)
        throw std::runtime_error("the application has no key window");
    return *window;
}

void HeadlessHost::launch()
{
    m_application->launch();
    layout();
}

void HeadlessHost::layout()
{
    if (Window* window = m_application->keyWindow())
        window->runLayoutPass();
}

void HeadlessHost::requireInside(Point point) const
{
    Rect bounds = window().bounds();
    if (!bounds.contains(point))
        throw std::runtime_error(fmt::format("the point ({}, {}) lies outside the window ({} x {} points)",
            point.x, point.y, bounds.width(), bounds.height()));
}

View& HeadlessHost::focusedResponder() const
{
    // Called for its exception alone, so that a missing window is reported as that and not as
    // missing focus.
    window();
    View* responder = m_application->focusedView();
    if (!responder)
        throw std::runtime_error("no field has the keyboard focus");
    return *responder;
}

void HeadlessHost::tap(Point point)
{
    requireInside(point);
    Window& target = window();
    target.touchDown(point);
    target.touchUp(point);
    layout();
}

void HeadlessHost::drag(Point from, Point to, double seconds)
{
    requireInside(from);
    requireInside(to);
    // Written this way round so that NaN is refused too.
    if (!(seconds >= 0))
        throw std::runtime_error("a drag cannot take a negative time");
    window().touchDown(from);
    layout();
    // 0.5 s makes 30 steps, and 0.11 s, which is 6.6 frames, makes 7. The small subtraction keeps
    // a rounding error just above a whole number from adding a step, and a drag of 0 s still moves
    // once, straight to the end.
    int steps = std::max(1, static_cast<int>(std::ceil(seconds / frameInterval - 1e-9)));
    for (int step = 1; step <= steps; ++step) {
        wait(seconds / steps);
        double progress = static_cast<double>(step) / steps;
        // The window may have gone while time passed; window() then reports it.
        window().touchMoved({ from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress });
        layout();
    }
    window().touchUp(to);
    layout();
}

void HeadlessHost::scroll(double deltaY)
{
    Window& target = window();
    Rect bounds = target.bounds();
    target.wheel({ bounds.midX(), bounds.midY() }, deltaY);
    layout();
}

void HeadlessHost::type(std::string_view text)
{
    const char* end = nullptr;
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end))
        throw std::runtime_error("the text is not valid UTF-8");
    // Asked once up front, so even an empty text needs a focused field. Characters then go in one
    // at a time with a layout pass after each; a two-byte character such as é is passed whole.
    focusedResponder();
    for (const char* character = text.data(); character < text.data() + text.size();) {
        const char* next = g_utf8_next_char(character);
        m_application->text(std::string_view(character, static_cast<size_t>(next - character)));
        layout();
        character = next;
    }
}

void HeadlessHost::key(KeyPress press)
{
    // Tab finds the focus where none is yet.
    if (press.key == Key::Tab)
        window();
    else
        focusedResponder();
    m_application->key(press);
    layout();
}

void HeadlessHost::shortcut(Shortcut shortcut)
{
    window();
    m_application->performShortcut(shortcut);
    layout();
}

void HeadlessHost::focus()
{
    window();
    m_application->windowDidGainFocus();
    layout();
}

void HeadlessHost::close()
{
    window();
    m_application->requestClose();
    layout();
}

void HeadlessHost::paste(std::string_view text)
{
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        throw std::runtime_error("the text is not valid UTF-8");
    window();
    // The text is lent to the clipboard for this one key press; anything that read the clipboard
    // later would find the old contents again.
    std::string held = m_clipboard.text();
    m_clipboard.setText(std::string(text));
    m_application->key(Key::Paste);
    m_clipboard.setText(held);
    layout();
}

void HeadlessHost::settle()
{
    // Main-queue work may start private work, and private work may post back to the main queue, so
    // the check comes after both. Timers due at this instant count as well. When the rounds run
    // out it returns quietly, with work still left.
    for (int round = 0; round < maximumRoundsPerInstant; ++round) {
        m_application->processPendingWork();
        core::DispatchQueue::waitForPrivateQueuesIdle();
        auto deadline = m_application->nextDeadline();
        bool timerDue = deadline && *deadline <= m_clock.now();
        if (!core::DispatchQueue::mainHasWork() && !timerDue)
            return;
    }
}

void HeadlessHost::wait(double seconds)
{
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw std::runtime_error("the clock only moves forward: SECONDS must be 0 or more");
    const double end = m_clock.now() + seconds;
    settle();
    for (;;) {
        // Read afresh each round, since settling may set a new timer. With the clock at 10, a wait
        // of 1 and deadlines at 10.25 and 11.5, the clock stops at 10.25, then goes on to 11 and
        // leaves the later one.
        auto deadline = m_application->nextDeadline();
        // A deadline still at this instant is work that refills itself, which settle gave up on.
        if (!deadline || *deadline > end || *deadline <= m_clock.now())
            break;
        m_clock.advanceTo(*deadline);
        settle();
    }
    m_clock.advanceTo(end);
    settle();
    layout();
}

core::Value HeadlessHost::dump() const
{
    return dumpViewTree(window());
}

void HeadlessHost::screenshot(std::ostream& output)
{
    Window& target = window();
    double scale = Screen::mainScreen().scale();
    Size size = target.bounds().size;
    int width = static_cast<int>(std::lround(size.width * scale));
    int height = static_cast<int>(std::lround(size.height * scale));
    Bitmap picture(width, height);
    if (!picture.isValid())
        throw std::runtime_error(fmt::format("cannot make a {} x {} pixel surface", width, height));
    m_application->render(picture, scale);
    std::string failure = picture.writePng(output);
    if (!failure.empty())
        throw std::runtime_error(fmt::format("cannot write the PNG: {}", failure));
}

void HeadlessHost::preview(std::ostream& output, std::string_view vision)
{
    // A false result covers both a missing preview and a failed write; no key window is asked for
    // here.
    if (!m_application->delegate().writePreviewPng(*m_application, output, vision))
        throw std::runtime_error("the application draws no preview, or it cannot be written");
}

}
