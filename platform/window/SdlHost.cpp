#include "platform/window/SdlHost.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/graphics/FontSetup.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/window/X11DisplayProbe.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ui {

namespace {

// Points a notch of the mouse wheel scrolls.
constexpr double pointsPerWheelNotch = 40;

// Room left around a window shrunk to fit its display, for the desktop's window decorations.
constexpr double displayMargin = 0.92;

// How long an X display may take to answer a connection.
constexpr std::chrono::milliseconds displayAnswerLimit { 3000 };

// The desktop's own video drivers, for the displays the environment names. Left to itself, SDL falls back
// from a display that does not answer to drivers that show nothing (the console's, an offscreen one) and
// the program would run with no window for ever. Without `x11`, the X display is left out.
std::string displayDrivers(bool x11)
{
    std::string drivers;
    for (auto [variable, driver] : { std::pair { "WAYLAND_DISPLAY", "wayland" }, std::pair { "DISPLAY", "x11" } }) {
        const char* value = std::getenv(variable);
        if (value && *value && (x11 || std::string_view(driver) != "x11"))
            drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    }
    return drivers;
}

std::optional<KeyPress> keyFor(const SDL_Keysym& keysym)
{
    if (keysym.mod & KMOD_CTRL) {
        switch (keysym.sym) {
        case SDLK_a: return Key::SelectAll;
        case SDLK_c: return Key::Copy;
        case SDLK_x: return Key::Cut;
        case SDLK_v: return Key::Paste;
        default: break;
        }
    }
    bool shift = keysym.mod & KMOD_SHIFT;
    switch (keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyPress(Key::Return, shift);
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return KeyPress(Key::Left, shift);
    case SDLK_RIGHT: return KeyPress(Key::Right, shift);
    case SDLK_UP: return KeyPress(Key::Up, shift);
    case SDLK_DOWN: return KeyPress(Key::Down, shift);
    case SDLK_HOME: return KeyPress(Key::Home, shift);
    case SDLK_END: return KeyPress(Key::End, shift);
    case SDLK_PAGEUP: return KeyPress(Key::PageUp, shift);
    case SDLK_PAGEDOWN: return KeyPress(Key::PageDown, shift);
    case SDLK_TAB: return KeyPress(Key::Tab, shift);
    case SDLK_SPACE: return Key::Space;
    case SDLK_F2: return Key::F2;
    default: return std::nullopt;
    }
}

std::optional<Shortcut> shortcutFor(const SDL_Keysym& keysym)
{
    if (keysym.sym == SDLK_ESCAPE && !(keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT)))
        return Shortcut::Cancel;
    if (!(keysym.mod & KMOD_CTRL))
        return std::nullopt;
    bool shift = keysym.mod & KMOD_SHIFT;
    switch (keysym.sym) {
    case SDLK_s: return shift ? std::nullopt : std::optional(Shortcut::Save);
    case SDLK_z: return shift ? Shortcut::Redo : Shortcut::Undo;
    case SDLK_y: return shift ? std::nullopt : std::optional(Shortcut::Redo);
    case SDLK_q: return shift ? std::nullopt : std::optional(Shortcut::Close);
    default: return std::nullopt;
    }
}

// A kept placement as the window can take it now: none when too little of its top (where it is grabbed to
// move it) lies on any display; shrunk to the display's usable area and moved inside it when larger.
std::optional<WindowPlacement> placementOnDisplay(WindowPlacement placement)
{
    constexpr int grip = 32;
    SDL_Rect top { placement.x, placement.y, placement.width, std::min(grip, placement.height) };
    for (int display = 0, count = SDL_GetNumVideoDisplays(); display < count; ++display) {
        SDL_Rect bounds;
        SDL_Rect shared;
        if (SDL_GetDisplayBounds(display, &bounds) != 0 || !SDL_IntersectRect(&top, &bounds, &shared)
            || shared.w < std::min(grip, top.w) || shared.h < top.h)
            continue;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
            usable = bounds;
        if (placement.width > usable.w || placement.height > usable.h) {
            placement.width = std::min(placement.width, usable.w);
            placement.height = std::min(placement.height, usable.h);
            placement.x = std::clamp(placement.x, usable.x, usable.x + usable.w - placement.width);
            placement.y = std::clamp(placement.y, usable.y, usable.y + usable.h - placement.height);
        }
        return placement;
    }
    return std::nullopt;
}

}

SdlHost::SdlHost(std::shared_ptr<ApplicationDelegate> delegate)
    : m_application(std::make_unique<Application>(std::move(delegate), m_clock, m_clipboard))
{
}

SdlHost::~SdlHost()
{
    closeWindow();
}

