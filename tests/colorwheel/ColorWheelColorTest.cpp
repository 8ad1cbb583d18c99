// The selection colour as the picker reads it: byte-exact after being set, its brightness and opacity,
// and how brightness and opacity changes recompute it.
#include "tests/colorwheel/WheelScreenFixture.h"

#include <array>
#include <cstdio>

using namespace ui;
using namespace wheel_test;

namespace {

class ColorWheelColorTest : public WheelScreenTest { };

using Bytes = std::array<int, 4>;

// What the hex colour text keeps of a colour: each component times 255, truncated.
Bytes truncatedBytes(const Color& c)
{
    return { static_cast<int>(c.red() * 255), static_cast<int>(c.green() * 255), static_cast<int>(c.blue() * 255),
        static_cast<int>(c.alpha() * 255) };
}

std::string hexOf(const Bytes& b)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", b[0], b[1], b[2], b[3]);
    return text;
}

// Every whole step of 1/255 in every component, in double precision and in the single precision the
// hex codec computes with, survives being set and read back: from the getter, in the report, in the
// dump, through the picker's slider updates and through drawing.
TEST_F(ColorWheelColorTest, EveryByteOfEveryComponentRoundTrips)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    auto brightness = std::make_shared<BrightnessSlider>(brightnessFrame);
    auto opacity = std::make_shared<OpacitySlider>(opacityFrame);
    brightness->setColorWheel(wheel.get());
    opacity->setColorWheel(wheel.get());
    recorder.brightnessSlider = brightness.get();
    recorder.opacitySlider = opacity.get();
    wheel->setCropToCircle(false);
    wheel->setDelegate(&recorder);
    show(wheel);
    show(brightness);
    show(opacity);

    // The other components hold bytes that an HSV round trip tends to move.
    const Bytes others = { 0x12, 0x9A, 0xFE, 0x7F };
    for (bool singlePrecision : { false, true }) {
        for (int component = 0; component < 4; ++component) {
            for (int n = 0; n < 256; ++n) {
                Bytes expected = others;
                expected[component] = n;
                double c[4];
                for (int i = 0; i < 4; ++i)
                    c[i] = singlePrecision ? static_cast<double>(expected[i] / 255.0f) : expected[i] / 255.0;
                recorder.reports.clear();
                wheel->setSelectionColor(Color(c[0], c[1], c[2], c[3]));

                SCOPED_TRACE(hexOf(expected));
                ASSERT_EQ(recorder.reports.size(), 1u);
                EXPECT_EQ(truncatedBytes(recorder.reports[0]), expected);
                EXPECT_EQ(truncatedBytes(wheel->selectionColor()), expected);
                core::Value dump = core::Value::object();
                wheel->dumpProperties(dump);
                EXPECT_EQ(dump["selectionColor"], hexOf(expected));
            }
        }
    }
    auto rendering = snapshot();
    settle();
    EXPECT_EQ(truncatedBytes(wheel->selectionColor()), (Bytes { 0x12, 0x9A, 0xFE, 0xFF }));
}

struct ReadBackCase {
    Color color;
    double brightness;
    double opacity;
};

TEST_F(ColorWheelColorTest, BrightnessIsTheLargestComponentAndOpacityTheAlpha)
{
    const ReadBackCase cases[] = {
        { Color(1, 0, 0, 1), 1, 1 },
        { Color(0.2, 0.6, 0.4, 0.5), 0.6, 0.5 },
        { Color(0.1, 0.2, 0.9, 1), 0.9, 1 },
        { Color(0.5, 0.5, 0.5, 0.25), 0.5, 0.25 },
        { Color(0, 0, 0, 0), 0, 0 },
        { Color(1, 1, 1, 1), 1, 1 },
    };
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    for (const auto& c : cases) {
        wheel->setSelectionColor(c.color);
        EXPECT_DOUBLE_EQ(wheel->brightness(), c.brightness);
        EXPECT_DOUBLE_EQ(wheel->opacity(), c.opacity);
    }
}

TEST_F(ColorWheelColorTest, OutOfRangeComponentsAreClamped)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    wheel->setSelectionColor(Color(1.5, -0.5, std::nan(""), 2));
    EXPECT_EQ(wheel->selectionColor(), Color(1, 0, 0, 1));
    core::Value dump = core::Value::object();
    wheel->dumpProperties(dump);
    EXPECT_EQ(dump["selectionColor"], "#FF0000FF");
}

TEST_F(ColorWheelColorTest, BrightnessKeepsHueAndSaturation)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    wheel->setSelectionColor(Color(0.2, 0.6, 0.4, 0.5));
    wheel->setBrightness(0.3);
    expectColorNear(wheel->selectionColor(), Color(0.1, 0.3, 0.2, 0.5));
    EXPECT_DOUBLE_EQ(wheel->brightness(), 0.3);
    wheel->setBrightness(1);
    expectColorNear(wheel->selectionColor(), Color(1.0 / 3, 1, 2.0 / 3, 0.5));
}

TEST_F(ColorWheelColorTest, BlackAndGreyRememberTheHueAndSaturationBefore)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    // Black has no hue or saturation of its own: bringing the brightness back gives the colour before.
    wheel->setSelectionColor(Color(1, 0.5, 0, 1));
    wheel->setSelectionColor(Color(0, 0, 0, 1));
    wheel->setBrightness(1);
    expectColorNear(wheel->selectionColor(), Color(1, 0.5, 0, 1));

    // A grey keeps the hue (its saturation is 0).
    wheel->setSelectionColor(Color(0.5, 0.5, 0.5, 1));
    EXPECT_EQ(wheel->selectionColor(), Color(0.5, 0.5, 0.5, 1));
    wheel->setBrightness(1);
    expectColorNear(wheel->selectionColor(), Color(1, 1, 1, 1));
    Point grey = wheel->selectionPoint();
    EXPECT_NEAR(grey.x, wheelFrame.width() / 2, 1e-9);
    EXPECT_NEAR(grey.y, wheelFrame.height() / 2, 1e-9);
}

TEST_F(ColorWheelColorTest, OpacityChangesOnlyTheAlpha)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    const Color colour(0x12 / 255.0, 0x9A / 255.0, 0xFE / 255.0, 1);
    wheel->setSelectionColor(colour);
    wheel->setOpacity(0.3);
    EXPECT_EQ(wheel->selectionColor(), Color(colour.red(), colour.green(), colour.blue(), 0.3));
    EXPECT_DOUBLE_EQ(wheel->opacity(), 0.3);
    EXPECT_DOUBLE_EQ(wheel->brightness(), 0xFE / 255.0);
}

}
