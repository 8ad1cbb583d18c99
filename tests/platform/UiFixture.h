#pragma once

// An in-process application for platform tests: a clock the test moves by hand, a clipboard of its
// own, a key window, and helpers to tap, let time pass and sample drawn pixels.

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tests {

class ManualClock final : public ui::Clock {
public:
    double now() const override { return m_now; }
    void set(double now) { m_now = now; }

private:
    // Not zero, so that nothing can pass by treating zero as "no time".
    double m_now { 1000 };
};

class TestClipboard final : public ui::Clipboard {
public:
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }

private:
    std::string m_text;
};

// Writes the application callbacks into a shared event list and runs a launch step the test gives.
class RecordingDelegate final : public ui::ApplicationDelegate {
public:
    explicit RecordingDelegate(std::vector<std::string>& events) : m_events(events) { }

    std::function<void()> onLaunch;

    bool didFinishLaunchingWithOptions(ui::Application&) override
    {
        m_events.push_back("didFinishLaunching");
        if (onLaunch)
            onLaunch();
        return true;
    }
    void applicationDidBecomeActive(ui::Application&) override { m_events.push_back("didBecomeActive"); }
    void applicationWillResignActive(ui::Application&) override { m_events.push_back("willResignActive"); }
    void applicationWillTerminate(ui::Application&) override { m_events.push_back("willTerminate"); }

private:
    std::vector<std::string>& m_events;
};

struct Pixel {
    int red, green, blue, alpha;
};

// A drawn window: ARGB32 pixels at a scale, sampled in points.
class Snapshot {
public:
    Snapshot(cairo_surface_t* surface, double scale) : m_surface(surface), m_scale(scale) { }
    ~Snapshot() { cairo_surface_destroy(m_surface); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }

    // The pixel at the centre of the device pixel that covers the point.
    Pixel at(double x, double y) const { return atPixel(static_cast<int>(x * m_scale), static_cast<int>(y * m_scale)); }
    Pixel atPixel(int px, int py) const
    {
        auto* row = cairo_image_surface_get_data(m_surface) + py * cairo_image_surface_get_stride(m_surface);
        uint32_t value = reinterpret_cast<const uint32_t*>(row)[px];
        return Pixel { int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff), int(value >> 24) };
    }

private:
    cairo_surface_t* m_surface;
    double m_scale;
};

inline bool near(const Pixel& pixel, int red, int green, int blue, int tolerance = 3)
{
    return std::abs(pixel.red - red) <= tolerance && std::abs(pixel.green - green) <= tolerance
        && std::abs(pixel.blue - blue) <= tolerance;
}

inline std::string describe(const Pixel& p)
{
    return "(" + std::to_string(p.red) + ", " + std::to_string(p.green) + ", " + std::to_string(p.blue) + ", "
        + std::to_string(p.alpha) + ")";
}

// An image of solid rectangles, drawn at the given scale.
inline std::shared_ptr<ui::Image> makeImage(ui::Size size, double scale,
    const std::vector<std::pair<ui::Rect, ui::Color>>& fills)
{
    ui::ImageContext context(size, false, scale);
    for (const auto& [rect, color] : fills)
        context.fillRect(rect, color);
    return context.image();
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Screen::mainScreen().configure(ui::Size { 320, 568 }, 2);
        delegate = std::make_shared<RecordingDelegate>(events);
        application = std::make_unique<ui::Application>(delegate, clock, clipboard);
    }

    void TearDown() override
    {
        window.reset();
        application.reset();
        core::DispatchQueue::drainMain();
    }

    // Launches the application; its delegate makes a white key window with the controller as root.
    void launch(std::shared_ptr<ui::ViewController> root = nullptr)
    {
        delegate->onLaunch = [this, root] {
            window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
            window->setBackgroundColor(ui::Color::whiteColor());
            window->makeKeyAndVisible();
            if (root)
                window->setRootViewController(root);
        };
        application->launch();
        // The launch step holds the root controller; the window alone should from here on.
        delegate->onLaunch = nullptr;
    }

    // Launches with a plain root controller and returns its view, to which a test adds its views.
    std::shared_ptr<ui::View> launchWithRootView()
    {
        auto controller = std::make_shared<ui::ViewController>();
        launch(controller);
        rootController = controller;
        return controller->view();
    }

    // Lets the clock run forward, stopping at each deadline as a host's loop would.
    void advance(double seconds)
    {
        double target = clock.now() + seconds;
        while (auto deadline = application->nextDeadline()) {
            if (*deadline > target)
                break;
            clock.set(std::max(clock.now(), *deadline));
            application->processPendingWork();
        }
        clock.set(target);
        application->processPendingWork();
    }

    void tap(ui::Point point)
    {
        window->touchDown(point);
        window->touchUp(point);
        application->processPendingWork();
    }

    std::unique_ptr<Snapshot> render(double scale = 2)
    {
        application->processPendingWork();
        ui::Rect bounds = window->bounds();
        auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
            static_cast<int>(bounds.width() * scale), static_cast<int>(bounds.height() * scale));
        application->render(surface, scale);
        return std::make_unique<Snapshot>(surface, scale);
    }

    std::vector<std::string> events;
    ManualClock clock;
    TestClipboard clipboard;
    std::shared_ptr<RecordingDelegate> delegate;
    std::unique_ptr<ui::Application> application;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> rootController;
};

inline std::shared_ptr<ui::View> makeView(ui::Rect frame, std::optional<ui::Color> background = std::nullopt)
{
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(background);
    return view;
}

}
