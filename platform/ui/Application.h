#pragma once

#include "platform/ui/Clipboard.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Event.h"
#include "platform/ui/WindowPlacement.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Animator;
class Bitmap;
class Application;
class View;
class Window;

// The application's delegate: told of launch and of the lifecycle, in the phone platform's order
// (didFinishLaunchingWithOptions, applicationDidBecomeActive; applicationWillResignActive,
// applicationWillTerminate at the end).
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(Application& application) = 0;
    virtual void applicationWillResignActive(Application&) { }
    virtual void applicationDidBecomeActive(Application&) { }
    virtual void applicationWillTerminate(Application&) { }
    // A file the user handed to the application (dropped onto its window).
    virtual void openFile(Application&, const std::filesystem::path&) { }
    // The clipboard's text, pasted (Ctrl+V) where no view took it: no text field had the focus.
    virtual void pasteText(Application&, const std::string&) { }
    // Writes, as a PNG, the picture the application draws of the work it holds (not of its window), at
    // the main screen's scale, as the kind of colour vision named sees it (empty: as it shows it now);
    // false when it draws none. A kind it does not know throws std::invalid_argument saying which it
    // knows, before anything is written. The headless script's `preview` asks for it.
    virtual bool writePreviewPng(Application&, std::ostream&, std::string_view /*vision*/) { return false; }
    // Whether work the user asked of the run failed (a save that could not be written), which a headless
    // run's exit status tells: 1 then, so that a script can tell.
    virtual bool workFailed(Application&) { return false; }

    // The user asked to close the window: true closes it now; false keeps it, and the delegate may
    // close it later with Application::close (after asking the user, say).
    virtual bool applicationShouldClose(Application&) { return true; }
    // A keyboard shortcut other than Close, which the application handles itself.
    virtual void performShortcut(Application&, Shortcut) { }
    // The window took the keyboard focus (back from another program, or as it opened).
    virtual void windowDidGainFocus(Application&) { }

    // Where the window opens (none: the host's default placement), and where it was when it closed.
    virtual std::optional<WindowPlacement> savedWindowPlacement(Application&) { return std::nullopt; }
    virtual void windowPlacementDidChange(Application&, const WindowPlacement&) { }
};

// The running application: its delegate, its key window, timers, animations and one step of the run
// loop. A host (window or headless) owns it and drives it: it delivers input to the key window, calls
// processPendingWork after every event, draws what the windows' damage says has changed, and sleeps until
// nextDeadline or new input or main-queue work. One application exists at a time; tests may create one
// after another.
class Application {
public:
    Application(std::shared_ptr<ApplicationDelegate> delegate, Clock& clock, Clipboard& clipboard);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application (null when none exists).
    static Application* shared();

    // Calls the launch callbacks, then lays the key window out once (its root controller appears).
    void launch();
    // Calls applicationWillResignActive and applicationWillTerminate.
    void terminate();

    // The user's request to close the window (its close button, Ctrl+Q): closes it when the delegate
    // agrees (applicationShouldClose).
    void requestClose();
    // Closes the window: the host ends the run once the current event has been handled.
    void close() { m_closed = true; }
    bool isClosed() const { return m_closed; }

    // A keyboard shortcut: Close as requestClose, the others to the delegate.
    void performShortcut(Shortcut shortcut);
    // The window gained the keyboard focus back: told to the delegate, unless the window is closed.
    void windowDidGainFocus();

    // Keys and typed text from the host, for the window with the keyboard focus (the key window until
    // the focus goes to the side window). Tab moves through the key window's chain, then the side
    // window's, and round again; inside a layer holding the focus (an alert, the picker) it stays there.
    // A paste no view takes goes to the delegate (pasteText).
    void key(KeyPress press);
    void text(std::string_view text);
    // The window whose first responder takes keys, and that view (null when none has the focus).
    Window* focusWindow() const;
    View* focusedView() const;
    // One view has the focus in the whole application: a window's new first responder takes it from the
    // other window's.
    void windowTookKeyboardFocus(Window& window);
    // Whether the focus ring shows: from a key that moved the focus until the next click.
    bool isFocusRingVisible() const { return m_focusRingVisible; }
    void setFocusRingVisible(bool visible);

    ApplicationDelegate& delegate() const { return *m_delegate; }
    Clock& clock() const { return m_clock; }
    Clipboard& clipboard() const { return m_clipboard; }

    Window* keyWindow() const { return m_keyWindow; }
    void setKeyWindow(Window* window);
    // A window shown beside the key window, at its right (Window::makeVisibleBesideKeyWindow). A desktop
    // host shows both side by side; the headless host, its dump and its screenshot know the key window
    // only. Laid out with the key window; non-owning, like the key window.
    Window* sideWindow() const { return m_sideWindow; }
    void setSideWindow(Window* window);

    // Timers on the application's clock, fired by processPendingWork on the main thread.
    // Ids are unique over the process, so a stale id never cancels another application's timer.
    // Something that animates on its own (a spinning indicator) keeps the loop waking by scheduling its
    // next frame from its timer while it animates; when nothing does, nextDeadline is empty.
    using TimerId = uint64_t;
    TimerId scheduleTimer(double delaySeconds, std::function<void()> action);
    void cancelTimer(TimerId id);

    // One turn of the run loop after an event: fires the timers that are due, drains the main queue,
    // advances animations, and lays out whatever asked for it.
    void processPendingWork();

    // When the loop must wake next for a timer or an animation frame (absolute clock time); none when idle.
    std::optional<double> nextDeadline() const;

    // Whether anything changed since the last draw.
    bool needsDisplay() const;
    // Draws the whole key window back to front into a bitmap of points x scale pixels, replacing what it
    // held (a picture of its own: what changed stays marked for the window's kept picture, ui::FrameSurface).
    void render(Bitmap& bitmap, double scale);

    // The view animations of this application (View::animate goes through it).
    Animator& animator() { return *m_animator; }

private:
    void layoutWindows();

    struct Timer {
        TimerId id;
        double fireTime;
        std::function<void()> action;
    };

    std::shared_ptr<ApplicationDelegate> m_delegate;
    Clock& m_clock;
    Clipboard& m_clipboard;
    Window* m_keyWindow { nullptr };
    Window* m_sideWindow { nullptr };
    // Non-owning, one of the two above (or null: the key window).
    Window* m_focusWindow { nullptr };
    bool m_focusRingVisible { false };
    std::vector<Timer> m_timers;
    std::unique_ptr<Animator> m_animator;
    bool m_closed { false };
};

}
