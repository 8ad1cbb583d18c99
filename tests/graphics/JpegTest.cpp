/*
 * Encodes ui::Image pixels to JPEG in memory and checks the result by decoding it with TurboJPEG
 * or by reading its header segments. solidImage supplies flat pictures through ImageContext,
 * decode turns the bytes back into RGB, and luminanceDcQuantiser reveals the quality the encoder
 * used. The second group holds uniformJpegRepresentation, which is given one sample image and a
 * size, to the exact bytes that jpegRepresentation gives for a filled image of that size.
 */
#include "platform/graphics/Jpeg.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"

#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <optional>

using namespace graphics_test;

namespace {

// An empty rgb means that decoding failed; width and height may still be set if only the header
// was readable.
struct Decoded {
    int width { 0 };
    int height { 0 };
    int subsampling { -1 };
    std::vector<uint8_t> rgb;
};

Decoded decode(const std::vector<uint8_t>& jpeg)
{
    Decoded decoded;
    tjhandle decoder = tjInitDecompress();
    int colourspace = 0;
    if (tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &decoded.width, &decoded.height,
            &decoded.subsampling, &colourspace) == 0) {
        decoded.rgb.resize(static_cast<size_t>(decoded.width) * decoded.height * 3);
        // The 0 after the width is the row pitch and means tightly packed rows, which matches the
        // width * height * 3 buffer.
        if (tjDecompress2(decoder, jpeg.data(), jpeg.size(), decoded.rgb.data(), decoded.width, 0,
                decoded.height, TJPF_RGB, 0) != 0)
            decoded.rgb.clear();
    }
    tjDestroy(decoder);
    return decoded;
}

// The first (DC) entry of the luminance quantisation table, which the encoder's quality decides.
std::optional<int> luminanceDcQuantiser(const std::vector<uint8_t>& jpeg)
{
    // Skips the two-byte start-of-image marker, which has no length field.
    size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xff) {
        uint8_t marker = jpeg[at + 1];
        // Segment lengths are big-endian: bytes 0x00 0x43 give 67.
        size_t length = size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        // 0xdb marks a quantisation table segment. The low four bits of its first payload byte are
        // the table number, 0 being luminance here, and the table's entries follow.
        if (marker == 0xdb && (jpeg[at + 4] & 0x0f) == 0 && at + 5 < jpeg.size())
            return jpeg[at + 5];
        // After the start-of-scan segment comes entropy-coded data, which cannot be walked by
        // segment lengths.
        if (marker == 0xda)
            break;
        // The length counts its own two bytes but not the marker's, so a segment of length 16 at
        // offset 2 puts the next one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::shared_ptr<ui::Image> solidImage(ui::Size points, double scale, const ui::Color& colour)
{
    ui::ImageContext context(points, false, scale);
    context.fillRect({ 0, 0, points.width, points.height }, colour);
    return context.image();
}

struct ColourCase {
    const char* description;
    ui::Color colour;
    int red, green, blue;
};

TEST(Jpeg, EncodesEveryPixelAtThePixelSizeFlatteningAlphaOverBlack)
{
    const ColourCase cases[] = {
        { "red", ui::Color(1, 0, 0, 1), 255, 0, 0 },
        { "blue", ui::Color(0, 0, 1, 1), 0, 0, 255 },
        { "grey", ui::Color(0.5, 0.5, 0.5, 1), 128, 128, 128 },
        { "translucent red", ui::Color(1, 0, 0, 0.5), 128, 0, 0 },
        { "translucent white", ui::Color(1, 1, 1, 0.25), 64, 64, 64 },
        { "clear", ui::Color(0, 0, 0, 0), 0, 0, 0 },
    };
    // Colour conversion and quantisation are lossy, so even a flat colour may come back a few
    // levels off.
    const int tolerance = 6;
    for (const ColourCase& c : cases) {
        // 25 x 13 points at scale 2 is not a whole number of 16-pixel blocks.
        std::vector<uint8_t> jpeg = ui::jpegRepresentation(*solidImage({ 25, 13 }, 2, c.colour), 0.8f);
        // Guards the indexing of the first and last two bytes below, which must be the start and
        // end markers.
        ASSERT_GE(jpeg.size(), 4u) << c.description;
        EXPECT_EQ(jpeg[0], 0xff);
        EXPECT_EQ(jpeg[1], 0xd8);
        EXPECT_EQ(jpeg[jpeg.size() - 2], 0xff);
        EXPECT_EQ(jpeg[jpeg.size() - 1], 0xd9);
        Decoded decoded = decode(jpeg);
        ASSERT_FALSE(decoded.rgb.empty()) << c.description;
        // 25 x 13 points at scale 2 are 50 x 26 pixels; the padding to whole blocks must not show
        // in the size.
        EXPECT_EQ(decoded.width, 50);
        EXPECT_EQ(decoded.height, 26);
        EXPECT_EQ(decoded.subsampling, TJSAMP_420);
        for (size_t i = 0; i < decoded.rgb.size(); i += 3) {
            ASSERT_NEAR(decoded.rgb[i], c.red, tolerance) << c.description << " pixel " << i / 3;
            ASSERT_NEAR(decoded.rgb[i + 1], c.green, tolerance) << c.description << " pixel " << i / 3;
            ASSERT_NEAR(decoded.rgb[i + 2], c.blue, tolerance) << c.description << " pixel " << i / 3;
        }
    }
}

TEST(Jpeg, QualityMapsOntoTheEncodersHundredPointScale)
{
    // The standard luminance table starts at 16 and is scaled by 200 - 2q percent (q >= 50) or 5000/q.
    const struct {
        // 0.8 becomes q = 80 and 40 percent, so 16 gives 6.4, rounded to 6. 0.25 gives 5000 / 25 =
        // 200 percent and 32. 1.0 gives 0 percent, which is raised to 1 because a quantiser cannot
        // be zero.
        float quality;
        int dcQuantiser;
    } cases[] = { { 0.8f, 6 }, { 0.5f, 16 }, { 0.25f, 32 }, { 1.0f, 1 } };
    std::shared_ptr<ui::Image> image = solidImage({ 8, 8 }, 1, ui::Color(0.3, 0.6, 0.9, 1));
    for (const auto& c : cases)
        EXPECT_EQ(luminanceDcQuantiser(ui::jpegRepresentation(*image, c.quality)), c.dcQuantiser) << c.quality;
}

TEST(Jpeg, TheHalvesOfAnImageKeepTheirColours)
{
    // The colours meet at x = 16, the edge of a 16-pixel block under 4:2:0 subsampling, so no
    // block mixes them. The samples at x = 4 and x = 28 also keep clear of chroma smoothing at the
    // seam.
    ui::ImageContext context({ 32, 16 }, false, 1);
    context.fillRect({ 0, 0, 16, 16 }, ui::Color(1, 0, 0, 1));
    context.fillRect({ 16, 0, 16, 16 }, ui::Color(0, 0, 1, 1));
    Decoded decoded = decode(ui::jpegRepresentation(*context.image(), 0.8f));
    // The lambda below uses 32 as its row length, so a different width must stop the test here.
    ASSERT_EQ(decoded.width, 32);
    auto at = [&](int x, int y) { return &decoded.rgb[(static_cast<size_t>(y) * 32 + x) * 3]; };
    EXPECT_GT(at(4, 8)[0], 230);
    EXPECT_LT(at(4, 8)[2], 25);
    EXPECT_LT(at(28, 8)[0], 25);
    EXPECT_GT(at(28, 8)[2], 230);
}

TEST(Jpeg, AnImageWithoutPixelsGivesNoBytes)
{
    ui::Image empty(createSurface(0, 0), 1);
    EXPECT_TRUE(ui::jpegRepresentation(empty, 0.8f).empty());
    // This surface has 16 pixels but only an alpha channel, so there is no colour to encode.
    ui::Image alphaOnly(cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4), 1);
    EXPECT_TRUE(ui::jpegRepresentation(alphaOnly, 0.8f).empty());
}

}

