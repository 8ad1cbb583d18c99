// APCA's Lc against the reference pairs published with APCA-W3 0.0.98G-4g (text first, background second).

#include "palette/Apca.h"
#include "tests/palette/Rgb.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using tintwright::Apca;
using testsupport::rgb;

namespace {

// The sign of the expected value tells the polarity: positive for dark text on a lighter
// background, negative for light text on a darker one.
struct ApcaCase {
    const char* label;
    std::uint32_t text;
    std::uint32_t background;
    double lightnessContrast;
};

class ApcaReferenceTest : public testing::TestWithParam<ApcaCase> { };

TEST_P(ApcaReferenceTest, GivesThePublishedLc)
{
    const auto& c = GetParam();
    // The argument order matters beyond the sign: grey on white gives about 63.06, while white on
    // grey gives about -68.54. Swapping text and background would therefore fail on magnitude too.
    EXPECT_NEAR(Apca::lightnessContrast(rgb(c.text), rgb(c.background)),
        c.lightnessContrast, 1e-9);
}

// Each pair of colours appears in both orders, so both polarities are covered.
INSTANTIATE_TEST_SUITE_P(Published, ApcaReferenceTest,
    testing::Values(ApcaCase { "grey on white", 0x888888, 0xFFFFFF, 63.056469930209424 },
        ApcaCase { "white on grey", 0xFFFFFF, 0x888888, -68.54146436644962 },
        ApcaCase { "black on light grey", 0x000000, 0xAAAAAA, 58.146262578561334 },
        ApcaCase { "light grey on black", 0xAAAAAA, 0x000000, -56.24113336839742 },
        ApcaCase { "navy on ice", 0x112233, 0xDDEEFF, 91.66830811481631 },
        ApcaCase { "ice on navy", 0xDDEEFF, 0x112233, -93.06770049484275 },
        ApcaCase { "navy on dark grey", 0x112233, 0x444444, 8.32326136957393 },
        ApcaCase { "dark grey on navy", 0x444444, 0x112233, -7.526878460278154 },
        ApcaCase { "black on white", 0x000000, 0xFFFFFF, 106.04067321268862 },
        ApcaCase { "white on black", 0xFFFFFF, 0x000000, -107.88473318309848 }),
    testsupport::LabelName());

TEST(ApcaTest, ColoursTooCloseToTellApartGiveZero)
{
    // Compared exactly: such a small contrast must come out as zero, not as a small remainder.
    // Navy on 0x444444 in the table above still scores about 8.32.
    EXPECT_EQ(Apca::lightnessContrast(rgb(0xFEFEFE), ui::Color::whiteColor()), 0);
    EXPECT_EQ(Apca::lightnessContrast(rgb(0x112233), rgb(0x223344)), 0);
}

}
