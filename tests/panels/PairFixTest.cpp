// What the fix panel offers for the text a badge marks (PairFix): the worst of the part's pairs, the fixes
// of check --suggest for a colour behind the text, the veil and black or white text over a photo, and why
// there are fewer than two.

#include "model/HexColor.h"
#include "panels/PairFix.h"
#include "preview/PreviewTheme.h"

#include <gtest/gtest.h>

namespace {

using tintwright::PairFix;
using tintwright::TextPair;

// Takes the pairs from a property list by way of the preview theme, so a test can change a colour
// by its key and derive all the pairs again.
std::vector<TextPair> pairsOf(const core::Value& propertyList)
{
    return tintwright::TextPairs::of(tintwright::PreviewTheme::fromPropertyList(propertyList));
}

TEST(PairFixTest, ThePartsWorstPairIsShownWithTheFixesThatMakeItPass)
{
    // The link is drawn on both sent balloons: white reads on the dark green one, not on the pale blue one
    // (its second pair).
    const core::Value paleBlueUnderWhiteLink {
        { "balloon-link-color", "#FFFFFFFF" },
        { "blue-balloon-colors_1", "#A8C8F0FF" },
        { "blue-balloon-colors_2", "#98BCEAFF" },
    };
    auto pairs = pairsOf(paleBlueUnderWhiteLink);
    auto fix = PairFix::of(pairs, "link");
    ASSERT_TRUE(fix);
    EXPECT_FALSE(fix->passes);
    // A gradient background is named by both of its keys, joined with a plus sign.
    EXPECT_EQ(fix->pair, "balloon-link-color on blue-balloon-colors_1 + blue-balloon-colors_2");
    ASSERT_FALSE(fix->offers.empty()) << fix->whyNot;
    // The offers are alternatives. Each one is applied to a fresh copy of the theme, so it has to
    // work without the others.
    for (const auto& offer : fix->offers) {
        SCOPED_TRACE(offer.what);
        EXPECT_EQ(offer.swatches.size(), offer.changes.size());
        EXPECT_FALSE(offer.dim);
        core::Value theme = paleBlueUnderWhiteLink;
        for (const auto& change : offer.changes)
            theme[change.key] = tintwright::HexColor::hexStringForColor(change.color);
        // Every link pair is checked again, not just the worst one, since a changed link colour
        // also affects the balloon it already read well on.
        for (const auto& pair : pairsOf(theme)) {
            if (pair.part == "link") {
                EXPECT_TRUE(pair.passes()) << pair.textKey << " on " << pair.backgroundKeys.front();
            }
        }
    }

    EXPECT_FALSE(PairFix::of(pairs, "conversation-background")) << "a part without a text";
    // A part that already passes still gives a result, but with nothing to offer; only a part
    // without text gives none.
    auto passing = PairFix::of(pairs, "received-balloon");
    ASSERT_TRUE(passing);
    EXPECT_TRUE(passing->passes);
    EXPECT_TRUE(passing->offers.empty());
}

TEST(PairFixTest, OverAPhotoItOffersTheVeilAndTheTextThatPassAndSaysWhichIsMissing)
{
    // An empty dim or text stands for a remedy that was not found. The reason is blank only when
    // both exist; with just one, the offer comes together with the reason the other is lacking.
    struct Case {
        const char* label;
        std::optional<double> dim;
        std::optional<ui::Color> text;
        std::vector<std::string> offered;
        std::string whyNot;
    } cases[] = {
        { "both", 0.4, ui::Color::blackColor(), { "Dim", "Text" }, "" },
        { "the veil alone", 0.4, std::nullopt, { "Dim" }, "No text colour reads over this photo." },
        { "the text alone", std::nullopt, ui::Color::whiteColor(), { "Text" }, "No veil makes the photo dark enough." },
        { "neither", std::nullopt, std::nullopt, {},
            "Neither a veil nor black or white text reads over this photo: blur it or move it." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto pairs = pairsOf(core::Value::object());
        for (auto& pair : pairs) {
            if (pair.part != "timestamp")
                continue;
            // The photo's results are written into the pairs by hand, so the test needs no image
            // and can set each combination of remedies directly. The ratio of 2.5 is what the
            // score shows as "2.50:1".
            pair.onPhoto = true;
            pair.ratio = 2.5;
            pair.dimThatPasses = c.dim;
            pair.textThatPasses = c.text;
        }
        auto fix = PairFix::of(pairs, "timestamp");
        ASSERT_TRUE(fix);
        EXPECT_EQ(fix->pair, "timestamp-text-color on the photo");
        EXPECT_EQ(fix->score, "2.50:1 at the worst 5 %");
        std::vector<std::string> offered;
        for (const auto& offer : fix->offers) {
            offered.push_back(offer.what);
            if (offer.what == "Dim") {
                // The offer has to carry the very veil strength found for the pair and leave the
                // theme's colours alone; the text offer below does its work through a single
                // colour change.
                EXPECT_EQ(offer.dim, c.dim);
                EXPECT_TRUE(offer.changes.empty());
            } else {
                ASSERT_EQ(offer.changes.size(), 1u);
                EXPECT_EQ(offer.changes.front().key, "timestamp-text-color");
                EXPECT_EQ(offer.changes.front().color, *c.text);
            }
        }
        // Order counts here: the veil comes before the text colour.
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(fix->whyNot, c.whyNot);
    }
}

}
