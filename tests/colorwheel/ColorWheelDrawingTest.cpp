// Pixels of the wheel and the sliders, drawn through the application's renderer at scale 2.
#include "tests/colorwheel/WheelScreenFixture.h"

#include "platform/colorwheel/ColorWheelImage.h"
#include "platform/graphics/Image.h"
#include "tests/support/KeptPicture.h"

using namespace ui;
using namespace wheel_test;

namespace {

class ColorWheelDrawingTest : public WheelScreenTest {
protected:
    void SetUp() override
    {
        WheelScreenTest::SetUp();
        wheel = std::make_shared<ColorWheel>(wheelFrame);
        wheel->setCropToCircle(false);
        show(wheel);
    }

    std::shared_ptr<ColorWheel> wheel;
};

struct SampleCase {
    double degrees;
    double radiusFraction;
    Pixel expected;
};

TEST_F(ColorWheelDrawingTest, HueGoesAroundAndSaturationOutwards)
{
    // The marker sits on the rim at the right, away from every sample.
    wheel->setSelectionColor(Color(1, 0, 0, 1));
    auto rendering = snapshot();
    const SampleCase samples[] = {
        { 0, 0, { 255, 255, 255, 255 } },
        { 0, 0.8, { 255, 51, 51, 255 } },
        { 120, 0.8, { 51, 255, 51, 255 } },
        { 240, 0.8, { 51, 51, 255, 255 } },
        { 60, 0.97, { 255, 255, 8, 255 } },
        { 180, 0.5, { 128, 255, 255, 255 } },
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(testing::Message() << s.degrees << " degrees at " << s.radiusFraction);
        expectPixelNear(rendering.at(wheelPoint(s.degrees, s.radiusFraction)), s.expected, 6);
    }
}

TEST_F(ColorWheelDrawingTest, TheWheelIsDrawnAtTheSelectionsBrightness)
{
    wheel->setSelectionColor(Color(0.5, 0, 0, 1));
    auto rendering = snapshot();
    expectPixelNear(rendering.at(wheelPoint(0, 0)), { 128, 128, 128, 255 }, 3);
    expectPixelNear(rendering.at(wheelPoint(120, 0.8)), { 26, 128, 26, 255 }, 4);

    // A slider-like brightness change redraws the wheel at the new brightness.
    wheel->setBrightness(0);
    settle();
    auto dark = snapshot();
    expectPixelNear(dark.at(wheelPoint(0, 0)), { 0, 0, 0, 255 }, 1);
    expectPixelNear(dark.at(wheelPoint(120, 0.8)), { 0, 0, 0, 255 }, 1);
}

TEST_F(ColorWheelDrawingTest, CropToCircleDecidesTheCorners)
{
    wheel->setSelectionColor(Color(1, 0, 0, 1));
    // Just inside the upper-left corner of the square: 135 degrees, a green-cyan at the rim.
    Point corner { wheelFrame.minX() + 3, wheelFrame.minY() + 3 };
    {
        auto rendering = snapshot();
        expectPixelNear(rendering.at(corner), { 0, 255, 64, 255 }, 6);
    }
    wheel->setCropToCircle(true);
    settle();
    auto cropped = snapshot();
    // The white screen shows through outside the disc; inside, the wheel is unchanged.
    expectPixelNear(cropped.at(corner), { 255, 255, 255, 255 }, 1);
    expectPixelNear(cropped.at(wheelPoint(120, 0.8)), { 51, 255, 51, 255 }, 6);
}

TEST_F(ColorWheelDrawingTest, TheMarkerRingsTheSelection)
{
    // Hue 0, saturation 0.5: a pink half-way out at the right.
    wheel->setSelectionColor(Color(1, 0.5, 0.5, 1));
    auto rendering = snapshot();
    Point selected = wheelPoint(0, 0.5);
    Pixel inside = rendering.at(selected);
    expectPixelNear(inside, { 255, 128, 128, 255 }, 6);
    // On the ring, left of the selection: white, where the wheel alone would be pink.
    expectPixelNear(rendering.at(Point { selected.x - 7, selected.y }), { 255, 255, 255, 255 }, 25);

    // Moving the selection moves the ring.
    wheel->setSelectionColor(Color(0, 0, 1, 1));
    settle();
    auto moved = snapshot();
    expectPixelNear(moved.at(Point { selected.x - 7, selected.y }), { 255, 139, 139, 255 }, 8);
}

// The ring reaches past the wheel's frame when the selection sits on the rim; the window's kept picture
// must repaint it there as it comes and goes.
TEST_F(ColorWheelDrawingTest, TheMarkerOnTheRimIsRepaintedInTheKeptPicture)
{
    testsupport::KeptPicture picture(host->application());
    picture.update();
    for (Color color : { Color(1, 0, 0, 1), Color(0, 1, 1, 1), Color(0.5, 0.5, 0.5, 1), Color(0, 0, 1, 1) }) {
        wheel->setSelectionColor(color);
        settle();
        EXPECT_TRUE(picture.updatedMatchesWholeRedraw()) << "after selecting " << color.red() << " " << color.green() << " " << color.blue();
    }
}

TEST_F(ColorWheelDrawingTest, SliderTracksShowTheWheelsColour)
{
    auto brightness = std::make_shared<BrightnessSlider>(brightnessFrame);
    auto opacity = std::make_shared<OpacitySlider>(opacityFrame);
    wheel->setSelectionColor(Color(0.5, 0, 0, 0.5));
    brightness->setColorWheel(wheel.get());
    opacity->setColorWheel(wheel.get());
    show(brightness);
    show(opacity);

    {
        auto rendering = snapshot();
        // Brightness: black to the wheel's colour at full brightness (the thumbs sit in the middle).
        expectPixelNear(rendering.at(sliderPoint(*brightness, 0)), { 0, 0, 0, 255 }, 12);
        expectPixelNear(rendering.at(sliderPoint(*brightness, 1)), { 255, 0, 0, 255 }, 12);
        // Opacity: over a light checkerboard, clear to the colour made opaque.
        Pixel clear = rendering.at(sliderPoint(*opacity, 0));
        EXPECT_GE(clear.red, 180);
        EXPECT_NEAR(clear.red, clear.green, 4);
        EXPECT_NEAR(clear.green, clear.blue, 4);
        expectPixelNear(rendering.at(sliderPoint(*opacity, 1)), { 128, 0, 0, 255 }, 12);
        // The thumbs: white, where the values put them.
        expectPixelNear(rendering.at(sliderPoint(*brightness, 0.5)), { 255, 255, 255, 255 }, 3);
        expectPixelNear(rendering.at(sliderPoint(*opacity, 0.5)), { 255, 255, 255, 255 }, 3);
    }

    // A new wheel colour recolours both tracks on the next drawing.
    wheel->setSelectionColor(Color(0, 0, 1, 1));
    settle();
    auto recoloured = snapshot();
    expectPixelNear(recoloured.at(sliderPoint(*brightness, 1)), { 0, 0, 255, 255 }, 12);
    expectPixelNear(recoloured.at(sliderPoint(*opacity, 1)), { 0, 0, 255, 255 }, 12);
}

TEST(ColorWheelImageTest, KeptUntilSizeOrBrightnessChanges)
{
    ColorWheelImage picture;
    Size size { 100, 100 };
    auto first = picture.image(size, 2, 1, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelWidth(), 200);
    EXPECT_EQ(picture.image(size, 2, 1, true), first);

    auto dimmer = picture.image(size, 2, 0.5, true);
    EXPECT_NE(dimmer, first);
    EXPECT_EQ(picture.image(size, 2, 0.5, true), dimmer);

    auto larger = picture.image(Size { 120, 100 }, 2, 0.5, true);
    EXPECT_NE(larger, dimmer);
    EXPECT_EQ(larger->pixelWidth(), 240);
    EXPECT_NE(picture.image(Size { 120, 100 }, 2, 0.5, false), larger);
}

}
