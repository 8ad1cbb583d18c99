#pragma once

// A real application in the in-process headless host, launched into a plain white screen: a white key
// window whose root controller's view (white too) holds whatever a test adds. Input goes through the
// host (taps, drags, wheel, typing, keys, paste); the drawn window can be sampled in points.

#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Snapshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class WhiteScreenDelegate final : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application&) override
    {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setBackgroundColor(ui::Color::whiteColor());
        root = std::make_shared<ui::ViewController>();
        root->view()->setBackgroundColor(ui::Color::whiteColor());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return true;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

class HeadlessScreenTest : public ::testing::Test {
protected:
    void SetUp() override { launchOn({ 320, 568 }); }
    void TearDown() override
    {
        close();
        ui::Screen::mainScreen().configure({ 320, 568 }, 2);
    }

    // Starts afresh on a screen of this size, at scale 2.
    void launchOn(ui::Size screen)
    {
        close();
        ui::Screen::mainScreen().configure(screen, 2);
        delegate = std::make_shared<WhiteScreenDelegate>();
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
    }

    ui::Window& window() { return *delegate->window; }
    ui::ViewController& rootController() { return *delegate->root; }
    ui::View& root() { return *delegate->root->view(); }

    // Adds the view to the root view and lays the window out.
    template<typename ViewType>
    std::shared_ptr<ViewType> show(std::shared_ptr<ViewType> view)
    {
        root().addSubview(view);
        host->layout();
        return view;
    }

    Snapshot snapshot() { return Snapshot(host->application()); }

    std::shared_ptr<WhiteScreenDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;

private:
    // The window goes first, while whatever its views point to (members of the test's fixture) lives.
    void close()
    {
        if (delegate) {
            delegate->window.reset();
            delegate->root.reset();
        }
        host.reset();
    }
};

}
