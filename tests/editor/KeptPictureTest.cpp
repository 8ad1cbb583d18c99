// The window's kept picture, redrawn only where something changed, against the whole window drawn afresh
// after every step of a session: scrolling, a pressed button, the picker coming and going, its controls,
// an action sheet, the save's overlay and its alert.

#include "tests/editor/EditorFixture.h"
#include "tests/support/KeptPicture.h"

#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/colorwheel/ColorWheel.h"
#include "platform/ui/TextField.h"

#include <functional>
#include <string>
#include <vector>

namespace editor_test {
namespace {

using testsupport::KeptPicture;

// Builds 40 elements in four sections of ten. The six whose index leaves 3 when divided by 7 (3,
// 10, 17 and so on to 38) offer a choice of sizes and the other 34 take a colour. Index 3 is the
// first choice, which is why the session below taps row 3 of the first section to bring up the
// sheet.
core::Value sessionCatalogue()
{
    core::Value catalogue = core::Value::array();
    for (int i = 0; i < 40; ++i) {
        std::string section = "Section " + std::to_string(i / 10);
        if (i % 7 == 3) {
            catalogue.push_back(element("size" + std::to_string(i), "Size " + std::to_string(i), nullptr,
                core::Value { { "Small", 14 }, { "Medium", 16 }, { "Large", 18 } }, 16, section));
        } else {
            // Exactly enough for "#", eight hex digits and the closing null.
            char hex[10];
            // Index 1 gives "#009E37FF". Elements whose index divides by 3 get alpha 80 instead of
            // FF, so translucent colours are drawn as well as opaque ones.
            std::snprintf(hex, sizeof hex, "#%06X%02X", (i * 40503) % 0xFFFFFF, i % 3 ? 0xFF : 0x80);
            catalogue.push_back(element("colour" + std::to_string(i), "Colour " + std::to_string(i), hex,
                nullptr, nullptr, section, "What colour " + std::to_string(i) + " paints"));
        }
    }
    return catalogue;
}

class KeptPictureTest : public EditorTest {
protected:
    // Taken from the frame in the window, since the touches below are given in window coordinates.
    ui::Point centre(const ui::View& view) { return centerOf(view.windowFrame()); }
};

TEST_F(KeptPictureTest, EveryStepOfASessionLooksAsAWholeRedraw)
{
    launch(sessionCatalogue());
    KeptPicture picture(app->host->application());
    auto& host = *app->host;
    auto& e = editor();
    // Looked up anew at each call: the steps are built before any of them runs, and the picker is
    // only brought up partway through.
    auto picker = [&]() -> tintwright::ColorPickerViewController& { return *e.parts().colorPickerView(); };

    struct Step {
        std::string name;
        std::function<void()> act;
    };
    // The order matters, as each step starts from the screen the one before it left. Short waits
    // stop in the middle of a fade and the following one-second waits let it finish, so both the
    // moving and the settled picture are compared.
    const std::vector<Step> steps = {
        { "launched", [] {} },
        { "scrolled down", [&] { host.scroll(130); } },
        { "scrolled further, a header floating", [&] { host.scroll(277.5); } },
        { "scrolled back a little", [&] { host.scroll(-41); } },
        { "dragged", [&] { host.drag({ 160, 300 }, { 160, 180 }, 0.2); } },
        { "save button held down", [&] {
             // The press and the release are sent apart, so that the button is still held when the
             // picture is compared.
             app->window().touchDown(centre(*e.parts().saveButton()));
             host.layout();
         } },
        { "save button let go outside", [&] {
             app->window().touchUp({ 5, 300 });
             host.layout();
         } },
        { "colour row tapped, picker fading in", [&] {
             // Far more than the earlier steps moved the list down, so the first row is back in
             // view before it is tapped.
             host.scroll(-1000);
             app->tapRow(0, 0);
             host.wait(0.1);
         } },
        { "picker in", [&] { host.wait(1); } },
        { "preset tapped", [&] { app->tapButton(*picker().view(), "Red"); } },
        { "wheel tapped", [&] { host.tap(centre(*picker().wheel())); } },
        { "wheel marker dragged to the rim", [&] {
             ui::Rect wheel = picker().wheel()->windowFrame();
             // One point inside the right edge, so the drag ends at the rim without leaving the
             // wheel's frame.
             host.drag(centre(*picker().wheel()), { wheel.maxX() - 1, wheel.midY() }, 0.2);
         } },
        { "brightness slid", [&] {
             ui::Rect slider = picker().brightnessSlider()->windowFrame();
             host.drag({ slider.maxX() - 5, slider.midY() }, { slider.minX() + 30, slider.midY() }, 0.2);
         } },
        { "hex typed", [&] {
             host.tap(centre(*picker().hexTextField()));
             // With the old text selected, the typed digits replace it instead of being added to
             // it.
             host.key(ui::Key::SelectAll);
             host.type("3366CC");
         } },
        { "hex entered", [&] { host.key(ui::Key::Return); } },
        { "colour selected, picker fading out", [&] {
             app->tapButton(*picker().view(), "Select Color");
             host.wait(0.1);
         } },
        { "picker gone", [&] { host.wait(1); } },
        { "option row tapped, sheet up", [&] {
             app->tapRow(0, 3);
             host.wait(1);
         } },
        { "option chosen", [&] {
             app->tapButton(*app->topmost<ui::ActionSheet>(), "Large");
             host.wait(1);
         } },
        { "saving, overlay up", [&] { host.tap(centre(*e.parts().saveButton())); } },
        { "spinner turned", [&] { host.wait(0); } },
        { "saved, alert up", [&] { host.wait(1); } },
        { "alert dismissed", [&] {
             app->tapButton(*app->topmost<ui::AlertView>(), "OK");
             host.wait(1);
         } },
        { "scrolled to the end", [&] { host.scroll(5000); } },
    };
    for (const Step& step : steps) {
        step.act();
        // Stops at the first mismatch, because later steps would go on from a kept picture that is
        // already wrong.
        ASSERT_TRUE(picture.updatedMatchesWholeRedraw()) << "after: " << step.name;
        // The comparison above has just brought the picture up to date, so a second update with no
        // step in between must have nothing to draw.
        EXPECT_TRUE(picture.update().empty()) << "nothing changed after " << step.name << ", yet something was drawn";
    }
}

// A whole-redraw comparison would pass even if far too much were drawn, so this test looks at the
// redrawn rectangles themselves.
TEST_F(KeptPictureTest, AButtonPressedInABarRedrawsThatBarAlone)
{
    launch(sessionCatalogue());
    KeptPicture picture(app->host->application());
    // Takes in the launched window first. Otherwise the next update would also report that first
    // drawing, not the press alone.
    picture.update();
    auto& e = editor();
    ui::Rect bar = e.parts().bottomView()->windowFrame();

    app->window().touchDown(centre(*e.parts().saveButton()));
    app->host->layout();
    auto drawn = picture.update();
    ASSERT_FALSE(drawn.empty());
    // The rectangles are in pixels and the bar's frame in points, two pixels to a point: a bar
    // from 524 to 568 would allow rows 1048 to 1136. The top is rounded down and the bottom up, so
    // a bar edge between two pixels does not fail the test. Only the vertical extent is checked.
    for (const ui::PixelRect& r : drawn) {
        EXPECT_GE(r.y, static_cast<int>(bar.minY() * 2)) << "above the bottom bar";
        EXPECT_LE(r.y + r.height, static_cast<int>(std::ceil(bar.maxY() * 2)));
    }
    app->window().touchUp({ 5, 300 });
    app->host->layout();
    EXPECT_TRUE(picture.updatedMatchesWholeRedraw());
}

}
}
