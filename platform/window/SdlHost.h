// The window host: the application in a desktop window through SDL2, loaded as a module
// (WindowModule) only when a window opens. What it implements of the platform, and where:
//   clock       SteadyClock: real seconds on the monotonic clock
//   clipboard   SdlClipboard: the desktop's clipboard
//   input       the left mouse button as the touch, the wheel, typed text and keys for the focused
//               view, the desktop's shortcuts, files dropped onto the window (ApplicationDelegate::openFile)
//   screenshot  none: the window shows what it draws (WindowPresenter); pictures come from the
//               headless host, which draws the same window
//   run loop    run: sleeps until input, a timer, an animation frame or main-queue work

#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/window/SdlClipboard.h"
#include "platform/window/SteadyClock.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameSurface.h"
#include "platform/window/WindowPresenter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace ui {

// Runs the application in a desktop window (SDL2): a phone-sized window drawn at the main screen's
// scale, shrunk to fit a smaller display, resizable with the phone's aspect ratio kept (letterboxed).
// When the application has a side window once it has launched, the desktop window holds both, the key
// window at the left and the side window at its right, each taking the touches that fall on it.
// The left mouse button is the touch, the wheel scrolls, the keyboard and the desktop clipboard go to the
// focused field; the desktop's shortcuts go to the application. It sleeps until input, a timer, an
// animation frame or main-queue work, and draws only when something changed, so an idle window uses no
// CPU. Closing the window (or Ctrl+Q) asks the application, which closes it, at once or later; the run
// ends then. The window opens where the delegate says it was last (when that lies on a display; shrunk
// to fit it when larger), shows the key window's title, and tells the delegate where it was at the end.
class SdlHost {
public:
    explicit SdlHost(std::shared_ptr<ApplicationDelegate> delegate);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Application& application() { return *m_application; }

    // Opens the window, launches the application and runs until the window is closed (0), or returns 1
    // when no window can be opened.
    int run();

private:
    bool startVideo();
    // After launch, since its size takes in the side window.
    bool openWindow();
    void closeWindow();
    // Handles one event; false when it ends the run.
    bool handle(const SDL_Event& event);
    // Draws what changed and shows it; everything: the window was exposed or resized.
    void present(bool everything);
    // Puts the key window's title on the window's frame when it changed.
    void showTitle();
    // Tells the delegate where the window lies now.
    void rememberPlacement();
    // Where a point of the window (in SDL's window coordinates) lies in points of the windows side by side.
    Point toPoints(int x, int y) const;
    // The application's window under a point of the windows side by side, and the point in its coordinates.
    Window* windowAt(Point point, Point& inWindow) const;
    // Where a window of the application lies among the windows side by side.
    Point originOf(const Window* window) const;

    SteadyClock m_clock;
    SdlClipboard m_clipboard;
    std::unique_ptr<Application> m_application;

    Size m_points;
    double m_scale { 2 };
    SDL_Window* m_window { nullptr };
    // The windows' pictures, kept from frame to frame, and what shows them in the window.
    std::unique_ptr<FrameSurface> m_picture;
    std::unique_ptr<FrameSurface> m_sidePicture;
    std::unique_ptr<WindowPresenter> m_presenter;
    uint32_t m_wakeEvent { 0 };
    // Set when a wake-up event is on its way, so that a burst of queued blocks pushes one event.
    // Shared with the wake-up, which other threads may call while the host is going.
    std::shared_ptr<std::atomic<bool>> m_wakePending { std::make_shared<std::atomic<bool>>(false) };
    std::string m_shownTitle;
    // The window a touch went down on, until it ends.
    Window* m_touchedWindow { nullptr };
    Point m_pointer;
};

}
