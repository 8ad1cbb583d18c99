// OKLab and OKLCH against the values their author published, and gamut mapping into sRGB as CSS Color 4
// defines it.

#include "palette/GamutMapping.h"
#include "palette/OkLab.h"
#include "tests/palette/Rgb.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using tintwright::GamutMapping;
using testsupport::rgb;
using tintwright::LinearRgb;
using tintwright::OkLab;
using tintwright::OkLch;

namespace {

struct XyzCase {
    const char* label;
    double x, y, z;
    double lightness, a, b;
};

class OttossonTableTest : public testing::TestWithParam<XyzCase> { };

// The post defining OKLab lists XYZ (D65) inputs with their OKLab values to three decimals. XYZ goes to
// linear sRGB through the sRGB standard's matrix (a linear step, so values outside 0..1 are fine).
TEST_P(OttossonTableTest, XyzGivesThePublishedOkLab)
{
    const auto& c = GetParam();
    LinearRgb linear { 3.2404542 * c.x - 1.5371385 * c.y - 0.4985314 * c.z,
        -0.9692660 * c.x + 1.8760108 * c.y + 0.0415560 * c.z, 0.0556434 * c.x - 0.2040259 * c.y + 1.0572252 * c.z };
    OkLab lab = OkLab::fromLinear(linear);
    EXPECT_NEAR(lab.lightness, c.lightness, 0.002);
    EXPECT_NEAR(lab.a, c.a, 0.002);
    EXPECT_NEAR(lab.b, c.b, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Published, OttossonTableTest,
    testing::Values(XyzCase { "white", 0.950, 1.000, 1.089, 1.000, 0.000, 0.000 },
        XyzCase { "x", 1.000, 0.000, 0.000, 0.450, 1.236, -0.019 },
        XyzCase { "y", 0.000, 1.000, 0.000, 0.922, -0.671, 0.263 },
        XyzCase { "z", 0.000, 0.000, 1.000, 0.153, -1.415, -0.449 }),
    testsupport::LabelName());

struct LchCase {
    const char* label;
    std::uint32_t hex;
    double lightness, chroma, hue;
};

class CssOkLchTest : public testing::TestWithParam<LchCase> { };

// The sRGB primaries and white as CSS Color 4 writes them in oklch().
TEST_P(CssOkLchTest, SrgbColourGivesItsOkLch)
{
    const auto& c = GetParam();
    OkLch lch = OkLch::fromColor(rgb(c.hex));
    EXPECT_NEAR(lch.lightness, c.lightness, 0.0005);
    EXPECT_NEAR(lch.chroma, c.chroma, 0.0005);
    if (c.chroma > 0) {
        EXPECT_NEAR(lch.hue, c.hue, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Published, CssOkLchTest,
    testing::Values(LchCase { "red", 0xFF0000, 0.62796, 0.25768, 29.23 },
        LchCase { "green", 0x00FF00, 0.86644, 0.29483, 142.50 },
        LchCase { "blue", 0x0000FF, 0.45201, 0.31321, 264.05 },
        LchCase { "white", 0xFFFFFF, 1.0, 0.0, 0 },
        LchCase { "black", 0x000000, 0.0, 0.0, 0 }),
    testsupport::LabelName());

TEST(OkLabTest, ConversionsGoBackToTheSameColour)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 1000; ++i) {
        ui::Color color(unit(random), unit(random), unit(random), 1);
        LinearRgb back = OkLch::fromColor(color).toOkLab().toLinear();
        LinearRgb original = LinearRgb::fromColor(color);
        ASSERT_NEAR(back.red, original.red, 1e-6);
        ASSERT_NEAR(back.green, original.green, 1e-6);
        ASSERT_NEAR(back.blue, original.blue, 1e-6);
    }
    // Greys lie on the lightness axis: no chroma, so no hue.
    EXPECT_LT(OkLch::fromColor(ui::Color(0.4, 0.4, 0.4, 1)).chroma, 1e-4);
}

// The colour CSS Color 4 maps keeps its lightness and hue, lies in sRGB, and has about the most chroma
// that does: a little more and clipping would be noticed (ΔE_OK past 0.02).
TEST(GamutMappingTest, KeepsLightnessAndHueAndGivesUpOnlyTheChromaItMust)
{
    for (double lightness : { 0.3, 0.5, 0.7, 0.9 }) {
        for (double hue = 0; hue < 360; hue += 30) {
            OkLch wanted { lightness, 0.4, hue };
            ui::Color mapped = GamutMapping::toSrgb(wanted);
            OkLch got = OkLch::fromColor(mapped);
            SCOPED_TRACE(testing::Message() << "L " << lightness << " h " << hue);
            // Within a just noticeable difference of the colour of the same lightness and hue.
            OkLch sameLineAndHue { lightness, got.chroma, hue };
            EXPECT_LE(OkLab::fromColor(mapped).distance(sameLineAndHue.toOkLab()), GamutMapping::justNoticeable + 1e-3);
            EXPECT_LT(got.chroma, wanted.chroma);
            // More chroma than kept, clipped, is noticeably off.
            OkLch more { lightness, got.chroma + 0.05, hue };
            LinearRgb beyond = more.toOkLab().toLinear();
            EXPECT_FALSE(beyond.inGamut());
        }
    }
}

TEST(GamutMappingTest, ColoursInsideTheGamutAndPastItsEndsAreExact)
{
    // A colour already in sRGB comes back as it is.
    ui::Color inside(0.2, 0.6, 0.4, 0.5);
    ui::Color back = GamutMapping::toSrgb(OkLch::fromColor(inside), 0.5);
    EXPECT_NEAR(back.red(), 0.2, 1e-6);
    EXPECT_NEAR(back.green(), 0.6, 1e-6);
    EXPECT_NEAR(back.blue(), 0.4, 1e-6);
    EXPECT_EQ(back.alpha(), 0.5);
    // CSS Color 4: lightness 100% or more is white, 0% or less black, whatever the chroma.
    EXPECT_EQ(GamutMapping::toSrgb({ 1.2, 0.3, 40 }), ui::Color(1, 1, 1, 1));
    EXPECT_EQ(GamutMapping::toSrgb({ 0, 0.3, 40 }), ui::Color(0, 0, 0, 1));
}

}
