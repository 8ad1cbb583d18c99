/*
 * Pins down the conversion between colours and hex text, and the choice of black or white text on
 * a colour. Writing cuts each component times 255 down to a whole byte, while reading divides the
 * byte by 255 in single precision, so the round-trip tests check that the two steps cancel out.
 * Brightness is a weighted sum with a special rule for low alpha, and the text colour follows from
 * it. Comparisons are mostly exact, because a difference in the last bit can move a byte or cross
 * a threshold.
 */
#include "model/HexColor.h"

#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace HexColor = tintwright::HexColor;

namespace {

// A byte read from hex text becomes byte / 255 computed in single precision.
double component(std::uint32_t byte)
{
    return static_cast<float>(byte) / 255.0f;
}

// Takes the expected colour as one number with red in the top byte and alpha in the lowest:
// 0x12345678 means red 12, green 34, blue 56, alpha 78. The text is added to each message because
// the four checks look alike.
void expectBytes(const ui::Color& color, std::uint32_t rgba, const std::string& text)
{
    EXPECT_EQ(color.red(), component(rgba >> 24)) << '"' << text << '"';
    EXPECT_EQ(color.green(), component((rgba >> 16) & 0xFF)) << '"' << text << '"';
    EXPECT_EQ(color.blue(), component((rgba >> 8) & 0xFF)) << '"' << text << '"';
    EXPECT_EQ(color.alpha(), component(rgba & 0xFF)) << '"' << text << '"';
}

struct EncodeCase {
    ui::Color color;
    const char* hex;
};

void PrintTo(const EncodeCase& c, std::ostream* out)
{
    *out << c.hex;
}

class HexStringForColorTest : public testing::TestWithParam<EncodeCase> { };

// Cutting off differs from rounding: 0.5 times 255 is 127.5 and gives 7F, not 80, and 0.999 times
// 255 is 254.745 and gives FE, not FF.
TEST_P(HexStringForColorTest, TruncatesEachComponentTimes255)
{
    EXPECT_EQ(HexColor::hexStringForColor(GetParam().color), GetParam().hex);
}

// Used in the last case below, where a component that is not a number must come out as 00.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Cases, HexStringForColorTest,
    testing::Values(EncodeCase { { 1, 0.5, 0, 1 }, "#FF7F00FF" },
        EncodeCase { { 0, 0, 0, 0 }, "#00000000" },
        EncodeCase { { 1, 1, 1, 1 }, "#FFFFFFFF" },
        EncodeCase { { 0.999, 0.999, 0.999, 0.999 }, "#FEFEFEFE" },
        EncodeCase { { 1.0 / 255, 10.0 / 255, 0.2, 0.6 }, "#010A3399" },
        // Components outside 0..1 are held to it so the text keeps nine characters.
        EncodeCase { { -0.1, 1.5, nan, 2 }, "#00FF00FF" }));

struct DecodeCase {
    std::string text;
    std::uint32_t rgba;
};

// PrintToString quotes the text and escapes bytes that cannot be printed, which keeps the cases
// with white space and multi-byte characters readable.
void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << testing::PrintToString(c.text);
}

class ColorFromHexStringTest : public testing::TestWithParam<DecodeCase> { };

TEST_P(ColorFromHexStringTest, FollowsTheScanRules)
{
    expectBytes(HexColor::colorFromHexString(GetParam().text), GetParam().rgba, GetParam().text);
}

// Three digits are each doubled and six are taken as they are, and both then get ff as alpha.
// Eight digits already hold the alpha.
INSTANTIATE_TEST_SUITE_P(Forms, ColorFromHexStringTest,
    testing::Values(DecodeCase { "#abc", 0xAABBCCFF }, DecodeCase { "abc", 0xAABBCCFF },
        DecodeCase { "aabbcc", 0xAABBCCFF }, DecodeCase { "#AABBCCFF", 0xAABBCCFF },
        DecodeCase { "#aabbccff", 0xAABBCCFF }, DecodeCase { "#12345678", 0x12345678 },
        DecodeCase { "#FF7F00FF", 0xFF7F00FF }));

// Other lengths are scanned as they stand, filling the low-order bytes first.
INSTANTIATE_TEST_SUITE_P(OtherLengths, ColorFromHexStringTest,
    testing::Values(DecodeCase { "#1234", 0x00001234 }, DecodeCase { "1", 0x00000001 },
        DecodeCase { "#ab", 0x000000AB }, DecodeCase { "12345", 0x00012345 },
        DecodeCase { "1234567", 0x01234567 }));

// Hash signs are dropped wherever they stand and before the length is judged: 12#3456 becomes six
// digits and gets ff. With nothing left the result is 0, which is black with alpha 0.
INSTANTIATE_TEST_SUITE_P(HashSigns, ColorFromHexStringTest,
    testing::Values(DecodeCase { "##abc", 0xAABBCCFF }, DecodeCase { "12#3456", 0x123456FF },
        DecodeCase { "abc#", 0xAABBCCFF }, DecodeCase { "#", 0 }, DecodeCase { "", 0 }));

