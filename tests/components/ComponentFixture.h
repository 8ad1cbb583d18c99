#pragma once

// The components under test live in a real application driven by the headless host: a white key window
// whose root controller's view holds whatever a test adds. Input goes through the host (taps, drags,
// wheel, typing, keys, paste) and the drawn window can be sampled in points.

#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace components_test {

class RootDelegate final : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application&) override
    {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setBackgroundColor(ui::Color::whiteColor());
        controller = std::make_shared<ui::ViewController>();
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        return true;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> controller;
};

struct Pixel {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.red << ", " << p.green << ", " << p.blue << ")";
}

inline bool near(const Pixel& pixel, int red, int green, int blue, int tolerance = 4)
{
    return std::abs(pixel.red - red) <= tolerance && std::abs(pixel.green - green) <= tolerance
        && std::abs(pixel.blue - blue) <= tolerance;
}

// What the window shows, at scale 2.
class Snapshot {
public:
    explicit Snapshot(ui::Application& application)
    {
        ui::Rect bounds = application.keyWindow()->bounds();
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bounds.width() * scale),
            static_cast<int>(bounds.height() * scale));
        application.render(m_surface, scale);
    }
    ~Snapshot() { cairo_surface_destroy(m_surface); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // The pixel under a window point (the window is opaque white, so the pixels are opaque).
    Pixel at(ui::Point point) const
    {
        int x = static_cast<int>(point.x * scale);
        int y = static_cast<int>(point.y * scale);
        const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        uint32_t word = reinterpret_cast<const uint32_t*>(row)[x];
        return Pixel { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff) };
    }

private:
    static constexpr double scale = 2;
    cairo_surface_t* m_surface;
};

class ComponentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Screen::mainScreen().configure(ui::Size { 320, 568 }, 2);
        delegate = std::make_shared<RootDelegate>();
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
    }

    // The window goes first, while whatever the views point to (fixture members of the tests) lives.
    void TearDown() override
    {
        delegate->window.reset();
        delegate->controller.reset();
        host.reset();
    }

    ui::View& root() { return *delegate->controller->view(); }
    ui::Window& window() { return *delegate->window; }

    // Adds the view to the root view and lays the window out.
    template<typename ViewType>
    std::shared_ptr<ViewType> show(std::shared_ptr<ViewType> view)
    {
        root().addSubview(view);
        host->layout();
        return view;
    }

    Snapshot snapshot() { return Snapshot(host->application()); }

    static ui::Point centerOf(ui::Rect rect) { return ui::Point { rect.midX(), rect.midY() }; }

    std::shared_ptr<RootDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;
};

}
