/*
 * Builds the theme's two images from property lists, decodes the JPEG bytes and compares size and
 * colour with what the entries ask for. The parameterised test gives both images the same entry,
 * including empty, absent and non-text ones, while the plain tests check that the images read
 * separate keys and ignore the desktop's scale. Colours are judged by the worst channel of the
 * worst pixel, so one stray pixel is enough to fail.
 */
#include "tests/writer/WriterTestSupport.h"

#include "platform/graphics/Image.h"
#include "writer/ThemeImages.h"

namespace {

using writer_test::decodeJpeg;
using tintwright::ThemeImages;

// JPEG at quality 80 keeps a uniform colour within a few levels, chroma subsampling included.
constexpr int jpegPrecision = 4;

struct ColourCase {
    const char* name;
    core::Value entry; // null: no entry at all
    int red, green, blue;
};

void PrintTo(const ColourCase& colourCase, std::ostream* out)
{
    *out << colourCase.name;
}

class ThemeImageColours : public ::testing::TestWithParam<ColourCase> { };

TEST_P(ThemeImageColours, BothImagesAreUniformJpegsOfTheColourFlattenedOverBlack)
{
    const ColourCase& c = GetParam();
    core::Value propertyList = { { "name", "Tintwright" } };
    // A null entry leaves both keys out of the list, which is not the same as a key holding null.
    if (!c.entry.is_null()) {
        propertyList[ThemeImages::listBackgroundKey] = c.entry;
        propertyList[ThemeImages::unreadIndicatorKey] = c.entry;
    }
    ThemeImages images = ThemeImages::fromPropertyList(propertyList);

    struct Expected {
        // Refers to the vector inside images, which outlives the loop, so no bytes are copied.
        const std::vector<uint8_t>& bytes;
        int width, height;
    };
    for (const Expected& image : { Expected { images.listBackground, 1280, 2272 }, Expected { images.unreadIndicator, 48, 48 } }) {
        // The next lines index the first two bytes, so a shorter result must stop the test here.
        ASSERT_GE(image.bytes.size(), 2u);
        EXPECT_EQ(image.bytes[0], 0xFF);
        EXPECT_EQ(image.bytes[1], 0xD8);
        auto decoded = decodeJpeg(image.bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, image.width);
        EXPECT_EQ(decoded->height, image.height);
        EXPECT_LE(decoded->largestDifference(c.red, c.green, c.blue), jpegPrecision);
    }
}

// Flattening over black scales a channel by alpha / 255: "#FF000080" has alpha 128, so red becomes
// 255 * 128 / 255 = 128, and "#FFFFFF40" gives 64 in all three.
INSTANTIATE_TEST_SUITE_P(Colours, ThemeImageColours,
    ::testing::Values(ColourCase { "red", "#FF0000FF", 255, 0, 0 }, ColourCase { "blue", "#0000FFFF", 0, 0, 255 },
        ColourCase { "grey", "#336699FF", 0x33, 0x66, 0x99 },
        ColourCase { "removed", "", 0, 0, 0 },
        ColourCase { "absent", nullptr, 0, 0, 0 },
        ColourCase { "notText", 42, 0, 0, 0 },
        ColourCase { "translucentRed", "#FF000080", 128, 0, 0 },
        ColourCase { "translucentWhite", "#FFFFFF40", 64, 64, 64 },
        ColourCase { "transparent", "#FFFFFF00", 0, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThemeImages, EachImageTakesItsOwnEntry)
{
    // The keys are spelled out here, so the test also pins the text behind the constants used
    // above.
    ThemeImages images = ThemeImages::fromPropertyList(
        { { "list-background-image", "#00FF00FF" }, { "unread-indicator-image", "#FF0000FF" } });
    auto background = decodeJpeg(images.listBackground);
    auto indicator = decodeJpeg(images.unreadIndicator);
    ASSERT_TRUE(background && indicator);
    EXPECT_LE(background->largestDifference(0, 255, 0), jpegPrecision);
    EXPECT_LE(indicator->largestDifference(255, 0, 0), jpegPrecision);
}

TEST(ThemeImages, PixelSizesAreThoseOfThePhonesTwoTimesScreenWhateverTheDesktopsScale)
{
    for (double scale : { 1.0, 1.5, 3.0, 4.0 }) {
        ui::Image::setScreenScale(scale);
        ThemeImages images = ThemeImages::fromPropertyList({ { "list-background-image", "#FFFFFFFF" } });
        // Put back before an ASSERT can leave the test, because the scale is shared with other
        // tests.
        ui::Image::setScreenScale(2);
        auto background = decodeJpeg(images.listBackground);
        auto indicator = decodeJpeg(images.unreadIndicator);
        ASSERT_TRUE(background && indicator) << scale;
        EXPECT_EQ(background->width, 1280) << scale;
        EXPECT_EQ(background->height, 2272) << scale;
        EXPECT_EQ(indicator->width, 48) << scale;
        EXPECT_EQ(indicator->height, 48) << scale;
        EXPECT_LE(background->largestDifference(255, 255, 255), jpegPrecision) << scale;
    }
}

}