// The length rules come first and the scan second. The scan skips leading white space and a 0x
// prefix, then stops at the first character that is no hex digit. So "1 2" has three characters,
// is doubled to 11, two spaces and 22, gets ff, and is read only as far as 11.
INSTANTIATE_TEST_SUITE_P(Scan, ColorFromHexStringTest,
    testing::Values(DecodeCase { "zz", 0 }, DecodeCase { "12zz", 0x00000012 },
        DecodeCase { "1234567g", 0x01234567 }, DecodeCase { "abcdefg", 0x00ABCDEF },
        DecodeCase { "0x1234", 0x001234FF },        // six characters, so "ff" comes first
        DecodeCase { "0X12345678", 0x12345678 }, DecodeCase { "0x", 0 }, DecodeCase { "0xzz", 0 },
        DecodeCase { "  12345678", 0x12345678 }, DecodeCase { "\t\r\n12345678", 0x12345678 },
        DecodeCase { " 0x12345678", 0x12345678 }, DecodeCase { "1 2", 0x00000011 },
        DecodeCase { " ab", 0x00AABBFF },           // three characters: doubled, then "ff"
        DecodeCase { "\xC2\xA0" "ab", 0x00AABBFF }, // a no-break space is one character
        DecodeCase { "\xE3\x80\x80" "12345678", 0x12345678 }));

// Lengths count UTF-16 units, so a character beyond the basic plane counts twice.
INSTANTIATE_TEST_SUITE_P(Lengths, ColorFromHexStringTest,
    testing::Values(DecodeCase { "1\xC3\xA9", 0x00000001 },    // 2 units: scanned as it stands
        DecodeCase { "1\xC3\xA9" "2", 0x00000011 },             // 3 units: doubled to 11éé22, then ff
        DecodeCase { "12\xF0\x9F\x98\x80", 0x00000012 }));      // 4 units: scanned as it stands

// A value that needs more than 32 bits is held at FFFFFFFF instead of losing its top digits. The
// smallest such value is 100000000. What counts is the value and not the number of digits, as the
// case with leading zeros shows.
INSTANTIATE_TEST_SUITE_P(Overflow, ColorFromHexStringTest,
    testing::Values(DecodeCase { "123456789", 0xFFFFFFFF }, DecodeCase { "#FFFFFFFF0", 0xFFFFFFFF },
        DecodeCase { "1234567890abcdef1234567890", 0xFFFFFFFF },
        DecodeCase { "100000000", 0xFFFFFFFF },
        DecodeCase { "000000012345678", 0x12345678 })); // leading zeros add no value

// Truncation makes this the risky direction: if a byte read back as slightly too little, it would
// be written as the byte below. Hence each of the 256 values is tried in each of the four places.
TEST(HexColorRoundTripTest, EveryByteInEveryPositionComesBackAsTheSameUpperCaseDigits)
{
    for (std::uint32_t n = 0; n < 256; ++n) {
        for (int position = 0; position < 4; ++position) {
            unsigned shift = 8 * (3 - position);
            // Clears one byte of the filler and puts n there. For n = 0x12 at position 1 the shift
            // is 16 and the result is 0x5A125A5A. A fixed filler shows up digits that leak into a
            // neighbour.
            std::uint32_t rgba = (0x5A5A5A5Au & ~(0xFFu << shift)) | (n << shift);
            std::string upper = fmt::format("#{:08X}", rgba);
            std::string lower = fmt::format("{:08x}", rgba);
            EXPECT_EQ(HexColor::hexStringForColor(HexColor::colorFromHexString(upper)), upper);
            EXPECT_EQ(HexColor::hexStringForColor(HexColor::colorFromHexString(lower)), upper);
        }
    }
}

// Mixes different bytes in one text, which the test above does not do. The sequence comes from
// unsigned arithmetic that wraps at 32 bits, so the same 20000 texts are tried on each run and a
// failure can be repeated.
TEST(HexColorRoundTripTest, ManyEightDigitTextsComeBackUnchanged)
{
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        std::string text = fmt::format("#{:08X}", state);
        ASSERT_EQ(HexColor::hexStringForColor(HexColor::colorFromHexString(text)), text);
    }
}

// The short form itself is not kept. What comes back is the full upper-case text with its alpha,
// so #abc and #AABBCCFF cannot be told apart afterwards.
TEST(HexColorRoundTripTest, ShortFormsExpandOnTheWayBack)
{
    EXPECT_EQ(HexColor::hexStringForColor(HexColor::colorFromHexString("#abc")), "#AABBCCFF");
    EXPECT_EQ(HexColor::hexStringForColor(HexColor::colorFromHexString("3366cc")), "#3366CCFF");
}