bool SdlHost::startVideo()
{
    // An X display that never answers would hold SDL's connection for ever: one that does not answer in
    // time is left out, and said to be when nothing else opens.
    std::optional<std::string> silentX11;
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        silentX11 = X11DisplayProbe::silence(display, displayAnswerLimit);
    std::string drivers = displayDrivers(!silentX11);
    if (drivers.empty() && silentX11) {
        core::log("Cannot open a window: {}. Set DISPLAY to a display that is running, or run with --headless.", *silentX11);
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        core::log("Cannot open a window: {}{}. Set DISPLAY to a display that is running, or run with --headless.",
            SDL_GetError(), silentX11 ? "; " + *silentX11 : std::string());
        return false;
    }
    return true;
}

bool SdlHost::openWindow()
{
    Screen& screen = Screen::mainScreen();
    m_points = screen.bounds().size;
    m_scale = screen.scale();
    Window* side = m_application->sideWindow();
    try {
        m_picture = std::make_unique<FrameSurface>(m_points, m_scale);
        if (side)
            m_sidePicture = std::make_unique<FrameSurface>(side->bounds().size, m_scale);
    } catch (const std::runtime_error&) {
        core::log("Cannot open a window: no memory for the picture");
        closeWindow();
        return false;
    }
    std::vector<const FrameSurface*> pictures { m_picture.get() };
    if (m_sidePicture)
        pictures.push_back(m_sidePicture.get());
    PixelRect pixels = WindowPresenter::extent(pictures);

    // The phones at their full pixel size, or shrunk to fit a smaller display.
    double fit = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        fit = std::min({ 1.0, usable.w * displayMargin / pixels.width, usable.h * displayMargin / pixels.height });
    int windowWidth = std::max(1, static_cast<int>(pixels.width * fit));
    int windowHeight = std::max(1, static_cast<int>(pixels.height * fit));

    // The window's own surface in memory, not one that SDL would otherwise back with a GPU renderer
    // (on a machine without a GPU, a software GL stack of a hundred megabytes).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is a request the application may turn down, not the end of the run.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    int windowX = SDL_WINDOWPOS_CENTERED;
    int windowY = SDL_WINDOWPOS_CENTERED;
    auto saved = m_application->delegate().savedWindowPlacement(*m_application);
    if (saved && saved->width > 0 && saved->height > 0)
        saved = placementOnDisplay(*saved);
    else
        saved.reset();
    if (saved) {
        windowX = saved->x;
        windowY = saved->y;
        windowWidth = saved->width;
        windowHeight = saved->height;
    }
    m_window = SDL_CreateWindow("Tintwright", windowX, windowY, windowWidth, windowHeight, SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        core::log("Cannot open a window: {}", SDL_GetError());
        closeWindow();
        return false;
    }
    m_presenter = std::make_unique<WindowPresenter>(m_window, std::move(pictures));
    SDL_StartTextInput();

    // Main-queue work queued from any thread wakes the loop with an event of our own. The wake-up owns
    // what it uses, since a queue may call it while the host is going.
    m_wakeEvent = SDL_RegisterEvents(1);
    auto pending = m_wakePending;
    uint32_t type = m_wakeEvent;
    core::DispatchQueue::setMainWakeup([pending, type] {
        if (pending->exchange(true))
            return;
        SDL_Event event {};
        event.type = type;
        SDL_PushEvent(&event);
    });
    return true;
}

void SdlHost::closeWindow()
{
    if (m_wakeEvent) {
        core::DispatchQueue::setMainWakeup({});
        m_wakeEvent = 0;
    }
    m_presenter.reset();
    m_picture.reset();
    m_sidePicture.reset();
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_Quit();
}

int SdlHost::run()
{
    if (!startVideo())
        return 1;
    // Not before: starting the video may fork a helper (the session bus's autolaunch), and a child forked
    // while the font thread allocates can stay stuck on the allocator's lock (under the sanitizers, whose
    // allocator does not take its locks across a fork).
    // The "Saved" alert is often the first text a run lays out, right after a save.
    FontSetup::beginInBackground({ AlertView::titleFont, AlertView::messageFont });
    m_application->launch();
    if (!openWindow()) {
        m_application->terminate();
        return 1;
    }

    bool running = true;
    bool damaged = true;
    while (running && !m_application->isClosed()) {
        m_application->processPendingWork();
        if (m_application->isClosed())
            break;
        showTitle();
        present(damaged);
        damaged = false;

        SDL_Event event;
        int received = 0;
        if (auto deadline = m_application->nextDeadline()) {
            double milliseconds = std::ceil((*deadline - m_clock.now()) * 1000);
            received = SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(milliseconds, 0.0, double(INT_MAX))));
        } else {
            received = SDL_WaitEvent(&event);
        }
        while (received && running && !m_application->isClosed()) {
            if (event.type == SDL_WINDOWEVENT
                && (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                damaged = true;
            running = handle(event);
            received = SDL_PollEvent(&event);
        }
    }
    rememberPlacement();
    m_application->terminate();
    closeWindow();
    return 0;
}

