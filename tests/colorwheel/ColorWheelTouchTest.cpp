// Touches on the wheel choose hue by angle and saturation by distance; dragging a slider sets the
// wheel's brightness or opacity, and the wheel reports each step.
#include "tests/colorwheel/WheelScreenFixture.h"

using namespace ui;
using namespace wheel_test;

namespace {

// Sends touches through a screen holding one wheel and its two linked sliders, then checks the
// wheel's colour, the slider values and the reports. A touch on the wheel changes its selection
// and calls the recorder; a drag on a slider goes to the wheel first and reaches the recorder from
// there. SetUp leaves an opaque mid-grey at brightness 0.5 and an empty report list, so tests that
// count reports start from zero. A test that sets its own colour afterwards adds a report and has
// to clear the list before counting.
class ColorWheelTouchTest : public WheelScreenTest {
protected:
    void SetUp() override
    {
        WheelScreenTest::SetUp();
        wheel = std::make_shared<ColorWheel>(wheelFrame);
        brightness = std::make_shared<BrightnessSlider>(brightnessFrame);
        opacity = std::make_shared<OpacitySlider>(opacityFrame);
        brightness->setColorWheel(wheel.get());
        opacity->setColorWheel(wheel.get());
        brightness->addTarget([this](Control&) { ++valueChanges; }, ControlEvent::ValueChanged);
        opacity->addTarget([this](Control&) { ++valueChanges; }, ControlEvent::ValueChanged);
        recorder.brightnessSlider = brightness.get();
        recorder.opacitySlider = opacity.get();
        wheel->setCropToCircle(false);
        // The colour is set while there is no delegate yet, so this call goes unreported.
        wheel->setSelectionColor(Color(0.5, 0.5, 0.5, 1));
        wheel->setDelegate(&recorder);
        show(wheel);
        show(brightness);
        show(opacity);
        // Must come last: showing a wheel that has a delegate reports once, which would put every
        // count below off by one.
        recorder.reports.clear();
    }

