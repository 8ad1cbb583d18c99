// The window host in a real X server (Xvfb): the demo screen gets drawn, shrunk to fit a small display,
// the mouse and the keyboard reach the views, an idle window uses no CPU, the title shows, a close is
// asked for, and the window opens where a kept placement says when that lies on the display.

#include "platform/window/SdlHost.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "tests/hosts/DemoApp.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/XvfbServer.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// SDL unloads the X and GL libraries it opened when it quits; LeakSanitizer then no longer scans their
// globals, and what they still point to looks leaked. Libraries stay loaded until exit instead.
extern "C" int dlclose(void*)
{
    return 0;
}

namespace {

namespace fs = std::filesystem;

struct Capture {
    std::shared_ptr<ui::Image> image;
    uint32_t pixel(int x, int y) const { return image->row(y)[x] & 0xFFFFFF; }
};

// The X server's whole screen, through ImageMagick.
bool captureScreen(const std::string& display, const fs::path& file, Capture& capture)
{
    std::string command = fmt::format("import -display {} -window root '{}' 2>/dev/null", display, file.string());
    if (std::system(command.c_str()) != 0)
        return false;
    capture.image = ui::Image::fromPngFile(file);
    return capture.image != nullptr;
}

struct Box {
    int left { INT_MAX };
    int top { INT_MAX };
    int right { -1 };
    int bottom { -1 };
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Where the demo's red background shows on the screen.
Box redArea(const Capture& capture)
{
    Box box;
    int width = capture.image->pixelWidth();
    int height = capture.image->pixelHeight();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (capture.pixel(x, y) == 0xFF0000) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

double processorSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A display smaller than the phone's 640 x 1136 pixels, so the window has to shrink, with the tools that
// look at it and click it.
class SdlHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server = std::make_unique<testsupport::XvfbServer>(800, 600);
        if (!m_server->display())
            GTEST_SKIP() << "Xvfb could not be started, so the window host is not tested here";
        if (std::system("command -v import >/dev/null && command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "ImageMagick's import and xdotool are needed to look at and click the window";
        display = *m_server->display();
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ui::Screen::mainScreen().configure({ 320, 568 }, 2);
    }

    std::string display;

private:
    std::unique_ptr<testsupport::XvfbServer> m_server;
};

TEST_F(SdlHost, DrawsTheDemoShrunkToFitAndTakesMouseAndKeyboard)
{
    testsupport::TemporaryFolder folder;
    auto delegate = std::make_shared<hosts_test::DemoDelegate>();
    ui::SdlHost host(delegate);
    auto& application = host.application();

    Capture first;
    Capture second;
    bool firstCaptured = false;
    bool secondCaptured = false;
    Box window;
    std::shared_ptr<hosts_test::ProbeView> probe;
    double idleProcessorSeconds = -1;
    std::string clipboardRoundTrip;

    application.scheduleTimer(1, [&] {
        firstCaptured = captureScreen(display, folder / "first.png", first);
        if (!firstCaptured)
            return;
        window = redArea(first);
        double pixelsPerPoint = window.width() / 320.0;
        auto screenPoint = [&](ui::Point point) {
            return fmt::format("{} {}", static_cast<int>(window.left + point.x * pixelsPerPoint),
                static_cast<int>(window.top + point.y * pixelsPerPoint));
        };
        probe = std::make_shared<hosts_test::ProbeView>(ui::Rect(20, 200, 280, 100));
        delegate->controller->view()->addSubview(probe);
        probe->becomeFirstResponder();
        // A wheel turn towards the user over the probe, a click on the button, typing and shortcuts, and
        // the keys that move the focus (the probe keeps Tab for itself).
        std::string command = fmt::format("xdotool mousemove {} click 5 mousemove {} click 1 type 'a#' "
                                          "&& xdotool key ctrl+a key BackSpace key Return key Tab key shift+Tab "
                                          "key Up key shift+Down key Next key space key F2",
            screenPoint({ 160, 250 }), screenPoint({ hosts_test::buttonFrame.midX(), hosts_test::buttonFrame.midY() }));
        std::system(command.c_str());
        application.scheduleTimer(1.5, [&] {
            secondCaptured = captureScreen(display, folder / "second.png", second);
            double start = processorSeconds();
            application.scheduleTimer(1.5, [&, start] {
                idleProcessorSeconds = processorSeconds() - start;
                application.clipboard().setText("copied #FF0000");
                clipboardRoundTrip = application.clipboard().text();
                SDL_Event quit {};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            });
        });
    });

    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(delegate->launches, 1);
    EXPECT_EQ(delegate->terminations, 1);
    ASSERT_TRUE(firstCaptured);

    // The whole phone fits the 600-pixel display, its width and the toolbar's top (524 points down) in
    // the phone's proportions.
    ASSERT_GT(window.width(), 100);
    EXPECT_LT(window.width(), 640);
    EXPECT_NEAR(window.height() / (window.width() / 320.0), 524, 3);
    EXPECT_LE(window.top + window.width() * 568 / 320, 600);

    ASSERT_TRUE(probe);
    std::vector<std::string> kinds;
    for (const auto& event : probe->events)
        kinds.push_back(event.kind + (event.kind == "text" ? ":" + event.text : ""));
    EXPECT_EQ(kinds, (std::vector<std::string> { "wheel", "text:a", "text:#", "key", "key", "key", "key", "key",
                         "key", "key", "key", "key", "text: ", "key" }));
    if (probe->events.size() == 14) {
        EXPECT_EQ(probe->events[0].deltaY, 40);
        std::vector<ui::KeyPress> keys;
        for (size_t event : { 3, 4, 5, 6, 7, 8, 9, 10, 11, 13 })
            keys.push_back(ui::KeyPress(probe->events[event].key, probe->events[event].shift));
        EXPECT_EQ(keys, (std::vector<ui::KeyPress> { ui::Key::SelectAll, ui::Key::Backspace, ui::Key::Return, ui::Key::Tab,
                            ui::KeyPress(ui::Key::Tab, true), ui::Key::Up, ui::KeyPress(ui::Key::Down, true),
                            ui::Key::PageDown, ui::Key::Space, ui::Key::F2 }));
    }
    EXPECT_EQ(delegate->controller->buttonTaps, 1);

    // The alert the click showed was drawn: the window dims.
    ASSERT_TRUE(secondCaptured);
    int x = window.left + window.width() / 2;
    int y = window.top + 5;
    EXPECT_EQ(first.pixel(x, y), 0xFF0000u);
    EXPECT_NE(second.pixel(x, y), 0xFF0000u);

    // An idle window sleeps: a second and a half of it costs next to no processor time.
    EXPECT_GE(idleProcessorSeconds, 0);
    EXPECT_LT(idleProcessorSeconds, 0.3);
    EXPECT_EQ(clipboardRoundTrip, "copied #FF0000");
}

TEST_F(SdlHost, ShowsTheTitleAsksBeforeClosingAndOpensWhereThePlacementSaysWhenThatLiesOnADisplay)
{

    // Kept placements: used, or (none) the default place, where the window opens when none is kept.
    struct Case {
        const char* name;
        std::optional<ui::WindowPlacement> saved;
        std::optional<ui::WindowPlacement> opened;
    } cases[] = {
        { "none kept", std::nullopt, std::nullopt },
        { "on the display", ui::WindowPlacement { 30, 40, 200, 300 }, ui::WindowPlacement { 30, 40, 200, 300 } },
        { "partly off its right edge", ui::WindowPlacement { 700, 100, 400, 300 }, ui::WindowPlacement { 700, 100, 400, 300 } },
        { "larger than the display", ui::WindowPlacement { 30, 40, 2000, 3000 }, ui::WindowPlacement { 0, 0, 800, 600 } },
        { "off every display", ui::WindowPlacement { 5000, 5000, 200, 300 }, std::nullopt },
        { "its top above the display", ui::WindowPlacement { 30, -100, 200, 300 }, std::nullopt },
    };
    std::optional<ui::WindowPlacement> defaultPlace;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto delegate = std::make_shared<hosts_test::DemoDelegate>();
        delegate->placement = testCase.saved;
        delegate->closes = false;
        ui::SdlHost host(delegate);
        auto& application = host.application();
        bool titleShown = false;
        int requestsWhileOpen = -1;
        auto closeRequest = [] {
            SDL_Event close {};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&close);
        };
        application.scheduleTimer(0.3, [&] {
            delegate->window->setTitle("Demo *title");
            // Turned down: the window stays.
            closeRequest();
            application.scheduleTimer(0.5, [&] {
                titleShown = std::system("xdotool search --name '^Demo \\*title$' >/dev/null") == 0;
                requestsWhileOpen = delegate->closeRequests;
                delegate->closes = true;
                closeRequest();
            });
        });
        EXPECT_EQ(host.run(), 0);
        EXPECT_TRUE(titleShown);
        EXPECT_EQ(requestsWhileOpen, 1);
        EXPECT_EQ(delegate->closeRequests, 2);
        EXPECT_EQ(delegate->terminations, 1);
        ASSERT_TRUE(delegate->reportedPlacement);
        const auto& opened = *delegate->reportedPlacement;
        if (!testCase.saved) {
            // The phone's 640 x 1136 pixels shrunk to fit the 600-pixel display.
            defaultPlace = opened;
            EXPECT_LT(opened.height, 600);
            EXPECT_NEAR(opened.width * 1136.0 / opened.height, 640, 3);
        }
        ASSERT_TRUE(defaultPlace);
        EXPECT_EQ(opened, testCase.opened.value_or(*defaultPlace))
            << opened.x << "," << opened.y << " " << opened.width << "x" << opened.height;
    }
}

}
