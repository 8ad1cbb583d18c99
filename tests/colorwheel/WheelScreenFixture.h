#pragma once

#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/colorwheel/ColorWheel.h"
#include "platform/colorwheel/OpacitySlider.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/support/PixelSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace wheel_test {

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

using testsupport::Pixel;

// The shared white screen, with the picker screen's wheel and slider frames (320 x 568 layout) at hand.
// Touches go to the window one by one, so that a test can hold a slider down between them.
class WheelScreenTest : public testsupport::HeadlessScreenTest {
protected:
    static constexpr ui::Rect wheelFrame { 5, 120, 310, 310 };
    static constexpr ui::Rect brightnessFrame { 2.5, 440, 315, 30 };
    static constexpr ui::Rect opacityFrame { 2.5, 480, 315, 30 };

    // Puts the view on screen, then runs the loop's turn (layout) as after any event.
    void show(const std::shared_ptr<ui::View>& view)
    {
        root().addSubview(view);
        settle();
    }
    void settle() { host->application().processPendingWork(); }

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

    // The window goes in TearDown, while this still lives for the views that point to it.
    PickerLikeDelegate recorder;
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
    EXPECT_TRUE(testsupport::near(actual, expected, tolerance)) << actual << " is not within " << tolerance << " of " << expected;
}

}
