// When the colour wheel reports to its delegate: never before one is set, once per change after, once
// each time it comes on screen, and never for a slider value set from code.
#include "tests/colorwheel/WheelScreenFixture.h"

using namespace ui;
using namespace wheel_test;

namespace {

class ColorWheelReportTest : public WheelScreenTest { };

TEST_F(ColorWheelReportTest, NoReportBeforeADelegateIsSet)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    show(wheel);
    wheel->setSelectionColor(Color(1, 0, 0, 1));
    wheel->setBrightness(0.5);
    wheel->setOpacity(0.5);
    touchDown(wheelPoint(90, 0.5));
    touchUp(wheelPoint(90, 0.5));

    // Setting the delegate is no change of the selection.
    wheel->setDelegate(&recorder);
    settle();
    EXPECT_TRUE(recorder.reports.empty());

    wheel->setSelectionColor(Color(0, 0, 1, 1));
    ASSERT_EQ(recorder.reports.size(), 1u);
}

TEST_F(ColorWheelReportTest, SettingTheColourReportsItBeforeReturning)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    wheel->setDelegate(&recorder);
    show(wheel);
    recorder.reports.clear();

    const Color colours[] = { Color(0.2, 0.4, 0.6, 0.8), Color(0, 0, 0, 0), Color(0, 0, 0, 0), Color(1, 1, 1, 1) };
    for (size_t i = 0; i < std::size(colours); ++i) {
        // No loop turn between the call and the check: the report is synchronous. Setting the same
        // colour again still reports (the picker's "Select Color" relies on it).
        wheel->setSelectionColor(colours[i]);
        ASSERT_EQ(recorder.reports.size(), i + 1);
        EXPECT_EQ(recorder.reports.back(), colours[i]);
    }
}

TEST_F(ColorWheelReportTest, OneReportPerChangeWhateverChangedIt)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    wheel->setSelectionColor(Color(1, 0, 0, 1));
    wheel->setDelegate(&recorder);
    show(wheel);
    ASSERT_EQ(recorder.reports.size(), 1u);

    wheel->setBrightness(0.5);
    EXPECT_EQ(recorder.reports.size(), 2u);
    wheel->setOpacity(0.25);
    EXPECT_EQ(recorder.reports.size(), 3u);
    touchDown(wheelPoint(120, 1));
    EXPECT_EQ(recorder.reports.size(), 4u);
    touchMoved(wheelPoint(240, 1));
    EXPECT_EQ(recorder.reports.size(), 5u);
    // A move that does not change the selection is no change.
    touchMoved(wheelPoint(240, 1));
    touchUp(wheelPoint(240, 1));
    EXPECT_EQ(recorder.reports.size(), 5u);
    // Layout and drawing passes are no changes either.
    wheel->setNeedsLayout();
    settle();
    auto rendering = snapshot();
    EXPECT_EQ(recorder.reports.size(), 5u);
}

TEST_F(ColorWheelReportTest, ReportsOnceEachTimeItComesOnScreen)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    wheel->setSelectionColor(Color(0.2, 0.4, 0.6, 1));
    wheel->setDelegate(&recorder);
    EXPECT_TRUE(recorder.reports.empty());

    show(wheel);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0], Color(0.2, 0.4, 0.6, 1));

    wheel->setNeedsLayout();
    root().setNeedsLayout();
    settle();
    wheel->setFrame(Rect(0, 100, 240, 240));
    settle();
    EXPECT_EQ(recorder.reports.size(), 1u);

    wheel->removeFromSuperview();
    settle();
    EXPECT_EQ(recorder.reports.size(), 1u);
    show(wheel);
    EXPECT_EQ(recorder.reports.size(), 2u);
}

TEST_F(ColorWheelReportTest, PickerBuildOrderGivesOneReportWhenTheScreenIsShown)
{
    // The picker builds its views off screen: colour first, then the delegate; the editor then lays the
    // whole screen over itself.
    auto screen = std::make_shared<View>(Screen::mainScreen().bounds());
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    screen->addSubview(wheel);
    wheel->setCropToCircle(false);
    wheel->setSelectionColor(Color(1, 1, 1, 1));
    wheel->setDelegate(&recorder);
    settle();
    EXPECT_TRUE(recorder.reports.empty());

    show(screen);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0], Color(1, 1, 1, 1));
}

TEST_F(ColorWheelReportTest, AnEmptyFrameIsNotOnScreen)
{
    auto wheel = std::make_shared<ColorWheel>(Rect(5, 120, 0, 0));
    wheel->setDelegate(&recorder);
    show(wheel);
    EXPECT_TRUE(recorder.reports.empty());

    wheel->setFrame(wheelFrame);
    settle();
    EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(ColorWheelReportTest, AWindowThatIsNotKeyIsNotOnScreen)
{
    auto other = std::make_shared<Window>(Screen::mainScreen().bounds());
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    wheel->setDelegate(&recorder);
    other->addSubview(wheel);
    other->runLayoutPass();
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(ColorWheelReportTest, SliderValuesSetFromCodeTriggerNothing)
{
    auto wheel = std::make_shared<ColorWheel>(wheelFrame);
    auto brightness = std::make_shared<BrightnessSlider>(brightnessFrame);
    auto opacity = std::make_shared<OpacitySlider>(opacityFrame);
    brightness->setColorWheel(wheel.get());
    opacity->setColorWheel(wheel.get());
    int actions = 0;
    brightness->addTarget([&](Control&) { ++actions; }, ControlEvent::ValueChanged);
    opacity->addTarget([&](Control&) { ++actions; }, ControlEvent::ValueChanged);
    const Color colour(0.2, 0.4, 0.6, 0.8);
    wheel->setSelectionColor(colour);
    wheel->setDelegate(&recorder);
    show(wheel);
    show(brightness);
    show(opacity);
    ASSERT_EQ(recorder.reports.size(), 1u);

    brightness->setValue(0.1);
    opacity->setValue(0.9);
    settle();
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(wheel->selectionColor(), colour);
    EXPECT_DOUBLE_EQ(brightness->value(), 0.1);
    EXPECT_DOUBLE_EQ(opacity->value(), 0.9);
}

}
