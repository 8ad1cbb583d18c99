/*
 * Runs the photo reader on files that real tools write at test time. Each test makes its files
 * with shell commands in its own Workshop, loads them as bytes and passes those bytes, not a path,
 * to PhotoReader::read. A reading is checked for success before it is dereferenced; then its size,
 * sampled colours or format are compared, while refused input is judged by its failure message.
 * Two suites draw on tables that pair a command with the file it leaves. The size-limit test
 * instead patches the headers of small valid files, using the two byte helpers here.
 */
#include "photo/PhotoReader.h"

#include "tests/photo/PhotoTools.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Succeeded.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace photo_test;
using tintwright::PhotoFormat;
using tintwright::PhotoReader;

namespace {

struct FormatCase {
    std::string label;
    // Makes the file from quarters.png; its name is the case's label.
    std::string make;
    PhotoFormat format;
    // Largest difference allowed per colour component: 0 for the lossless cases, which must match
    // exactly, and 40 for the lossy ones, whose coding shifts even flat colours.
    int tolerance;
};

class EveryFormat : public testing::TestWithParam<FormatCase> { };

// Each kind of file a phone or a camera gives reads as the same upright picture, in sRGB.
TEST_P(EveryFormat, ReadsTheSamePicture)
{
    const FormatCase& c = GetParam();
    Workshop workshop;
    workshop.quarters();
    workshop.run(c.make);
    // The label is also the file name, so a case whose command writes to another name has nothing
    // to read here.
    auto reading = PhotoReader::read(workshop.bytes(c.label));
    ASSERT_TRUE(testsupport::succeeded(reading));
    EXPECT_EQ((*reading)->format(), c.format);
    EXPECT_EQ((*reading)->fullWidth(), 80);
    EXPECT_EQ((*reading)->fullHeight(), 60);
    EXPECT_EQ((*reading)->picture().pixelWidth(), 80);
    expectQuarters(**reading, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Photo, EveryFormat,
    testing::Values(
        FormatCase { "baseline.jpg", "convert quarters.png ppm:- | cjpeg -quality 95 > baseline.jpg", PhotoFormat::Jpeg, 40 },
        FormatCase { "progressive.jpg", "convert quarters.png ppm:- | cjpeg -quality 95 -progressive > progressive.jpg", PhotoFormat::Jpeg, 40 },
        FormatCase { "rgb-stored.jpg", "convert quarters.png ppm:- | cjpeg -quality 95 -rgb > rgb-stored.jpg", PhotoFormat::Jpeg, 40 },
        FormatCase { "cmyk.jpg", "convert quarters.png -colorspace CMYK -quality 95 cmyk.jpg", PhotoFormat::Jpeg, 40 },
        FormatCase { "truecolour.png", "cp quarters.png truecolour.png", PhotoFormat::Png, 0 },
        FormatCase { "sixteen-bit.png", "convert quarters.png -depth 16 PNG48:sixteen-bit.png", PhotoFormat::Png, 0 },
        FormatCase { "palette.png", "convert quarters.png PNG8:palette.png", PhotoFormat::Png, 0 },
        FormatCase { "interlaced.png", "convert quarters.png -interlace PNG PNG24:interlaced.png", PhotoFormat::Png, 0 },
        FormatCase { "with-alpha.png", "convert quarters.png -alpha on PNG32:with-alpha.png", PhotoFormat::Png, 0 },
        FormatCase { "lossy.webp", "convert quarters.png -quality 95 lossy.webp", PhotoFormat::WebP, 40 },
        FormatCase { "lossless.webp", "convert quarters.png -define webp:lossless=true lossless.webp", PhotoFormat::WebP, 0 },
        FormatCase { "phone.heic", "heif-enc -q 95 quarters.png -o phone.heic", PhotoFormat::Heic, 40 }),
    testsupport::LabelName());

// The command starts from grey.png, which the test body makes first, and must leave its result
// under the label's name.
struct GreyCase {
    std::string label;
    std::string make;
};

class GreyPictures : public testing::TestWithParam<GreyCase> { };

// Grey pictures come out grey: the same level in red, green and blue.
TEST_P(GreyPictures, ComeOutGrey)
{
    Workshop workshop;
    // Two 40 x 30 tiles side by side give 80 x 30, so the samples at 0.25 and 0.75 fall at x = 20
    // and x = 60, the middle of each tile. The levels are 0.25 * 255 = 63.75, about 64, and 0.75 *
    // 255 = 191.25, about 191.
    workshop.run("convert -size 40x30 xc:'gray(25%)' xc:'gray(75%)' +append -strip grey.png");
    workshop.run(GetParam().make);
    auto reading = PhotoReader::read(workshop.bytes(GetParam().label));
    ASSERT_TRUE(testsupport::succeeded(reading));
    EXPECT_PRED3(near, pixelOf(**reading, 0.25, 0.5), (Rgb { 64, 64, 64 }), 3);
    EXPECT_PRED3(near, pixelOf(**reading, 0.75, 0.5), (Rgb { 191, 191, 191 }), 3);
}

// The PNG commands end in a grep on what file(1) reports. If the tool wrote another colour type or
// depth, grep fails, run throws, and the case cannot pass on the wrong kind of PNG.
INSTANTIATE_TEST_SUITE_P(Photo, GreyPictures,
    testing::Values(
        GreyCase { "grey8.png", "convert grey.png -colorspace Gray -define png:color-type=0 -define png:bit-depth=8 grey8.png"
                                " && file grey8.png | grep -q '8-bit grayscale'" },
        GreyCase { "grey16.png", "convert grey.png -colorspace Gray -define png:color-type=0 -define png:bit-depth=16 grey16.png"
                                 " && file grey16.png | grep -q '16-bit grayscale'" },
        GreyCase { "grey-alpha.png", "convert grey.png -colorspace Gray -alpha on -define png:color-type=4 -define png:bit-depth=8"
                                     " grey-alpha.png && file grey-alpha.png | grep -q '8-bit gray+alpha'" },
        GreyCase { "grey.jpg", "convert grey.png pgm:- | cjpeg -grayscale -quality 98 > grey.jpg" }),
    testsupport::LabelName());

// Transparent parts lie over black, as the theme's JPEG lays them.
TEST(PhotoReader, TransparentPartsLieOverBlack)
{
    Workshop workshop;
    workshop.run("convert -size 20x20 xc:'rgba(255,255,255,0.5)' PNG32:half.png");
    auto reading = PhotoReader::read(workshop.bytes("half.png"));
    ASSERT_TRUE(testsupport::succeeded(reading));
    // White at half alpha over black is 255 * 0.5 = 127.5; the tolerance of 1 accepts rounding
    // either way.
    EXPECT_PRED3(near, pixelOf(**reading, 0.5, 0.5), (Rgb { 128, 128, 128 }), 1);
}

// A HEIC holding several pictures gives its primary one.
TEST(PhotoReader, HeicWithSeveralImagesGivesThePrimary)
{
    Workshop workshop;
    workshop.run("convert -size 64x48 xc:'#0000FF' PNG24:blue.png && convert -size 64x48 xc:'#FF0000' PNG24:red.png");
    // The greps make the set-up fail unless heif-info lists two images, since a file with one
    // picture would prove nothing about the choice.
    workshop.run("heif-enc -q 95 blue.png red.png -o several.heic && heif-info several.heic | grep -c '^image:' | grep -q 2");
    auto reading = PhotoReader::read(workshop.bytes("several.heic"));
    ASSERT_TRUE(testsupport::succeeded(reading));
    // heif-enc makes the first picture the primary one.
    EXPECT_PRED3(near, pixelOf(**reading, 0.5, 0.5), blue, 40);
}

// JPEG decodes at the smallest n/8 scale that still covers the size asked for, upright.
TEST(PhotoReader, JpegDecodesAtTheScaleNeeded)
{
    Workshop workshop;
    workshop.run("convert -size 800x1600 xc:'#FF0000' ppm:- | cjpeg -quality 90 > big.jpg");
    struct Case {
        int coverWidth, coverHeight;
        int expectedWidth;
    };
    // Both sides must be covered, and the larger need decides. For 320 x 568 the width needs 3.2
    // eighths of 800 and the height 2.84 eighths of 1600, so 4/8 gives 400. Asking for 101 instead
    // of 100 moves from 1/8 to 2/8. Requests beyond the file's size, and 0 x 0, give the full 800.
    for (Case c : { Case { 0, 0, 800 }, Case { 100, 100, 100 }, Case { 101, 100, 200 }, Case { 320, 568, 400 },
             Case { 1280, 2272, 800 }, Case { 5000, 5000, 800 } }) {
        auto reading = PhotoReader::read(workshop.bytes("big.jpg"), { c.coverWidth, c.coverHeight });
        ASSERT_TRUE(testsupport::succeeded(reading));
        EXPECT_EQ((*reading)->picture().pixelWidth(), c.expectedWidth) << c.coverWidth << " x " << c.coverHeight;
        EXPECT_EQ((*reading)->fullWidth(), 800);
        EXPECT_EQ((*reading)->fullHeight(), 1600);
    }
    // A quarter turn: the request is for the upright picture, so 400 x 200 asks for the full 1600 upright width.
    workshop.run("cp big.jpg turned.jpg && exiftool -q -overwrite_original -n -Orientation=6 turned.jpg");
    // Upright, the picture is 1600 x 800. The width asked for needs all eight eighths, though the
    // height of 100 would need only one.
    auto turned = PhotoReader::read(workshop.bytes("turned.jpg"), { 1600, 100 });
    ASSERT_TRUE(testsupport::succeeded(turned));
    EXPECT_EQ((*turned)->picture().pixelWidth(), 1600);
    EXPECT_EQ((*turned)->fullWidth(), 1600);
    EXPECT_EQ((*turned)->fullHeight(), 800);
}

// The PNG's chunk CRC, which libpng checks.
void setCrc(std::string& png, size_t chunkStart, size_t dataLength)
{
    // A chunk is a 4-byte length, a 4-byte type, the data and the CRC. The sum covers type and
    // data but not the length, hence the start at + 4 and the 4 extra bytes.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + chunkStart + 4), static_cast<uInt>(dataLength + 4));
    for (int k = 0; k < 4; ++k)
        png[chunkStart + 8 + dataLength + k] = static_cast<char>(crc >> (24 - 8 * k));
}

// Overwrites bytes in place, highest first, so the string must already reach at + length. For
// example, 60000 (0xEA60) in 2 bytes becomes EA 60.
void putBigEndian(std::string& bytes, size_t at, uint32_t value, int length)
{
    for (int k = 0; k < length; ++k)
        bytes[at + k] = static_cast<char>(value >> (8 * (length - 1 - k)));
}

// A small file whose header claims a huge picture is refused from the header, before anything is decoded.
TEST(PhotoReader, RefusesPicturesOverOneHundredMegapixelsFromTheHeader)
{
    Workshop workshop;
    workshop.run("convert -size 16x16 xc:'#336699' PNG24:small.png && convert small.png ppm:- | cjpeg > small.jpg");
    workshop.run("convert small.png -define webp:lossless=true small.webp");

    std::string png = workshop.bytes("small.png");
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    putBigEndian(png, 16, 20000, 4);
    putBigEndian(png, 20, 20000, 4);
    // Comes after both size fields are written, because the sum covers them. The header chunk
    // starts after the 8-byte signature and holds 13 bytes of data.
    setCrc(png, 8, 13);

    std::string jpeg = workshop.bytes("small.jpg");
    size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // After the two marker bytes come a 2-byte length and a 1-byte precision, so the height is at
    // + 5 and the width at + 7.
    putBigEndian(jpeg, sof + 5, 60000, 2);
    putBigEndian(jpeg, sof + 7, 60000, 2);

    // A lossless WebP keeps its size as 14 bits each of width - 1 and height - 1 after the signature byte.
    std::string webp = workshop.bytes("small.webp");
    ASSERT_EQ(webp.substr(12, 4), "VP8L");
    ASSERT_EQ(webp[20], '\x2f');
    uint32_t bits = uint8_t(webp[21]) | uint8_t(webp[22]) << 8 | uint8_t(webp[23]) << 16 | uint32_t(uint8_t(webp[24])) << 24;
    // Clears the low 28 bits and sets both 14-bit fields to 16383, which reads as 16384 x 16384,
    // about 268 megapixels. The top four bits keep their values.
    bits = (bits & ~0x0fffffffu) | 0x3fffu | 0x3fffu << 14;
    for (int k = 0; k < 4; ++k)
        webp[21 + k] = static_cast<char>(bits >> (8 * k));

    for (const auto& [label, bytes, size] : { std::tuple { "PNG", png, "20000 x 20000" },
             std::tuple { "JPEG", jpeg, "60000 x 60000" }, std::tuple { "WebP", webp, "16384 x 16384" } }) {
        auto reading = PhotoReader::read(bytes);
        ASSERT_FALSE(reading.ok()) << label;
        EXPECT_EQ(reading.failure().message(),
            std::string(label) + ": the picture is " + size + " pixels, over the limit of 100 megapixels");
    }
}

// Anything that is not a whole picture of a known kind gives one message and no photo.
TEST(PhotoReader, BadFilesGiveOneClearMessage)
{
    Workshop workshop;
    workshop.quarters();
    workshop.run("convert quarters.png ppm:- | cjpeg > q.jpg && convert quarters.png q.webp && heif-enc quarters.png -o q.heic");
    struct Case {
        std::string label;
        std::string bytes;
        std::string problem;
    };
    // The first half keeps the signature at the start of the file, so the failure can still name
    // the format.
    auto half = [&](const std::string& name) {
        std::string bytes = workshop.bytes(name);
        return bytes.substr(0, bytes.size() / 2);
    };
    for (const Case& c : {
             Case { "text", "Dear diary, today I took a photo.", "not a JPEG, PNG, WebP or HEIC image" },
             Case { "empty", "", "the file is empty" },
             Case { "jpeg cut short", half("q.jpg"), "JPEG: the file is cut short" },
             Case { "png cut short", half("quarters.png"), "PNG: the file is cut short" },
             Case { "webp cut short", half("q.webp"), "WebP: the WebP data is damaged or cut short" },
             Case { "heic cut short", half("q.heic"), "" },
             Case { "jpeg signature only", "\xFF\xD8\xFF\xE0", "JPEG: the file is cut short" },
         }) {
        auto reading = PhotoReader::read(c.bytes);
        ASSERT_FALSE(reading.ok()) << c.label;
        // A case with no problem text is checked only for the "HEIC: " prefix, not for the exact
        // wording.
        if (!c.problem.empty())
            EXPECT_EQ(reading.failure().message(), c.problem) << c.label;
        else
            EXPECT_TRUE(reading.failure().message().starts_with("HEIC: ")) << reading.failure().message();
    }
}

}
