// How the picker screen is built: the frames for each display height, the stacking order, and the
// set-up of every button, the patch, the hex field and the wheel.

#include "tests/picker/PickerScreen.h"

#include "platform/ui/NavigationController.h"

#include <string>
#include <typeinfo>

using namespace picker_test;

namespace {

// Expected frames for one display height; the width is 320 throughout. The frames of the top
// buttons and the patch are the same for every height, so they are written in the test itself.
struct LayoutCase {
    double screenHeight;
    ui::Rect wheel;
    ui::Rect brightnessSlider;
    ui::Rect opacitySlider;
    // Top edge shared by the six preset buttons, which are 30 high. At 568 they span 518 to 548,
    // at 480 they span 448 to 478.
    double presetY;
};

// GoogleTest finds this by argument type and prints a failing case as, say, "320x568" instead of
// its raw bytes.
void PrintTo(const LayoutCase& layout, std::ostream* out)
{
    *out << "320x" << layout.screenHeight;
}

// The screen fixture already derives from GoogleTest's Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PickerLayoutTest : public PickerScreenTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The display must have its height before the test opens the picker, because the frames are
    // chosen from it.
    void SetUp() override { launchOn({ 320, GetParam().screenHeight }); }
};

TEST_P(PickerLayoutTest, FramesFollowTheDisplayHeight)
{
    const LayoutCase& expected = GetParam();
    openPicker(ui::Color(0.2, 0.4, 0.6, 1));

    // The title is compared for buttons only; for the other views it stays empty and is not looked
    // at.
    struct Expected {
        std::string_view className;
        std::string_view title;
        ui::Rect frame;
    };
    const double y = expected.presetY;
    // The order matters as much as the frames, since entry i is held against subview i. The
    // presets step by 52, a width of 50 and a gap of 2: 4, 56, 108 and so on to 264.
    const Expected views[] = {
        { "Button", "Cancel", { 5, 20, 90, 40 } },
        { "Button", "Remove Color", { 106, 20, 108, 40 } },
        { "Button", "Select Color", { 225, 20, 90, 40 } },
        { "View", "", { 0, 70, 320, 40 } },
        { "ColorWheel", "", expected.wheel },
        { "BrightnessSlider", "", expected.brightnessSlider },
        { "OpacitySlider", "", expected.opacitySlider },
        { "Button", "Black", { 4, y, 50, 30 } },
        { "Button", "White", { 56, y, 50, 30 } },
        { "Button", "Red", { 108, y, 50, 30 } },
        { "Button", "Green", { 160, y, 50, 30 } },
        { "Button", "Blue", { 212, y, 50, 30 } },
        { "Button", "Clear", { 264, y, 50, 30 } },
    };

    // Back to front, in the order the screen builds them.
    const auto& subviews = picker->view()->subviews();
    // Stops here on a mismatch, as the loop below indexes both lists by the same number.
    ASSERT_EQ(subviews.size(), std::size(views));
    for (size_t i = 0; i < std::size(views); ++i) {
        SCOPED_TRACE("view " + std::to_string(i));
        EXPECT_EQ(subviews[i]->className(), views[i].className);
        EXPECT_EQ(subviews[i]->frame(), views[i].frame);
        if (auto* button = dynamic_cast<ui::Button*>(subviews[i].get())) {
            EXPECT_EQ(button->currentTitle(), views[i].title);
        }
    }

    // Class and frame alone would not prove that the picker's accessors return these very views,
    // so the pointers are compared. The indexes 3 to 6 are the places in the list above.
    EXPECT_EQ(subviews[3], picker->colorPatch());
    EXPECT_EQ(subviews[4], picker->wheel());
    EXPECT_EQ(subviews[5], picker->brightnessSlider());
    EXPECT_EQ(subviews[6], picker->opacitySlider());
    // The field lies on the patch, as its only content.
    ASSERT_EQ(picker->colorPatch()->subviews().size(), 1u);
    EXPECT_EQ(picker->colorPatch()->subviews()[0], picker->hexTextField());
    EXPECT_EQ(field().frame(), ui::Rect(0, 0, 320, 40));
    // The field's own frame is relative to the patch, so in the window it is shifted by the
    // patch's origin: 0, 0 becomes 0, 70.
    EXPECT_EQ(field().windowFrame(), ui::Rect(0, 70, 320, 40));
}

// Below the wheel the sliders follow at gaps of 10: at 568 the wheel ends at 120 + 310 = 430, the
// first slider starts at 440 and ends at 470, the second starts at 480. The height is cast to an
// integer for the test's name, because GoogleTest does not allow the decimal point that a double
// would bring.
INSTANTIATE_TEST_SUITE_P(DisplayHeights, PickerLayoutTest,
    ::testing::Values(
        LayoutCase { 568, { 5, 120, 310, 310 }, { 2.5, 440, 315, 30 }, { 2.5, 480, 315, 30 }, 518 },
        LayoutCase { 480, { 40, 120, 240, 240 }, { 20, 370, 280, 30 }, { 20, 410, 280, 30 }, 448 },
        // Only exactly 568 gets the large wheel: a taller display gets the small one too.
        LayoutCase { 600, { 40, 120, 240, 240 }, { 20, 370, 280, 30 }, { 20, 410, 280, 30 }, 448 }),
    [](const auto& info) { return "Height" + std::to_string(static_cast<int>(info.param.screenHeight)); });

// Separate from the layout fixture so that these tests run once, not once for each display height.
class PickerSetUpTest : public PickerScreenTest { };

