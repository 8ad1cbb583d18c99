// Fixes along OKLCH lightness: every suggestion passes, and nothing on the same lightness line that is
// closer to the original does; where no fix exists the reason is given.

#include "palette/Contrast.h"
#include "palette/ContrastFix.h"
#include "palette/Distinction.h"
#include "palette/GamutMapping.h"
#include "palette/OkLab.h"
#include "tests/palette/Rgb.h"

#include <gtest/gtest.h>

#include <random>

using testsupport::rgb;
using tintwright::Contrast;
using tintwright::ContrastFix;
using tintwright::Distinction;
using tintwright::GamutMapping;
using tintwright::OkLab;
using tintwright::OkLch;
using tintwright::TextOnLayers;

namespace {

ui::Color kept(const ui::Color& color)
{
    return color;
}

ui::Color randomColor(std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    return ui::Color(unit(random), unit(random), unit(random), 1);
}

// The colours on the original's lightness line (hue and chroma kept, gamut-mapped), finely sampled.
std::vector<ui::Color> lightnessLine(const ui::Color& original)
{
    std::vector<ui::Color> line;
    OkLch lch = OkLch::fromColor(original);
    for (int i = 0; i <= 1000; ++i) {
        OkLch at = lch;
        at.lightness = i / 1000.0;
        line.push_back(GamutMapping::toSrgb(at, original.alpha()));
    }
    return line;
}

TEST(ContrastFixTest, TheTextSuggestionPassesAndNothingCloserOnItsLineDoes)
{
    std::mt19937 random(11);
    int suggested = 0;
    for (int i = 0; i < 300; ++i) {
        TextOnLayers use { randomColor(random), { randomColor(random), randomColor(random) }, ui::Color::whiteColor() };
        if (use.lowestRatio() >= Contrast::minimumRatio)
            continue;
        auto outcome = ContrastFix::moveText({ use }, Contrast::minimumRatio, kept);
        if (!outcome.suggestion) {
            EXPECT_FALSE(outcome.whyNot.empty());
            continue;
        }
        ++suggested;
        TextOnLayers fixed = use;
        fixed.text = outcome.suggestion->colors.front();
        ASSERT_GE(fixed.lowestRatio(), Contrast::minimumRatio);
        EXPECT_NEAR(outcome.suggestion->ratio, fixed.lowestRatio(), 1e-12);
        OkLab original = OkLab::fromColor(use.text);
        for (const auto& candidate : lightnessLine(use.text)) {
            TextOnLayers other = use;
            other.text = candidate;
            if (OkLab::fromColor(candidate).distance(original) < outcome.suggestion->distance - 0.005) {
                ASSERT_LT(other.lowestRatio(), Contrast::minimumRatio) << "a closer colour passes";
            }
        }
    }
    EXPECT_GT(suggested, 100);
}

TEST(ContrastFixTest, TheBackgroundMovesBothEndsByOneStepAndPassesWithEveryTextOnIt)
{
    std::mt19937 random(5);
    int suggested = 0;
    for (int i = 0; i < 200; ++i) {
        std::vector<ui::Color> ends { randomColor(random), randomColor(random) };
        ui::Color backdrop = randomColor(random);
        std::vector<TextOnLayers> uses { { randomColor(random), ends, backdrop }, { randomColor(random), ends, backdrop } };
        auto outcome = ContrastFix::moveLayers(uses, Contrast::minimumRatio, kept);
        if (!outcome.suggestion)
            continue;
        ++suggested;
        const auto& moved = outcome.suggestion->colors;
        ASSERT_EQ(moved.size(), 2u);
        for (auto use : uses) {
            use.layers = moved;
            ASSERT_GE(use.lowestRatio(), Contrast::minimumRatio);
        }
        // The same lightness step for both ends (unless one was held at black or white, or lost chroma).
        double stepTop = OkLch::fromColor(moved[0]).lightness - OkLch::fromColor(ends[0]).lightness;
        double stepBottom = OkLch::fromColor(moved[1]).lightness - OkLch::fromColor(ends[1]).lightness;
        if (OkLch::fromColor(moved[0]).lightness > 0.01 && OkLch::fromColor(moved[1]).lightness < 0.99
            && OkLch::fromColor(moved[1]).lightness > 0.01 && OkLch::fromColor(moved[0]).lightness < 0.99) {
            EXPECT_NEAR(stepTop, stepBottom, 0.02);
        }
    }
    EXPECT_GT(suggested, 50);
}

TEST(ContrastFixTest, SaysWhyWhenNoLightnessCanPass)
{
    // A text at a tenth of its opacity cannot stand out from anything.
    TextOnLayers faint { ui::Color(0, 0, 0, 0.1), { rgb(0x808080) }, ui::Color::whiteColor() };
    auto outcome = ContrastFix::moveText({ faint }, Contrast::minimumRatio, kept);
    EXPECT_FALSE(outcome.suggestion);
    EXPECT_NE(outcome.whyNot.find("too transparent"), std::string::npos) << outcome.whyNot;

    // Black and white ends: one grey text cannot reach 4.5:1 on both at 7:1 each.
    TextOnLayers apart { rgb(0x777777), { rgb(0x000000), rgb(0xFFFFFF) }, ui::Color::whiteColor() };
    outcome = ContrastFix::moveText({ apart }, 7, kept);
    EXPECT_FALSE(outcome.suggestion);
    EXPECT_NE(outcome.whyNot.find("too far apart"), std::string::npos) << outcome.whyNot;

    // White text and black text on one background: no one lightness gives both 7:1.
    std::vector<TextOnLayers> both { { rgb(0xFFFFFF), { rgb(0x777777) }, rgb(0x777777) },
        { rgb(0x000000), { rgb(0x777777) }, rgb(0x777777) } };
    outcome = ContrastFix::moveLayers(both, 7, kept);
    EXPECT_FALSE(outcome.suggestion);
    EXPECT_NE(outcome.whyNot.find("every text"), std::string::npos) << outcome.whyNot;
}

TEST(ContrastFixTest, TheStoredFormIsWhatIsJudged)
{
    // Kept as 4 bits a component, the suggestion still passes in that form.
    auto coarse = [](const ui::Color& color) {
        auto q = [](double c) { return std::floor(c * 15) / 15; };
        return ui::Color(q(color.red()), q(color.green()), q(color.blue()), color.alpha());
    };
    TextOnLayers use { rgb(0x8E8E93), { rgb(0xF6F4EF) }, rgb(0xF6F4EF) };
    auto outcome = ContrastFix::moveText({ use }, Contrast::minimumRatio, coarse);
    ASSERT_TRUE(outcome.suggestion);
    EXPECT_EQ(coarse(outcome.suggestion->colors.front()), outcome.suggestion->colors.front());
    use.text = outcome.suggestion->colors.front();
    EXPECT_GE(use.lowestRatio(), Contrast::minimumRatio);
}

TEST(DistinctionTest, JudgesTheClosestKindOfVisionAndEndsInTurn)
{
    // Red and green of about one lightness: apart for normal vision, not for a protanope.
    auto closest = Distinction::closest({ rgb(0xC84B2F) }, { rgb(0x7A7A1E) });
    EXPECT_NE(closest.vision, tintwright::Vision::Normal);
    EXPECT_LT(closest.distance, Distinction::minimumDistance);
    EXPECT_GT(Distinction::distance(tintwright::Vision::Normal, { rgb(0xC84B2F) }, { rgb(0x7A7A1E) }), Distinction::minimumDistance);
    // Black against white is apart for everyone.
    EXPECT_TRUE(Distinction::passes({ rgb(0x000000) }, { rgb(0xFFFFFF) }));
    // Gradients: top with top, bottom with bottom, the smaller counts; equal bottoms fail.
    EXPECT_FALSE(Distinction::passes({ rgb(0x000000), rgb(0x808080) }, { rgb(0xFFFFFF), rgb(0x808080) }));
    // Crossed gradients are apart end by end.
    EXPECT_TRUE(Distinction::passes({ rgb(0x000000), rgb(0xFFFFFF) }, { rgb(0xFFFFFF), rgb(0x000000) }));
}

}