TEST(BrightnessFromColorTest, IsTheLumaOfOpaqueColours)
{
    // The sum is spelled out because adding the three weights in floating point need not give
    // exactly 1. The next line allows for that small difference.
    EXPECT_EQ(HexColor::brightnessFromColor(ui::Color(1, 1, 1, 1)), 0.2126 + 0.7152 + 0.0722);
    EXPECT_DOUBLE_EQ(HexColor::brightnessFromColor(ui::Color(1, 1, 1, 1)), 1.0);
    EXPECT_EQ(HexColor::brightnessFromColor(ui::Color(0, 0, 0, 1)), 0.0);
    EXPECT_EQ(HexColor::brightnessFromColor(ui::Color(0, 1, 0, 1)), 0.7152);
    EXPECT_EQ(HexColor::brightnessFromColor(ui::Color(1, 0, 0, 1)), 0.2126);
    EXPECT_EQ(HexColor::brightnessFromColor(ui::Color(0, 0, 1, 1)), 0.0722);
    // Components are used as they are, in double precision, with no gamma step.
    EXPECT_EQ(HexColor::brightnessFromColor(ui::Color(0.5, 0.25, 0.125, 1)), 0.2126 * 0.5 + 0.7152 * 0.25 + 0.0722 * 0.125);
}

// Opaque black has brightness 0, so a result of 1 here can only come from the alpha rule. Alpha
// byte 0x32 is 50 / 255, about 0.196, and counts as bright; 0x33 is 51 / 255, which is 0.2, and
// does not.
TEST(BrightnessFromColorTest, NearlyTransparentColoursCountAsBright)
{
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        auto black = HexColor::colorFromHexString(fmt::format("#000000{:02X}", alpha));
        EXPECT_EQ(HexColor::brightnessFromColor(black), alpha <= 0x32 ? 1.0 : 0.0) << "alpha byte " << alpha;
    }
    // The threshold is the single-precision 0.2: the double 0.2 is just below it.
    EXPECT_EQ(HexColor::brightnessFromColor(ui::Color(0, 0, 0, 0.2)), 1.0);
    // An alpha equal to the threshold is not below it, so black keeps its own brightness of 0.
    EXPECT_EQ(HexColor::brightnessFromColor(ui::Color(0, 0, 0, 0.2f)), 0.0);
}

// The limit itself belongs to white. nextafter gives the closest doubles on either side of 0.3, so
// a change from above to at-least would be noticed.
TEST(TextColorRuleTest, BlackAboveThreeTenthsWhiteOtherwise)
{
    EXPECT_EQ(HexColor::textColorForBrightness(0.3), ui::Color::whiteColor());
    EXPECT_EQ(HexColor::textColorForBrightness(std::nextafter(0.3, 1.0)), ui::Color::blackColor());
    EXPECT_EQ(HexColor::textColorForBrightness(std::nextafter(0.3, 0.0)), ui::Color::whiteColor());
    EXPECT_EQ(HexColor::textColorForBrightness(0.0), ui::Color::whiteColor());
    EXPECT_EQ(HexColor::textColorForBrightness(1.0), ui::Color::blackColor());

    EXPECT_EQ(HexColor::textColorForColor(HexColor::colorFromHexString("#FFFFFFFF")), ui::Color::blackColor());
    // The weighted sum is about 0.008 + 0.171 + 0.041 = 0.22, which is below 0.3, so the text is
    // white.
    EXPECT_EQ(HexColor::textColorForColor(HexColor::colorFromHexString("#0A3D91FF")), ui::Color::whiteColor());
    // The alpha rule carries over to the text colour: black with alpha 0x32 counts as bright and
    // gets black text, while one step more alpha gives white.
    EXPECT_EQ(HexColor::textColorForColor(HexColor::colorFromHexString("#00000032")), ui::Color::blackColor());
    EXPECT_EQ(HexColor::textColorForColor(HexColor::colorFromHexString("#00000033")), ui::Color::whiteColor());
}

}

// storedColor must equal, bit for bit, the colour that writing and reading back gives. Otherwise a
// colour held in memory would differ from the same colour after a save.
TEST(HexColorStoredTest, TheStoredColourIsWhatItsHexTextReadsBackAs)
{
    std::mt19937 random(4);
    // The range goes a little beyond 0 to 1 on both sides, so components that have to be held to
    // the limits are covered too.
    std::uniform_real_distribution<double> unit(-0.1, 1.1);
    for (int i = 0; i < 5000; ++i) {
        ui::Color color(unit(random), unit(random), unit(random), unit(random));
        auto viaText = tintwright::HexColor::colorFromHexString(tintwright::HexColor::hexStringForColor(color));
        ASSERT_EQ(tintwright::HexColor::storedColor(color), viaText) << tintwright::HexColor::hexStringForColor(color);
    }
    // Exact multiples of 1 / 255 lie right where truncation switches from one byte to the next,
    // and random numbers hardly ever hit them.
    for (int byte = 0; byte < 256; ++byte) {
        ui::Color exact(byte / 255.0, byte / 255.0, byte / 255.0, 1);
        ASSERT_EQ(tintwright::HexColor::storedColor(exact),
            tintwright::HexColor::colorFromHexString(tintwright::HexColor::hexStringForColor(exact)));
    }
}
