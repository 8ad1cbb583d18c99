// A whole theme from one colour: for any seed, both schemes and every harmony, every text pair passes and
// every distinction holds under every kind of vision, as a saved theme keeps its colours; the seed is kept
// exactly; a grey seed gives a grey theme.

#include "model/HexColor.h"
#include "palette/OkLab.h"
#include "preview/GeneratedTheme.h"
#include "preview/PreviewTheme.h"
#include "preview/TextPairs.h"
#include "preview/ThemeBindings.h"
#include "preview/ThemeDistinctions.h"
#include "preview/ThemeFixes.h"

#include <gtest/gtest.h>

#include <random>

using tintwright::GeneratedTheme;
using tintwright::Harmony;
namespace HexColor = tintwright::HexColor;
using tintwright::Scheme;

namespace {

core::Value generated(const ui::Color& seed, Scheme scheme, Harmony harmony)
{
    return tintwright::ThemeFixes::applied(core::Value::object(), GeneratedTheme::changes(seed, scheme, harmony));
}

// Nothing that fails, one line each.
std::string failures(const core::Value& theme)
{
    std::string failing;
    auto preview = tintwright::PreviewTheme::fromPropertyList(theme);
    for (const auto& pair : tintwright::TextPairs::of(preview)) {
        if (!pair.passes())
            failing += std::string(pair.part) + " " + std::string(pair.textKey) + " " + std::to_string(pair.ratio) + "\n";
    }
    for (const auto& distinction : tintwright::ThemeDistinctions::of(preview)) {
        if (!distinction.passes())
            failing += std::string(distinction.secondPart) + " " + std::to_string(distinction.closest.distance) + "\n";
    }
    return failing;
}

constexpr Scheme schemes[] = { Scheme::Light, Scheme::Dark };
constexpr Harmony harmonies[] = { Harmony::Complementary, Harmony::Analogous, Harmony::Triadic, Harmony::Monochrome };

TEST(GeneratedThemeTest, EverySeedEverySchemeEveryHarmonyPassesEverything)
{
    std::mt19937 random(2027);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<ui::Color> seeds;
    // Black, white, greys, the primaries and their mixes, then random colours: a thousand in all.
    for (int grey : { 0, 17, 64, 119, 128, 136, 187, 255 })
        seeds.push_back(ui::Color(grey / 255.0, grey / 255.0, grey / 255.0, 1));
    for (int r : { 0, 255 })
        for (int g : { 0, 255 })
            for (int b : { 0, 255 })
                seeds.push_back(ui::Color(r / 255.0, g / 255.0, b / 255.0, 1));
    while (seeds.size() < 1000)
        seeds.push_back(ui::Color(byte(random) / 255.0, byte(random) / 255.0, byte(random) / 255.0, 1));
    for (const auto& seed : seeds) {
        for (Scheme scheme : schemes) {
            for (Harmony harmony : harmonies) {
                auto theme = generated(seed, scheme, harmony);
                ASSERT_EQ(failures(theme), "") << HexColor::hexStringForColor(seed) << " scheme " << int(scheme)
                                               << " harmony " << int(harmony);
                // The seed is the sent SMS balloon's colour, exactly.
                ASSERT_EQ(theme["green-balloon-colors_1"], HexColor::hexStringForColor(seed));
            }
        }
    }
}

TEST(GeneratedThemeTest, AGreySeedGivesAGreyThemeAndTheSameInputTheSameTheme)
{
    for (Harmony harmony : harmonies) {
        auto theme = generated(HexColor::colorFromHexString("#777777FF"), Scheme::Dark, harmony);
        for (const auto& [key, value] : theme.items()) {
            auto color = HexColor::colorFromHexString(value.get<std::string>());
            EXPECT_EQ(color.red(), color.green()) << key << " " << value;
            EXPECT_EQ(color.green(), color.blue()) << key << " " << value;
        }
    }
    auto seed = HexColor::colorFromHexString("#3A7BD5FF");
    EXPECT_EQ(generated(seed, Scheme::Light, Harmony::Triadic), generated(seed, Scheme::Light, Harmony::Triadic));
    // The harmony chooses the other balloon's hue: complementary lies half a turn away.
    auto complementary = generated(seed, Scheme::Light, Harmony::Complementary);
    double seedHue = tintwright::OkLch::fromColor(seed).hue;
    double otherHue = tintwright::OkLch::fromColor(
        HexColor::colorFromHexString(complementary["blue-balloon-colors_1"].get<std::string>())).hue;
    EXPECT_NEAR(std::abs(std::remainder(otherHue - seedHue, 360)), 180, 15);
}

TEST(GeneratedThemeTest, FillsEveryColourKeyOfTheTableAndNoOption)
{
    auto changes = GeneratedTheme::changes(HexColor::colorFromHexString("#34C759FF"), Scheme::Light, Harmony::Analogous);
    std::size_t colourKeys = 0;
    for (const auto& binding : tintwright::ThemeBindings::all()) {
        bool colour = binding.kind == tintwright::BindingKind::Color || binding.kind == tintwright::BindingKind::ImageColor;
        colourKeys += colour;
        bool changed = std::any_of(changes.begin(), changes.end(), [&](const auto& change) { return change.key == binding.key; });
        EXPECT_EQ(changed, colour) << binding.key;
    }
    EXPECT_EQ(changes.size(), colourKeys);
}

}
