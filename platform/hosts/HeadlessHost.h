// The headless host: the application run without a window, by tests, benchmarks and scripts.
// What it implements of the platform, and where:
//   clock       VirtualClock: moves only when told to (wait, and drag over its duration)
//   clipboard   MemoryClipboard: the host's own, never the desktop's
//   input       tap, drag, scroll, type, key, shortcut, paste, close, focus (the script's lines,
//               ScriptRunner, come through these)
//   screenshot  screenshot (the key window as a PNG), preview (the delegate's picture), dump (the
//               view tree)
//   run loop    wait: timers, animation frames and queued work, in the order of their deadlines

#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/hosts/MemoryClipboard.h"
#include "platform/hosts/VirtualClock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"

#include <iosfwd>
#include <memory>
#include <string_view>

namespace ui {

class View;
class Window;

// Runs the application without a window, on a virtual clock and a clipboard of its own. Each input
// method acts at the current instant and then lays out what asked for it, as the phone's run loop does
// after an event; only wait (and drag, over its duration) moves the clock and runs timers, animations
// and queued work. The host owns the application; one host (one application) exists at a time.
// Methods that cannot be carried out (no key window, a point outside it, no focused field, a file that
// cannot be written) throw std::runtime_error and leave the application as it was.
class HeadlessHost {
public:
    explicit HeadlessHost(std::shared_ptr<ApplicationDelegate> delegate);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Application& application() { return *m_application; }
    VirtualClock& clock() { return m_clock; }
    MemoryClipboard& clipboard() { return m_clipboard; }
    // The application's key window; throws when there is none.
    Window& window() const;

    // Launches the application; its window is then laid out once.
    void launch();

    // Touch down and up at the point.
    void tap(Point point);
    // Touch down at `from`, moves in steps of one frame (1/60 s) towards `to` while `seconds` pass as in
    // wait, touch up at `to`.
    void drag(Point from, Point to, double seconds);
    // A mouse-wheel turn over the window's centre: the content offset under it grows by deltaY points.
    void scroll(double deltaY);
    // Types the text into the focused field, one character (UTF-8 code point) at a time.
    void type(std::string_view text);
    // A key for the focused view (Application::key); Tab moves the focus, and needs none to start from.
    void key(KeyPress press);
    // A keyboard shortcut, whatever has the focus (Shortcut::Close as close).
    void shortcut(Shortcut shortcut);
    // The user closes the window, as with its close button: the application may ask first
    // (Application::requestClose); whether it closed is application().isClosed().
    void close();
    // The window takes the keyboard focus back, as when the user returns to it from another program.
    void focus();
    // Pastes the text as Ctrl+V does: into the focused field as one edit, or, where no view takes it, to the
    // application's delegate (ApplicationDelegate::pasteText); the host's clipboard keeps what it held.
    void paste(std::string_view text);
    // Advances the clock by `seconds`, firing timers and animation frames in the order of their
    // deadlines; before returning, work on private queues has finished and what it queued on the main
    // queue has run, until nothing more is due.
    void wait(double seconds);

    // The window's view tree (the dump format), laid out.
    core::Value dump() const;
    // Writes what the window shows to the stream as a PNG of points x scale pixels, at the main
    // screen's scale.
    void screenshot(std::ostream& output);
    // Writes the application's own picture of its work (ApplicationDelegate::writePreviewPng) to the
    // stream, as the kind of colour vision named sees it (empty: as the preview shows it now); throws
    // when the application draws none, knows no such kind, or it cannot be written.
    void preview(std::ostream& output, std::string_view vision);

    // Lays out whatever asked for it, without moving the clock or running queued work.
    void layout();

private:
    void requireInside(Point point) const;
    View& focusedResponder() const;
    // Runs what is due at the current instant, including work that private queues hand back, until the
    // main queue is empty and no timer is due.
    void settle();

    VirtualClock m_clock;
    MemoryClipboard m_clipboard;
    std::unique_ptr<Application> m_application;
};

}