Point SdlHost::toPoints(int x, int y) const
{
    Point pixel = m_presenter->toPicture(x, y);
    return { pixel.x / m_scale, pixel.y / m_scale };
}

Point SdlHost::originOf(const Window* window) const
{
    if (window && m_sidePicture && window == m_application->sideWindow())
        return { m_points.width, 0 };
    return {};
}

Window* SdlHost::windowAt(Point point, Point& inWindow) const
{
    Window* window = m_application->keyWindow();
    if (Window* side = m_application->sideWindow(); side && m_sidePicture && point.x >= m_points.width)
        window = side;
    Point origin = originOf(window);
    inWindow = { point.x - origin.x, point.y - origin.y };
    return window;
}

void SdlHost::showTitle()
{
    Window* window = m_application->keyWindow();
    if (!window || window->title().empty() || window->title() == m_shownTitle)
        return;
    m_shownTitle = window->title();
    SDL_SetWindowTitle(m_window, m_shownTitle.c_str());
}

void SdlHost::rememberPlacement()
{
    WindowPlacement placement;
    SDL_GetWindowPosition(m_window, &placement.x, &placement.y);
    SDL_GetWindowSize(m_window, &placement.width, &placement.height);
    m_application->delegate().windowPlacementDidChange(*m_application, placement);
}

bool SdlHost::handle(const SDL_Event& event)
{
    // The system ends the session (or a signal came): no one is there to answer a question.
    if (event.type == SDL_QUIT)
        return false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        m_application->requestClose();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        m_application->windowDidGainFocus();
        return true;
    }
    if (event.type == m_wakeEvent) {
        m_wakePending->store(false);
        return true;
    }
    Window* window = m_application->keyWindow();
    if (!window)
        return true;
    // A touch stays with the window it went down on (both live for the whole run, but either may go).
    Window* touched = m_touchedWindow == m_application->keyWindow() || m_touchedWindow == m_application->sideWindow()
        ? m_touchedWindow
        : nullptr;
    Point point;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            m_pointer = toPoints(event.button.x, event.button.y);
            m_touchedWindow = windowAt(m_pointer, point);
            // Keeps the drag reported when the pointer leaves the window, until the button is released.
            SDL_CaptureMouse(SDL_TRUE);
            m_touchedWindow->touchDown(point);
        }
        break;
    case SDL_MOUSEMOTION:
        m_pointer = toPoints(event.motion.x, event.motion.y);
        if (touched) {
            Point origin = originOf(touched);
            touched->touchMoved({ m_pointer.x - origin.x, m_pointer.y - origin.y });
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_touchedWindow) {
            m_pointer = toPoints(event.button.x, event.button.y);
            m_touchedWindow = nullptr;
            SDL_CaptureMouse(SDL_FALSE);
            if (touched) {
                Point origin = originOf(touched);
                touched->touchUp({ m_pointer.x - origin.x, m_pointer.y - origin.y });
            }
        }
        break;
    case SDL_MOUSEWHEEL: {
        // Turning the wheel away from the user moves towards the start of the content.
        double notches = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        windowAt(m_pointer, point)->wheel(point, -notches * pointsPerWheelNotch);
        break;
    }
    case SDL_TEXTINPUT:
        m_application->text(event.text.text);
        break;
    case SDL_KEYDOWN:
        if (auto shortcut = shortcutFor(event.key.keysym))
            m_application->performShortcut(*shortcut);
        else if (auto key = keyFor(event.key.keysym))
            m_application->key(*key);
        break;
    case SDL_DROPFILE:
        if (event.drop.file) {
            std::filesystem::path dropped = event.drop.file;
            SDL_free(event.drop.file);
            m_application->delegate().openFile(*m_application, dropped);
        }
        break;
    default:
        break;
    }
    return true;
}

void SdlHost::present(bool everything)
{
    std::vector<std::vector<PixelRect>> drawn(m_sidePicture ? 2 : 1);
    if (Window* window = m_application->keyWindow())
        drawn[0] = m_picture->update(*window);
    if (Window* side = m_application->sideWindow(); side && m_sidePicture)
        drawn[1] = m_sidePicture->update(*side);
    if (!m_presenter->present(drawn, everything))
        core::log("Cannot show the window's picture: {}", SDL_GetError());
}

}
