#pragma once

// An in-process application for platform tests, driven step by step without a host so that its
// callbacks, deadlines and run-loop turns show: a clock the test moves by hand, a clipboard of its own,
// a key window, and helpers to tap, let time pass and sample drawn pixels.

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"
#include "platform/hosts/MemoryClipboard.h"
#include "platform/hosts/VirtualClock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui_test {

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

using testsupport::near;
using testsupport::Pixel;
using testsupport::Snapshot;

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
        // Not zero, so that nothing can pass by treating zero as "no time".
        clock.advanceTo(1000);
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
            clock.advanceTo(*deadline);
            application->processPendingWork();
        }
        clock.advanceTo(target);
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
        return std::make_unique<Snapshot>(*application, scale);
    }

    std::vector<std::string> events;
    ui::VirtualClock clock;
    ui::MemoryClipboard clipboard;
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
