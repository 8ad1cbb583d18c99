// The picker follows its wheel: nothing until the wheel first reports on screen, then patch, sliders,
// text colour and text on every report, from presets, touches on the wheel and slider drags alike; and
// it tells its delegate the colour it now shows each time.

#include "tests/picker/PickerScreen.h"

#include "model/HexColor.h"

#include <cmath>

using namespace picker_test;

namespace {

class PickerReportTest : public PickerScreenTest {
protected:
    // What every report must leave behind: the screen shows the wheel's colour as it is now.
    void expectScreenFollowsWheel()
    {
        ui::Color shown = wheel().selectionColor();
        EXPECT_EQ(picker->color(), shown);
        EXPECT_EQ(picker->colorPatch()->backgroundColor(), shown);
        EXPECT_EQ(picker->brightnessSlider()->value(), wheel().brightness());
        EXPECT_EQ(picker->opacitySlider()->value(), wheel().opacity());
        EXPECT_EQ(field().text(), tintwright::HexColor::hexStringForColor(shown));
        EXPECT_EQ(field().textColor(), tintwright::HexColor::textColorForColor(shown));
        ASSERT_FALSE(recorder.colorChanges.empty());
        EXPECT_EQ(recorder.colorChanges.back().color, shown);
        EXPECT_EQ(recorder.colorChanges.back().section, picker->selectedSection());
        EXPECT_EQ(recorder.colorChanges.back().row, picker->selectedRow());
    }
};

TEST_F(PickerReportTest, BuildingReportsNothingUntilTheScreenIsShown)
{
    const ui::Color red(1, 0, 0, 1);
    buildPicker(red, 3, 7);
    EXPECT_EQ(picker->color(), std::nullopt);
    EXPECT_EQ(picker->colorPatch()->backgroundColor(), std::nullopt);
    EXPECT_EQ(field().text(), "#FFFFFFFF");
    // The wheel already holds the starting colour; it just has not told anyone.
    EXPECT_EQ(wheel().selectionColor(), red);
    host->layout();
    EXPECT_EQ(picker->color(), std::nullopt);
    EXPECT_TRUE(recorder.colorChanges.empty());

    showPicker();
    ASSERT_EQ(recorder.colorChanges.size(), 1u);
    EXPECT_EQ(picker->color(), red);
    EXPECT_EQ(picker->colorPatch()->backgroundColor(), red);
    EXPECT_EQ(field().text(), "#FF0000FF");
    EXPECT_EQ(field().textColor(), ui::Color::whiteColor());
    EXPECT_EQ(picker->brightnessSlider()->value(), 1);
    EXPECT_EQ(picker->opacitySlider()->value(), 1);
    expectScreenFollowsWheel();
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(PickerReportTest, AnElementWithoutColourOpensOnWhiteWithBlackText)
{
    openPicker(ui::Color::whiteColor());
    EXPECT_EQ(field().text(), "#FFFFFFFF");
    EXPECT_EQ(field().textColor(), ui::Color::blackColor());
    EXPECT_EQ(picker->colorPatch()->backgroundColor(), ui::Color::whiteColor());
}

struct PresetCase {
    std::string_view title;
    ui::Color color;
    std::string_view text;
    ui::Color textColor;
};

TEST_F(PickerReportTest, PresetsSetTheirColours)
{
    const ui::Color black = ui::Color::blackColor();
    const ui::Color white = ui::Color::whiteColor();
    const PresetCase presets[] = {
        { "Black", { 0, 0, 0, 1 }, "#000000FF", white },
        { "White", { 1, 1, 1, 1 }, "#FFFFFFFF", black },
        { "Red", { 1, 0, 0, 1 }, "#FF0000FF", white },
        { "Green", { 0, 1, 0, 1 }, "#00FF00FF", black },
        { "Blue", { 0, 0, 1, 1 }, "#0000FFFF", white },
        // Nearly transparent counts as bright: black text over the white screen showing through.
        { "Clear", { 0, 0, 0, 0 }, "#00000000", black },
    };
    openPicker(ui::Color(0.2, 0.4, 0.6, 0.8));
    for (const PresetCase& preset : presets) {
        SCOPED_TRACE(std::string(preset.title));
        tap(preset.title);
        EXPECT_EQ(wheel().selectionColor(), preset.color);
        EXPECT_EQ(picker->colorPatch()->backgroundColor(), preset.color);
        EXPECT_EQ(field().text(), preset.text);
        EXPECT_EQ(field().textColor(), preset.textColor);
        expectScreenFollowsWheel();
    }
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(PickerReportTest, ComponentsAreTruncatedNotRounded)
{
    openPicker(ui::Color(0.5, 0.999, 0.1, 0.5));
    // 127.5 gives 7F, 254.745 gives FE, 25.5 gives 19.
    EXPECT_EQ(field().text(), "#7FFE197F");
}

TEST_F(PickerReportTest, TextTurnsBlackOnlyAboveBrightnessPointThree)
{
    openPicker(ui::Color::whiteColor());

    const ui::Color atThreshold(0.3, 0.3, 0.3, 1);
    ASSERT_EQ(tintwright::ColorPickerViewController::brightnessFromColor(atThreshold), 0.3);
    double grey = 0.3;
    ui::Color justAbove = atThreshold;
    while (tintwright::ColorPickerViewController::brightnessFromColor(justAbove) <= 0.3) {
        grey = std::nextafter(grey, 1.0);
        justAbove = ui::Color(grey, grey, grey, 1);
    }

    wheel().setSelectionColor(atThreshold);
    EXPECT_EQ(field().textColor(), ui::Color::whiteColor());
    wheel().setSelectionColor(justAbove);
    EXPECT_EQ(field().textColor(), ui::Color::blackColor());
    wheel().setSelectionColor(atThreshold);
    EXPECT_EQ(field().textColor(), ui::Color::whiteColor());
}

TEST_F(PickerReportTest, TouchesOnTheWheelAreFollowed)
{
    openPicker(ui::Color::whiteColor());
    ui::Rect frame = wheel().windowFrame();
    std::string before = field().text();

    // From the centre (white) out towards the rim on the right (red side of the hues).
    host->drag({ frame.midX(), frame.midY() }, { frame.maxX() - 20, frame.midY() }, 0.25);
    EXPECT_NE(field().text(), before);
    expectScreenFollowsWheel();

    host->tap({ frame.midX(), frame.minY() + 30 });
    expectScreenFollowsWheel();
}

TEST_F(PickerReportTest, SliderDragsAreFollowed)
{
    openPicker(ui::Color(1, 0, 0, 1));

    ui::ColorSlider& brightness = *picker->brightnessSlider();
    auto pointAt = [&](const ui::ColorSlider& slider, double value) {
        ui::Rect frame = slider.windowFrame();
        return ui::Point { frame.x() + slider.trackMinX() + value * (slider.trackMaxX() - slider.trackMinX()),
            frame.midY() };
    };
    host->drag(pointAt(brightness, 1), pointAt(brightness, 0.5), 0.25);
    EXPECT_NEAR(wheel().brightness(), 0.5, 0.02);
    EXPECT_NEAR(picker->color()->red(), 0.5, 0.02);
    expectScreenFollowsWheel();

    ui::ColorSlider& opacity = *picker->opacitySlider();
    host->drag(pointAt(opacity, 1), pointAt(opacity, 0.25), 0.25);
    EXPECT_NEAR(picker->color()->alpha(), 0.25, 0.02);
    expectScreenFollowsWheel();
    // The brightness slider was moved from code to the wheel's brightness, not left where it was dragged.
    EXPECT_EQ(picker->brightnessSlider()->value(), wheel().brightness());
}

}