TEST_F(PickerSetUpTest, ButtonsHaveTheirImagesFontsAndTitleColours)
{
    openPicker(ui::Color(0.2, 0.4, 0.6, 1));

    struct Expected {
        std::string_view title;
        std::string_view normalImage;
        std::string_view highlightedImage;
        double fontSize;
        ui::Color titleColor;
    };
    const ui::Color black = ui::Color::blackColor();
    const ui::Color white = ui::Color::whiteColor();
    // Buttons are looked up by title, so their order here is free, unlike in the layout test.
    const Expected buttons[] = {
        { "Cancel", "greyButton", "greyButtonHighlight", 15, black },
        { "Remove Color", "orangeButton", "orangeButtonHighlight", 15, white },
        { "Select Color", "lightGreenButton", "lightGreenButtonHighlight", 15, white },
        // The presets keep the button's default title colour.
        { "Black", "blueButton", "blueButtonHighlight", 12, white },
        { "White", "blueButton", "blueButtonHighlight", 12, white },
        { "Red", "blueButton", "blueButtonHighlight", 12, white },
        { "Green", "blueButton", "blueButtonHighlight", 12, white },
        { "Blue", "blueButton", "blueButtonHighlight", 12, white },
        { "Clear", "blueButton", "blueButtonHighlight", 12, white },
    };
    const ui::EdgeInsets caps { 18, 18, 18, 18 };
    for (const Expected& expected : buttons) {
        SCOPED_TRACE(std::string(expected.title));
        auto b = button(expected.title);
        // The pointer is used straight away, so a missing button has to end the test rather than
        // crash it.
        ASSERT_TRUE(b);
        EXPECT_EQ(b->titleLabel()->font(), ui::Font::systemFontOfSize(expected.fontSize));
        EXPECT_EQ(b->currentTitleColor(), expected.titleColor);
        ASSERT_TRUE(b->currentBackgroundImage());
        EXPECT_EQ(b->currentBackgroundImage()->name(), expected.normalImage);
        EXPECT_EQ(b->currentBackgroundImage()->capInsets(), caps);
        // The current image depends on the button's state, so the second image and its cap insets
        // can be read only while the button is highlighted.
        b->setHighlighted(true);
        ASSERT_TRUE(b->currentBackgroundImage());
        EXPECT_EQ(b->currentBackgroundImage()->name(), expected.highlightedImage);
        EXPECT_EQ(b->currentBackgroundImage()->capInsets(), caps);
        b->setHighlighted(false);
    }
}

TEST_F(PickerSetUpTest, FieldWheelAndBackgroundAreSetUp)
{
    openPicker(ui::Color(0.2, 0.4, 0.6, 1));

    EXPECT_EQ(picker->view()->backgroundColor(), ui::Color::whiteColor());

    EXPECT_EQ(field().textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(field().font(), ui::Font::systemFontOfSize(18));
    EXPECT_EQ(field().autocapitalizationType(), ui::TextAutocapitalizationType::AllCharacters);
    EXPECT_EQ(field().clearButtonMode(), ui::TextFieldViewMode::WhileEditing);
    EXPECT_EQ(field().borderStyle(), ui::TextBorderStyle::None);
    // No background of its own: the patch's colour shows through.
    EXPECT_EQ(field().backgroundColor(), std::nullopt);
    // Through this link the field's edits and the end of editing reach the picker.
    EXPECT_EQ(field().delegate(), picker.get());

    EXPECT_FALSE(wheel().cropToCircle());
    EXPECT_EQ(wheel().delegate(), picker.get());
    // Both sliders must point at the same wheel the picker shows; one tied to another wheel would
    // move without changing the colour.
    EXPECT_EQ(picker->brightnessSlider()->colorWheel(), &wheel());
    EXPECT_EQ(picker->opacitySlider()->colorWheel(), &wheel());
}

// Made directly instead of through openPicker, so that the state before the view exists can be
// seen. Section 4 and row 11 differ, as do red, green and blue in the colour, so swapped arguments
// would show.
TEST_F(PickerSetUpTest, StoresWhatItWasCreatedWithAndBuildsNothingUntilAsked)
{
    const ui::Color start(0.25, 0.5, 0.75, 0.5);
    auto created = tintwright::ColorPickerViewController::initWithColorSectionAndRow(start, 4, 11);
    // Must come before the first call of view(), which builds the screen.
    EXPECT_FALSE(created->isViewLoaded());
    EXPECT_EQ(created->wheel(), nullptr);
    EXPECT_EQ(created->hexTextField(), nullptr);
    EXPECT_EQ(created->initialColor(), start);
    EXPECT_EQ(created->selectedSection(), 4);
    EXPECT_EQ(created->selectedRow(), 11);
    EXPECT_EQ(created->delegate, nullptr);

    created->view();
    ASSERT_TRUE(created->wheel());
    EXPECT_EQ(created->wheel()->selectionColor(), start);
    // Asking again builds nothing more.
    created->view();
    // 13 is three top buttons, the patch, the wheel, two sliders and six presets. Building again
    // on a later call would add to that number.
    EXPECT_EQ(created->view()->subviews().size(), 13u);
}

TEST_F(PickerSetUpTest, HidesTheBarOfTheNavigationContainerItSitsIn)
{
    auto created = tintwright::ColorPickerViewController::initWithColorSectionAndRow(ui::Color::whiteColor(), 0, 0);
    auto navigation = ui::NavigationController::initWithRootViewController(created);
    // Shows that putting the picker into the container leaves the bar alone; without this the last
    // check could pass on a bar that was hidden from the start.
    ASSERT_FALSE(navigation->isNavigationBarHidden());
    // Building the view is what hides the bar, so the picker must already be in its container by
    // now.
    created->view();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

}