namespace {

TEST(UniformJpeg, SameBytesAsTheGeneralEncoderGivesForTheFilledImage)
{
    const ui::Color colours[] = {
        ui::Color(1, 0, 0, 1),
        ui::Color(0, 0, 1, 1),
        ui::Color(0.5, 0.5, 0.5, 1),
        ui::Color(0.13, 0.72, 0.41, 1),
        ui::Color(1, 0.53, 0, 0.5),
        ui::Color(1, 1, 1, 0.25),
        ui::Color(0.2, 0.9, 0.7, 0.07),
        ui::Color(0, 0, 0, 0),
        ui::Color(1, 1, 1, 1),
    };
    // Whole MCUs, the theme's own two sizes, and sizes that leave part-filled blocks and MCUs on either edge.
    const struct {
        int width, height;
    } sizes[] = { { 16, 16 }, { 1280, 2272 }, { 48, 48 }, { 1, 1 }, { 17, 9 }, { 50, 26 }, { 8, 40 }, { 333, 7 } };
    // 0.8 is the theme's; 0.97 takes the encoder's accurate DCT, 0.3 coarse tables.
    const float qualities[] = { 0.8f, 0.97f, 0.3f };
    for (const auto& size : sizes) {
        for (const ui::Color& colour : colours) {
            // Sample and full image come from the same fill code, so they hold identical
            // premultiplied values, even where a low alpha such as 0.07 rounds coarsely.
            auto sample = solidImage({ 1, 1 }, 1, colour);
            auto image = solidImage({ double(size.width), double(size.height) }, 1, colour);
            for (float quality : qualities) {
                auto general = ui::jpegRepresentation(*image, quality);
                // Without this, two empty results would compare as equal.
                ASSERT_FALSE(general.empty());
                EXPECT_TRUE(ui::uniformJpegRepresentation(*sample, size.width, size.height, quality) == general)
                    << size.width << " x " << size.height << " colour " << colour.red() << " " << colour.green() << " "
                    << colour.blue() << " " << colour.alpha() << " quality " << quality;
            }
        }
    }
}

TEST(UniformJpeg, NoBytesWithoutASampleOrAPixel)
{
    auto sample = solidImage({ 1, 1 }, 1, ui::Color(1, 0, 0, 1));
    EXPECT_TRUE(ui::uniformJpegRepresentation(*sample, 0, 10, 0.8f).empty());
    // A negative side must be turned down like a zero one, before it can reach any size
    // arithmetic.
    EXPECT_TRUE(ui::uniformJpegRepresentation(*sample, 10, -1, 0.8f).empty());
    ui::Image empty(createSurface(0, 0), 1);
    EXPECT_TRUE(ui::uniformJpegRepresentation(empty, 10, 10, 0.8f).empty());
    ui::Image alphaOnly(cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4), 1);
    EXPECT_TRUE(ui::uniformJpegRepresentation(alphaOnly, 10, 10, 0.8f).empty());
}

}
