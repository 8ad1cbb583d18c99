#pragma once

#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/colorwheel/ColorWheel.h"
#include "platform/colorwheel/OpacitySlider.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace wheeltest {

class ManualClock : public ui::Clock {
public:
    double now() const override { return m_now; }

private:
    double m_now { 0 };
};

class TestClipboard : public ui::Clipboard {
public:
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }

private:
    std::string m_text;
};

// Launches into a visible key window whose root controller's view is plain white.
class TestAppDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application&) override
    {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        root = std::make_shared<ui::ViewController>();
        root->view()->setBackgroundColor(ui::Color::whiteColor());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return true;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

// Records every report with the colour the wheel gave at that moment.
class RecordingDelegate : public ui::ColorWheelDelegate {
public:
    void colorPickerDidChangeSelection(ui::ColorWheel& wheel) override { reports.push_back(wheel.selectionColor()); }
    std::vector<ui::Color> reports;
};

// Does what the picker screen does on every report: records the colour and sets both sliders' values
// from the wheel (from code, which must trigger nothing).
class PickerLikeDelegate : public RecordingDelegate {
public:
    void colorPickerDidChangeSelection(ui::ColorWheel& wheel) override
    {
        RecordingDelegate::colorPickerDidChangeSelection(wheel);
        if (brightnessSlider)
            brightnessSlider->setValue(wheel.brightness());
        if (opacitySlider)
            opacitySlider->setValue(wheel.opacity());
    }
    ui::BrightnessSlider* brightnessSlider { nullptr };
    ui::OpacitySlider* opacitySlider { nullptr };
};

struct Pixel {
    int red, green, blue, alpha;
};

// An owned Cairo image surface holding one rendering of the key window at scale 2.
class Rendering {
public:
    explicit Rendering(ui::Application& application)
    {
        ui::Rect screen = ui::Screen::mainScreen().bounds();
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(screen.width() * scale),
            static_cast<int>(screen.height() * scale));
        application.render(m_surface, scale);
        cairo_surface_flush(m_surface);
    }
    ~Rendering() { cairo_surface_destroy(m_surface); }
    Rendering(const Rendering&) = delete;
    Rendering& operator=(const Rendering&) = delete;

    // The (un-premultiplied) pixel under a point of the window.
    Pixel at(ui::Point point) const
    {
        int x = static_cast<int>(point.x * scale);
        int y = static_cast<int>(point.y * scale);
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(m_surface) + x * 4);
        int a = p >> 24;
        auto unpremultiply = [a](uint32_t c) { return a == 0 ? 0 : static_cast<int>((c * 255 + a / 2) / a); };
        return { unpremultiply((p >> 16) & 0xFF), unpremultiply((p >> 8) & 0xFF), unpremultiply(p & 0xFF), a };
    }

    static constexpr double scale = 2;

private:
    cairo_surface_t* m_surface;
};

// An application launched into a white key window, with the picker screen's wheel and slider frames
// (320 x 568 layout) at hand.
class WheelScreenTest : public ::testing::Test {
protected:
    static constexpr ui::Rect wheelFrame { 5, 120, 310, 310 };
    static constexpr ui::Rect brightnessFrame { 2.5, 440, 315, 30 };
    static constexpr ui::Rect opacityFrame { 2.5, 480, 315, 30 };

    void SetUp() override
    {
        application = std::make_unique<ui::Application>(appDelegate, clock, clipboard);
        application->launch();
    }

    void TearDown() override { application.reset(); }

    ui::Window& window() { return *appDelegate->window; }
    ui::View& rootView() { return *appDelegate->root->view(); }

    // Puts the view on screen, then runs the loop's turn (layout) as after any event.
    void show(const std::shared_ptr<ui::View>& view)
    {
        rootView().addSubview(view);
        settle();
    }
    void settle() { application->processPendingWork(); }

    void touchDown(ui::Point p)
    {
        window().touchDown(p);
        settle();
    }
    void touchMoved(ui::Point p)
    {
        window().touchMoved(p);
        settle();
    }
    void touchUp(ui::Point p)
    {
        window().touchUp(p);
        settle();
    }

    // The window point over a slider's track at a value.
    static ui::Point sliderPoint(const ui::ColorSlider& slider, double value)
    {
        ui::Rect f = slider.frame();
        double x = slider.trackMinX() + value * (slider.trackMaxX() - slider.trackMinX());
        return { f.x() + x, f.midY() };
    }

    // The window point at an angle (degrees, anticlockwise from the right) and a fraction of the radius.
    static ui::Point wheelPoint(double degrees, double radiusFraction)
    {
        double angle = degrees * 3.14159265358979323846 / 180;
        double radius = wheelFrame.width() / 2 * radiusFraction;
        return { wheelFrame.midX() + std::cos(angle) * radius, wheelFrame.midY() - std::sin(angle) * radius };
    }

    ManualClock clock;
    TestClipboard clipboard;
    // Declared before the application, so it outlives the views that point to it.
    PickerLikeDelegate recorder;
    std::shared_ptr<TestAppDelegate> appDelegate = std::make_shared<TestAppDelegate>();
    std::unique_ptr<ui::Application> application;
};

inline void expectColorNear(const ui::Color& actual, const ui::Color& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance);
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
    EXPECT_NEAR(actual.alpha(), expected.alpha(), tolerance);
}

inline void expectPixelNear(const Pixel& actual, Pixel expected, int tolerance)
{
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

}
