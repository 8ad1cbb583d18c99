/*
 * Pins the contrast arithmetic to known ratios, then checks how TextPairs applies it to a theme:
 * which texts are checked, against which backgrounds, and how translucency and gradients count.
 * The theme-based tests build a small dictionary, read it through PreviewTheme::fromPropertyList
 * and pick pairs by position. They therefore share the order of TextPairs::of, which the last test
 * spells out.
 */
#include "model/HexColor.h"
#include "palette/Contrast.h"
#include "preview/PreviewTheme.h"
#include "preview/TextPairs.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

using tintwright::Contrast;
namespace HexColor = tintwright::HexColor;

namespace {

struct KnownPair {
    const char* label;
    const char* text;
    const char* behind;
    double ratio;
};

class ContrastRatioTest : public testing::TestWithParam<KnownPair> { };

// The lighter luminance goes on top whichever argument it comes from: (L1 + 0.05) / (L2 + 0.05).
// Black and white give 1.05 / 0.05 = 21, red on white 1.05 / (0.2126 + 0.05) = 4.00.
TEST_P(ContrastRatioTest, MatchesTheKnownRatioEitherWayRound)
{
    auto text = HexColor::colorFromHexString(GetParam().text);
    auto behind = HexColor::colorFromHexString(GetParam().behind);
    EXPECT_NEAR(Contrast::ratio(text, behind), GetParam().ratio, 0.01);
    EXPECT_NEAR(Contrast::ratio(behind, text), GetParam().ratio, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ContrastRatioTest,
    testing::Values(KnownPair { "black on white", "#000000FF", "#FFFFFFFF", 21.0 },
        KnownPair { "equal colours", "#5FD36BFF", "#5FD36BFF", 1.0 },
        KnownPair { "grey 77 just fails", "#777777FF", "#FFFFFFFF", 4.48 },
        KnownPair { "grey 76 just passes", "#767676FF", "#FFFFFFFF", 4.54 },
        KnownPair { "red on white", "#FF0000FF", "#FFFFFFFF", 4.00 },
        KnownPair { "blue on black", "#0000FFFF", "#000000FF", 2.44 }),
    testsupport::LabelName());

TEST(ContrastTest, ATranslucentColourIsCompositedOverWhatIsBehindItFirst)
{
    // Black at half opacity over white shows as mid grey (0.5 in sRGB), not as black.
    auto shown = Contrast::compositeOver(ui::Color(0, 0, 0, 0.5), ui::Color::whiteColor());
    EXPECT_DOUBLE_EQ(shown.red(), 0.5);
    EXPECT_DOUBLE_EQ(shown.alpha(), 1);
    // Luminance is computed on linear light: sRGB 0.5 is about 0.214, so the ratio is 1.05 / 0.264
    // = 3.98.
    EXPECT_NEAR(Contrast::ratio(shown, ui::Color::whiteColor()), 3.98, 0.01);

    // A balloon text fully transparent is the balloon itself: 1:1, whatever colour it names.
    core::Value theme { { "gray-balloon-text-color", "#00000000" } };
    auto pairs = tintwright::TextPairs::of(tintwright::PreviewTheme::fromPropertyList(theme));
    EXPECT_NEAR(pairs.at(0).ratio, 1.0, 1e-9);
    EXPECT_EQ(pairs.at(0).part, "received-balloon");
    EXPECT_FALSE(pairs.at(0).passes());
}

TEST(ContrastTest, ABalloonTextCountsItsLowerRatioOverBothEndsOfTheGradient)
{
    // White text: fine on the dark bottom, hard to read on the pale top; a transparent top shows the
    // conversation background (black here) instead of its own colour.
    core::Value theme { { "green-balloon-text-color", "#FFFFFFFF" }, { "green-balloon-colors_1", "#EEEEEEFF" },
        { "green-balloon-colors_2", "#000000FF" }, { "list-background-image", "#000000FF" } };
    auto pairs = tintwright::TextPairs::of(tintwright::PreviewTheme::fromPropertyList(theme));
    EXPECT_EQ(pairs.at(1).part, "sent-sms-balloon");
    // White on #EEEEEE is about 1.16 and white on the black bottom is 21; the pair has to report
    // the 1.16.
    EXPECT_NEAR(pairs.at(1).ratio, Contrast::ratio(ui::Color::whiteColor(), HexColor::colorFromHexString("#EEEEEEFF")), 1e-9);

    theme["green-balloon-colors_1"] = "#EEEEEE00";
    pairs = tintwright::TextPairs::of(tintwright::PreviewTheme::fromPropertyList(theme));
    // With the top's alpha at 00, both ends are now black under white text, so the lower ratio is
    // 21 as well.
    EXPECT_NEAR(pairs.at(1).ratio, 21.0, 1e-9);
    EXPECT_TRUE(pairs.at(1).passes());
}

TEST(ContrastTest, ChecksExactlyTheTextsOfThePreviewAndMarksBelowFourAndAHalfAsFailing)
{
    // The same two greys as in the known pairs, each over white, so that one text lands just above
    // the limit and the next just below it.
    core::Value theme { { "timestamp-text-color", "#767676FF" }, { "list-background-image", "#FFFFFFFF" },
        { "contact-name-color", "#777777FF" }, { "conversation-list-background-color", "#FFFFFFFF" } };
    auto pairs = tintwright::TextPairs::of(tintwright::PreviewTheme::fromPropertyList(theme));
    std::string parts;
    for (const auto& pair : pairs)
        parts += std::string(pair.part) + " ";
    // Order matters as much as content, because the tests here index into the pairs: 1 is the sent
    // SMS balloon, 5 the timestamp, 6 the contact name. A text inserted earlier shifts those
    // positions.
    EXPECT_EQ(parts, "received-balloon sent-sms-balloon sent-imessage-balloon link link timestamp contact-name "
                     "message-preview date ");
    EXPECT_TRUE(pairs.at(5).passes()) << pairs.at(5).ratio;
    EXPECT_FALSE(pairs.at(6).passes()) << pairs.at(6).ratio;
    // The link counts against both sent balloons.
    EXPECT_EQ(tintwright::TextPairs::lowestRatio(pairs, "link"), std::min(pairs.at(3).ratio, pairs.at(4).ratio));
    // No checked text belongs to the typing bar, as the list above shows, so there is no ratio to
    // return.
    EXPECT_FALSE(tintwright::TextPairs::lowestRatio(pairs, "typing-bar"));
}

}
