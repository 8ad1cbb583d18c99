// The fixes of a whole theme: "Fix All" makes a failing theme pass every pair and distinction as a saved
// theme keeps its colours, and each suggestion names the keys it changes.

#include "model/HexColor.h"
#include "palette/Contrast.h"
#include "preview/PreviewTheme.h"
#include "preview/TextPairs.h"
#include "preview/ThemeDistinctions.h"
#include "preview/ThemeFixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace HexColor = tintwright::HexColor;
using tintwright::PreviewTheme;
using tintwright::TextPairs;
using tintwright::ThemeDistinctions;
using tintwright::ThemeFixes;

namespace {

void expectEverythingPasses(const core::Value& theme)
{
    auto preview = PreviewTheme::fromPropertyList(theme);
    for (const auto& pair : TextPairs::of(preview))
        EXPECT_TRUE(pair.passes()) << pair.part << " " << pair.textKey << " " << pair.ratio;
    for (const auto& distinction : ThemeDistinctions::of(preview))
        EXPECT_TRUE(distinction.passes()) << distinction.firstPart << " / " << distinction.secondPart;
}

TEST(ThemeFixesTest, FixAllMakesEveryPairAndDistinctionPassOnceSaved)
{
    // A theme failing everywhere: pale texts, balloons alike, an indicator the colour of the list.
    core::Value theme { { "green-balloon-text-color", "#FFFFFFFF" }, { "green-balloon-colors_1", "#5FD36BFF" },
        { "green-balloon-colors_2", "#5FD36BFF" }, { "blue-balloon-colors_1", "#5FD36BFF" },
        { "blue-balloon-colors_2", "#5FD36BFF" }, { "timestamp-text-color", "#DDDDDDFF" },
        { "conversation-list-background-color", "#FFFFFFFF" }, { "unread-indicator-image", "#FAFAFAFF" },
        { "contact-name-color", "#EEEEEEFF" }, { "gray-balloon-text-color", "#EEEEEE80" } };
    auto changes = ThemeFixes::fixAll(theme);
    ASSERT_FALSE(changes.empty());
    // The changes written as texts, and read back as the editor would.
    expectEverythingPasses(ThemeFixes::applied(theme, changes));
    // Every change is a colour text of a known key, each key once.
    std::set<std::string> keys;
    for (const auto& change : changes)
        EXPECT_TRUE(keys.insert(change.key).second) << change.key;
    // Only colours of the checked parts change: never an option or an unchecked colour.
    EXPECT_FALSE(keys.contains("send-button-color"));
    EXPECT_FALSE(keys.contains("entry-bar-color"));
}

TEST(ThemeFixesTest, FixAllMakesRandomThemesPassOrSaysWhyNot)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> shade(-24, 24);
    auto text = [](int r, int g, int b) { return HexColor::hexStringForColor(ui::Color(r / 255.0, g / 255.0, b / 255.0, 1)); };
    int fixed = 0;
    for (int i = 0; i < 40; ++i) {
        core::Value theme = core::Value::object();
        // Gradients as themes have them: the two ends a shade apart.
        for (const char* balloon : { "green", "blue", "gray" }) {
            int r = byte(random), g = byte(random), b = byte(random);
            int d = shade(random);
            auto held = [](int value) { return std::clamp(value, 0, 255); };
            theme[std::string(balloon) + "-balloon-colors_1"] = text(r, g, b);
            theme[std::string(balloon) + "-balloon-colors_2"] = text(held(r + d), held(g + d), held(b + d));
        }
        for (const char* key : { "green-balloon-text-color", "blue-balloon-text-color", "gray-balloon-text-color",
                 "balloon-link-color", "timestamp-text-color", "contact-name-color", "message-preview-color",
                 "conversation-date-color", "conversation-list-background-color", "unread-indicator-image",
                 "list-background-image" })
            theme[key] = text(byte(random), byte(random), byte(random));
        auto after = ThemeFixes::applied(theme, ThemeFixes::fixAll(theme));
        auto preview = PreviewTheme::fromPropertyList(after);
        bool passes = true;
        auto pairs = TextPairs::of(preview);
        for (std::size_t j = 0; j < pairs.size(); ++j) {
            if (pairs[j].passes())
                continue;
            passes = false;
            // What stays failing has no fix left, and says why.
            auto fix = ThemeFixes::forPair(pairs, j);
            EXPECT_TRUE(fix.suggestions.empty());
            EXPECT_FALSE(fix.whyNot.empty());
        }
        for (const auto& distinction : ThemeDistinctions::of(preview))
            passes = passes && distinction.passes();
        fixed += passes;
    }
    // The link stands on both sent balloons at once, and shares each with the balloon's own text, which
    // random colours often make impossible (one balloon light, the other dark); half come out passing.
    EXPECT_GE(fixed, 20);
}

TEST(ThemeFixesTest, APairOffersTheTextAndTheBackgroundSmallerChangeFirst)
{
    core::Value theme { { "timestamp-text-color", "#8E8E93FF" }, { "list-background-image", "#F6F4EFFF" } };
    auto pairs = TextPairs::of(PreviewTheme::fromPropertyList(theme));
    auto index = static_cast<std::size_t>(std::find_if(pairs.begin(), pairs.end(),
        [](const auto& pair) { return pair.part == "timestamp"; }) - pairs.begin());
    auto fix = ThemeFixes::forPair(pairs, index);
    ASSERT_EQ(fix.suggestions.size(), 2u) << fix.whyNot;
    EXPECT_EQ(fix.suggestions[0].moves, "text");
    EXPECT_EQ(fix.suggestions[0].changes.at(0).key, "timestamp-text-color");
    EXPECT_EQ(fix.suggestions[1].moves, "background");
    EXPECT_EQ(fix.suggestions[1].changes.at(0).key, "list-background-image");
    EXPECT_LE(fix.suggestions[0].distance, fix.suggestions[1].distance);
    for (const auto& suggestion : fix.suggestions)
        EXPECT_GE(suggestion.ratio, tintwright::Contrast::minimumRatio);
}

}
