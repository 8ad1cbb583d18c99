/*
 * Draws whole preview pictures and examines their pixels and part frames. Missing or malformed
 * values must look like the defaults, a removed or translucent background must come out over
 * black, parts must stay on their own page, and a failing text must show its badge. Most tests
 * start from defaults() and change one key, so a difference can be traced to that key.
 * changedPixels walks the first picture's size, so two pictures compared with it must show the
 * same pages.
 */
#include "preview/ThemeBindings.h"
#include "tests/preview/PreviewDrawing.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using tintwright::ThemePreview;

namespace {

// Every binding's default, as a dictionary.
core::Value defaults()
{
    core::Value theme = core::Value::object();
    for (const auto& binding : tintwright::ThemeBindings::all())
        theme[binding.key] = binding.defaultValue;
    return theme;
}

TEST(PreviewValuesTest, AThemeWithoutEntriesIsDrawnWithEveryDefault)
{
    auto empty = preview_test::draw(core::Value::object());
    auto full = preview_test::draw(defaults());
    // Ties two sources together: what is drawn for an absent key, and the default the binding
    // table states for it.
    EXPECT_TRUE(preview_test::changedPixels(empty, full).empty());
    // Not even a dictionary: drawn the same, nothing fails.
    auto notADictionary = preview_test::draw(core::Value::array({ 1, 2 }));
    EXPECT_TRUE(preview_test::changedPixels(empty, notADictionary).empty());
}

struct BadValue {
    const char* label;
    const char* key;
    core::Value value;
};

class BadValueTest : public testing::TestWithParam<BadValue> { };

// Only one entry differs between the two pictures, so any changed pixel comes from the bad value.
// BoundKeyTest gives the empty result its weight, as it shows that a usable change to a bound key
// does alter pixels.
TEST_P(BadValueTest, IsDrawnAsTheDefault)
{
    auto theme = defaults();
    theme[GetParam().key] = GetParam().value;
    EXPECT_TRUE(preview_test::changedPixels(preview_test::draw(defaults()), preview_test::draw(theme)).empty());
}

// The cases cover wrong types as well as wrong contents. Near misses count as bad too: the text
// "20" is not read as the size 20, true is not taken for a number, and 400 has the right type but
// is out of range.
INSTANTIATE_TEST_SUITE_P(Values, BadValueTest,
    testing::Values(BadValue { "colour name instead of hex", "green-balloon-colors_1", "purple" },
        BadValue { "five hex digits", "gray-balloon-text-color", "#12345" },
        BadValue { "hex with a stray letter", "contact-name-color", "#11111GFF" },
        BadValue { "colour as a number", "entry-bar-color", 16777215 },
        BadValue { "colour as a list", "send-button-color", core::Value::array({ "#FF0000FF" }) },
        BadValue { "removed text colour", "timestamp-text-color", "" },
        BadValue { "unknown style", "balloon-style", "bubbly" },
        BadValue { "style as a number", "balloon-style", 2 },
        BadValue { "font size as text", "message-font-size", "20" },
        BadValue { "font size too large", "message-font-size", 400 },
        BadValue { "font size as a switch", "message-font-size", true },
        BadValue { "negative shadow", "balloon-shadow", -1 },
        BadValue { "switch as text", "balloon-tails", "0" }),
    testsupport::LabelName());

TEST(PreviewValuesTest, ARemovedBackgroundIsBlackAsTheSavedJpegShowsIt)
{
    auto theme = defaults();
    theme["list-background-image"] = "";
    auto picture = preview_test::draw(theme, ThemePreview::Pages::Conversation);
    // The point (300, 500) stands for the bare background, so it has to stay clear of balloons and
    // bars if the layout changes.
    EXPECT_TRUE(testsupport::near(testsupport::pixelAtPoint(picture.bitmap(), preview_test::scale, 300, 500), 0, 0, 0, 0));

    // A translucent one comes out darkened, as it is flattened over black.
    theme["list-background-image"] = "#FFFFFF80";
    picture = preview_test::draw(theme, ThemePreview::Pages::Conversation);
    // Alpha 0x80 is 128 / 255, so white over black leaves 255 * 128 / 255 = 128 in each channel.
    EXPECT_TRUE(testsupport::near(testsupport::pixelAtPoint(picture.bitmap(), preview_test::scale, 300, 500), 128, 128, 128));
}

TEST(PreviewPartsTest, BothPagesDrawEveryPartWithinTheirOwnPageTheListFromXThreeHundredTwenty)
{
    auto picture = preview_test::draw(defaults());
    // Two pages of 320 points at scale 2 make 1280 pixels; the height of 568 points makes 1136.
    EXPECT_EQ(picture.bitmap().pixelWidth(), 1280);
    EXPECT_EQ(picture.bitmap().pixelHeight(), 1136);
    std::set<std::string_view> conversation, list;
    for (const auto& part : picture.parts()) {
        // Part frames are in points of the whole picture, so the list's parts lie between 320 and
        // 640 when both pages are drawn.
        double left = part.page == tintwright::PreviewPage::List ? 320 : 0;
        EXPECT_GE(part.frame.minX(), left) << part.name;
        EXPECT_LE(part.frame.maxX(), left + 320) << part.name;
        EXPECT_GE(part.frame.minY(), 0) << part.name;
        EXPECT_LE(part.frame.maxY(), 568) << part.name;
        (part.page == tintwright::PreviewPage::List ? list : conversation).insert(part.name);
    }
    // Compared as exact sets, so a part added to a page or renamed must be entered here too.
    // Repeated parts, such as the five dates, collapse into one name.
    EXPECT_EQ(conversation, (std::set<std::string_view> { "status-bar", "navigation-bar", "conversation-background",
                                "received-balloon", "contact-photo", "sent-sms-balloon", "sent-imessage-balloon", "link",
                                "timestamp", "typing-bar", "send-button" }));
    EXPECT_EQ(list, (std::set<std::string_view> { "status-bar", "navigation-bar", "list-background", "conversation-row",
                        "contact-name", "message-preview", "date", "unread-indicator", "contact-photo" }));

    // Drawn alone, the list starts at x = 0 instead of 320; its first date must then sit exactly
    // 320 points left of where it is in the double picture.
    auto alone = preview_test::draw(defaults(), ThemePreview::Pages::List);
    EXPECT_EQ(alone.bitmap().pixelWidth(), 640);
    auto listed = preview_test::framesOf(picture, "date");
    auto dates = preview_test::framesOf(alone, "date");
    // Asserted before the vectors are indexed, since [0] on an empty one is undefined.
    ASSERT_EQ(dates.size(), 5u);
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(dates[0].offsetBy(320, 0), listed[0]);
}

TEST(PreviewPartsTest, AFailingTextGetsAWarningBadgeInItsFramesCorner)
{
    auto theme = defaults();
    theme["gray-balloon-text-color"] = "#000000FF";
    auto passing = preview_test::draw(theme, ThemePreview::Pages::Conversation);
    // Taken from the passing picture and used for both, as only the text colour changes between
    // them. at(0) throws if the part is absent, so the search below finds an element before it is
    // dereferenced.
    auto frame = preview_test::framesOf(passing, "received-balloon").at(0);
    auto received = std::find_if(passing.parts().begin(), passing.parts().end(),
        [](const tintwright::PreviewPart& part) { return part.name == "received-balloon"; });
    // value_or(0) turns a missing contrast into a failure, so the baseline picture is known to
    // have a text that passes.
    ASSERT_GE(received->contrast.value_or(0), 4.5);

    theme["gray-balloon-text-color"] = "#F0F0F0FF";
    auto failing = preview_test::draw(theme, ThemePreview::Pages::Conversation);
    // The amber of the badge, left of its exclamation mark.
    auto corner = testsupport::pixelAtPoint(failing.bitmap(), preview_test::scale, frame.maxX() - 8.5, frame.minY() + 9.5);
    // Loose bounds, yet enough to tell amber from the pale text: #F0F0F0 has 240 in blue, far
    // above 60.
    EXPECT_GT(corner.red, 200);
    EXPECT_GT(corner.green, 150);
    EXPECT_LT(corner.blue, 60);
    auto before = testsupport::pixelAtPoint(passing.bitmap(), preview_test::scale, frame.maxX() - 8.5, frame.minY() + 9.5);
    // The same point must look different without the badge, or the amber could belong to the
    // balloon itself.
    EXPECT_FALSE(testsupport::near(before, corner.red, corner.green, corner.blue, 20));
}

}