    std::shared_ptr<ColorWheel> wheel;
    std::shared_ptr<BrightnessSlider> brightness;
    std::shared_ptr<OpacitySlider> opacity;
    // Shared by both sliders, so a count alone does not tell which of them fired.
    int valueChanges { 0 };
};

// Angles run counter-clockwise on screen from 0 at the right. A radiusFraction of 0 is the centre,
// 1 the rim, and more than 1 lies outside the disc.
struct TouchCase {
    double degrees;
    double radiusFraction;
    Color expected;
};

TEST_F(ColorWheelTouchTest, TouchChoosesHueByAngleAndSaturationByDistance)
{
    // White gives brightness 1, so the largest component of each expected colour is 1. At 30
    // degrees and 0.25, blue is 1 - 0.25 = 0.75 and green, half-way up the sector, is 0.875.
    // SetUp's grey would halve them all.
    wheel->setSelectionColor(Color(1, 1, 1, 1));
    const TouchCase cases[] = {
        { 0, 1, Color(1, 0, 0, 1) },
        { 60, 1, Color(1, 1, 0, 1) },
        { 120, 1, Color(0, 1, 0, 1) },
        { 180, 1, Color(0, 1, 1, 1) },
        { 240, 1, Color(0, 0, 1, 1) },
        { 300, 1, Color(1, 0, 1, 1) },
        { 180, 0.5, Color(0.5, 1, 1, 1) },
        { 30, 0.25, Color(1, 0.875, 0.75, 1) },
        // Outside the disc (in the square's corner or beyond the view) the selection stays on the rim.
        { 45, 1.3, Color(1, 0.75, 0, 1) },
        { 240, 3, Color(0, 0, 1, 1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees at " << c.radiusFraction);
        recorder.reports.clear();
        // The touch begins inside the wheel (the rim at the right is the view's edge) and moves there.
        Point p = wheelPoint(c.degrees, c.radiusFraction);
        touchDown(wheelPoint(c.degrees, 0.5));
        touchMoved(p);
        touchUp(p);
        expectColorNear(wheel->selectionColor(), c.expected, 1e-6);
        // Only the last report is compared, not the count: in the case at radius 0.5 the touch
        // already begins on the target and the move adds nothing.
        ASSERT_FALSE(recorder.reports.empty());
        expectColorNear(recorder.reports.back(), c.expected, 1e-6);
        Point marker = wheel->selectionPoint();
        Point expectedMarker = wheelPoint(c.degrees, std::min(c.radiusFraction, 1.0));
        // selectionPoint is relative to the wheel, wheelPoint to the screen, hence the added frame
        // origin. The expected radius is capped at 1 because the marker stops at the rim.
        EXPECT_NEAR(marker.x + wheelFrame.x(), expectedMarker.x, 1e-6);
        EXPECT_NEAR(marker.y + wheelFrame.y(), expectedMarker.y, 1e-6);
    }
}

TEST_F(ColorWheelTouchTest, TouchKeepsBrightnessAndOpacity)
{
    wheel->setSelectionColor(Color(0.5, 0.5, 0.5, 0.4));
    touchDown(wheelPoint(120, 1));
    expectColorNear(wheel->selectionColor(), Color(0, 0.5, 0, 0.4), 1e-6);
    touchMoved(wheelPoint(0, 0));
    expectColorNear(wheel->selectionColor(), Color(0.5, 0.5, 0.5, 0.4), 1e-6);
    touchUp(wheelPoint(0, 0));
    // The picker's report steps put the sliders where the wheel is, which must not move it.
    EXPECT_DOUBLE_EQ(brightness->value(), 0.5);
    EXPECT_DOUBLE_EQ(opacity->value(), 0.4);
    // Placing the sliders from code fires no ValueChanged; if it did, a touch on the wheel would
    // feed back into it through the sliders.
    EXPECT_EQ(valueChanges, 0);
}

TEST_F(ColorWheelTouchTest, DragReportsEveryStep)
{
    touchDown(wheelPoint(0, 0.9));
    for (int degrees = 10; degrees <= 90; degrees += 10)
        touchMoved(wheelPoint(degrees, 0.9));
    touchUp(wheelPoint(90, 0.9));
    // One report for the touch down and nine for the moves from 10 to 90 degrees; lifting the
    // finger where it already is adds none.
    EXPECT_EQ(recorder.reports.size(), 10u);
    for (size_t i = 1; i < recorder.reports.size(); ++i)
        EXPECT_FALSE(recorder.reports[i] == recorder.reports[i - 1]);
}

TEST_F(ColorWheelTouchTest, BrightnessDragSetsTheWheelContinuously)
{
    wheel->setSelectionColor(Color(1, 0, 0, 0.5));
    recorder.reports.clear();
    const double steps[] = { 0.25, 0.5, 0.75, 0 };
    // The value jumps to the touched point without the thumb being grabbed first, so the touch
    // down is already the first of the four steps.
    touchDown(sliderPoint(*brightness, steps[0]));
    for (size_t i = 1; i < std::size(steps); ++i)
        touchMoved(sliderPoint(*brightness, steps[i]));
    ASSERT_EQ(recorder.reports.size(), std::size(steps));
    EXPECT_EQ(valueChanges, static_cast<int>(std::size(steps)));
    for (size_t i = 0; i < std::size(steps); ++i)
        expectColorNear(recorder.reports[i], Color(steps[i], 0, 0, 0.5), 1e-6);

    // Past the end of the track the value stays at 1; going back up from black keeps the hue.
    touchMoved(Point { brightnessFrame.maxX() + 40, brightnessFrame.midY() });
    touchUp(Point { brightnessFrame.maxX() + 40, brightnessFrame.midY() });
    EXPECT_DOUBLE_EQ(brightness->value(), 1);
    EXPECT_DOUBLE_EQ(wheel->brightness(), 1);
    // The step before was black, which has no hue of its own. Red returns only because the wheel
    // remembers hue and saturation while the brightness is 0.
    expectColorNear(wheel->selectionColor(), Color(1, 0, 0, 0.5), 1e-12);
    EXPECT_DOUBLE_EQ(opacity->value(), 0.5);
    EXPECT_EQ(recorder.reports.size(), std::size(steps) + 1);
}

TEST_F(ColorWheelTouchTest, OpacityDragSetsTheAlphaOnly)
{
    const Color colour(0x12 / 255.0, 0x9A / 255.0, 0xFE / 255.0, 1);
    wheel->setSelectionColor(colour);
    recorder.reports.clear();
    touchDown(sliderPoint(*opacity, 0.6));
    touchMoved(sliderPoint(*opacity, 0.2));
    touchMoved(Point { opacityFrame.minX() - 30, opacityFrame.midY() });
    touchUp(Point { opacityFrame.minX() - 30, opacityFrame.midY() });

    ASSERT_EQ(recorder.reports.size(), 3u);
    EXPECT_NEAR(recorder.reports[0].alpha(), 0.6, 1e-9);
    EXPECT_NEAR(recorder.reports[1].alpha(), 0.2, 1e-9);
    // Compared exactly, not nearly: an opacity change must leave the other three components
    // untouched rather than recompute them from hue and saturation. The drag past the left end
    // stops at 0.
    EXPECT_EQ(wheel->selectionColor(), Color(colour.red(), colour.green(), colour.blue(), 0));
    EXPECT_DOUBLE_EQ(wheel->opacity(), 0);
    EXPECT_DOUBLE_EQ(opacity->value(), 0);
    EXPECT_DOUBLE_EQ(brightness->value(), 0xFE / 255.0);
    EXPECT_EQ(valueChanges, 3);
}

TEST_F(ColorWheelTouchTest, ADisabledSliderIgnoresDrags)
{
    brightness->setEnabled(false);
    touchDown(sliderPoint(*brightness, 0.9));
    touchMoved(sliderPoint(*brightness, 0.1));
    touchUp(sliderPoint(*brightness, 0.1));
    EXPECT_TRUE(recorder.reports.empty());
    // Still the brightness of SetUp's grey.
    EXPECT_DOUBLE_EQ(wheel->brightness(), 0.5);
}

TEST_F(ColorWheelTouchTest, SliderWithoutAWheelStillSlides)
{
    auto loose = std::make_shared<BrightnessSlider>(Rect(20, 530, 280, 30));
    show(loose);
    touchDown(sliderPoint(*loose, 0.4));
    touchUp(sliderPoint(*loose, 0.4));
    EXPECT_NEAR(loose->value(), 0.4, 1e-9);
    EXPECT_EQ(loose->colorWheel(), nullptr);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(ColorWheelTouchTest, TheLinkEndsWithTheWheel)
{
    // The wheel has to leave its superview before the reset, since the superview shares ownership
    // and would keep it alive. The slider's link must not own the wheel either, and has to read as
    // null once it is gone.
    wheel->setDelegate(nullptr);
    wheel->removeFromSuperview();
    wheel.reset();
    EXPECT_EQ(brightness->colorWheel(), nullptr);
    touchDown(sliderPoint(*brightness, 0.8));
    touchUp(sliderPoint(*brightness, 0.8));
    EXPECT_NEAR(brightness->value(), 0.8, 1e-9);
    // Drawing is itself the check: the slider tracks take their colour from the wheel and must
    // still draw without one.
    auto rendering = snapshot();
}

TEST_F(ColorWheelTouchTest, DumpShowsSliderValuesAndTheSelection)
{
    wheel->setSelectionColor(Color(1, 0.5, 0, 0.5));
    core::Value wheelDump = core::Value::object();
    wheel->dumpProperties(wheelDump);
    EXPECT_EQ(wheelDump["class"], "ColorWheel");
    // Components are truncated, not rounded: 0.5 * 255 = 127.5 gives 7F, for green and alpha
    // alike.
    EXPECT_EQ(wheelDump["selectionColor"], "#FF7F007F");
    core::Value sliderDump = core::Value::object();
    opacity->dumpProperties(sliderDump);
    EXPECT_EQ(sliderDump["class"], "OpacitySlider");
    EXPECT_DOUBLE_EQ(sliderDump["value"].get<double>(), 0.5);
    core::Value brightnessDump = core::Value::object();
    brightness->dumpProperties(brightnessDump);
    EXPECT_EQ(brightnessDump["class"], "BrightnessSlider");
    // Brightness is the largest component, here red at 1, whatever the alpha.
    EXPECT_DOUBLE_EQ(brightnessDump["value"].get<double>(), 1);
}

}
