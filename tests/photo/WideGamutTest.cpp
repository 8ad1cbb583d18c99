#include "photo/PhotoReader.h"

#include "platform/core/Handle.h"

#include "tests/photo/PhotoTools.h"
#include "tests/support/Succeeded.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <libheif/heif.h>

#include <array>

using namespace photo_test;
using tintwright::PhotoReader;

namespace {

using Profile = core::Handle<void, cmsCloseProfile>;

// An RGB profile with D65 white from a standard's primaries and tone curve (LittleCMS's parametric
// curve 4: g, a, b, c, d).
using Curve = std::array<cmsFloat64Number, 5>;
const Curve srgbCurve { 2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045 };
// BT.709's camera curve, V = 1.099 L^0.45 - 0.099 (4.5 L below L = 0.018), inverted.
const Curve bt709Curve { 1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081 };
const cmsCIExyYTRIPLE p3Primaries { { 0.680, 0.320, 1.0 }, { 0.265, 0.690, 1.0 }, { 0.150, 0.060, 1.0 } };
const cmsCIExyYTRIPLE bt2020Primaries { { 0.708, 0.292, 1.0 }, { 0.170, 0.797, 1.0 }, { 0.131, 0.046, 1.0 } };

Profile standardRgb(const cmsCIExyYTRIPLE& primaries, const Curve& curveParameters)
{
    cmsCIExyY white { 0.3127, 0.3290, 1.0 };
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, curveParameters.data());
    cmsToneCurve* curves[3] = { curve, curve, curve };
    Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    return profile;
}

// Display P3: the DCI-P3 primaries, D65 white and sRGB's tone curve, as phones shoot in.
Profile displayP3()
{
    Profile profile = standardRgb(p3Primaries, srgbCurve);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "Display P3 made by the test");
    cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    return profile;
}

// The sRGB colour LittleCMS gives for a colour in the profile's space.
Rgb srgbOf(const Profile& input, Rgb colour)
{
    Profile srgb(cmsCreate_sRGBProfile());
    cmsHTRANSFORM transform = cmsCreateTransform(input.get(), TYPE_RGB_8, srgb.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    uint8_t in[3] = { uint8_t(colour.red), uint8_t(colour.green), uint8_t(colour.blue) }, out[3];
    cmsDoTransform(transform, in, out, 1);
    cmsDeleteTransform(transform);
    return { out[0], out[1], out[2] };
}

Rgb srgbOfP3(Rgb p3) { return srgbOf(displayP3(), p3); }

std::string hex(Rgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red, c.green, c.blue);
    return text;
}

// A photo tagged Display P3 comes out as LittleCMS converts its colours to sRGB, not as its numbers read
// raw as sRGB. Pure P3 red lies outside sRGB and is clipped to sRGB's red; an orange inside both gamuts
// shows the conversion plainly, its raw numbers far from the converted ones.
TEST(WideGamut, DisplayP3ComesOutAsLittleCmsConvertsIt)
{
    Workshop workshop;
    ASSERT_TRUE(cmsSaveProfileToFile(displayP3().get(), (workshop / "p3.icc").c_str()));
    const Rgb pureRed { 255, 0, 0 }, orange { 230, 140, 60 };
    ASSERT_FALSE(near(srgbOfP3(orange), orange, 10)) << "the orange is no test of the conversion";
    for (Rgb p3 : { pureRed, orange }) {
        SCOPED_TRACE("P3 " + hex(p3));
        workshop.run("convert -size 40x30 xc:'" + hex(p3) + "' -strip PNG24:flat.png && convert flat.png -profile p3.icc PNG24:p3.png"
            + " && convert flat.png ppm:- | cjpeg -quality 100 > p3.jpg && exiftool -q -overwrite_original '-ICC_Profile<=p3.icc' p3.jpg"
            + " && heif-enc -q 100 p3.png -o p3.heic && convert p3.png -define webp:lossless=true p3.webp");
        // The tools attached the profile without converting the numbers.
        workshop.run("exiftool -ProfileDescription p3.png p3.jpg p3.webp | grep -c 'made by the test' | grep -q 3");
        workshop.run("heif-info p3.heic | grep -q 'color profile: prof'");
        for (auto [name, tolerance] : { std::pair { "p3.png", 1 }, std::pair { "p3.webp", 1 }, std::pair { "p3.jpg", 3 },
                 std::pair { "p3.heic", 12 } }) {
            auto reading = PhotoReader::read(workshop.bytes(name));
            ASSERT_TRUE(testsupport::succeeded(reading)) << name;
            EXPECT_PRED3(near, pixelOf(**reading, 0.5, 0.5), srgbOfP3(p3), tolerance) << name;
        }
    }
}

// A profile that cannot be read, or one made for grey pictures on an RGB photo, counts as none: the
// numbers are taken as sRGB.
TEST(WideGamut, AProfileThatDoesNotServeCountsAsNone)
{
    Workshop workshop;
    ASSERT_TRUE(cmsSaveProfileToFile(displayP3().get(), (workshop / "p3.icc").c_str()));
    std::string damaged = workshop.bytes("p3.icc");
    // The header stays whole; the tag table and the tags are junk.
    for (size_t at = 132; at < damaged.size(); ++at)
        damaged[at] = static_cast<char>(0xA5);
    workshop.write("damaged.icc", damaged);
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    Profile grey(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    ASSERT_TRUE(cmsSaveProfileToFile(grey.get(), (workshop / "grey.icc").c_str()));
    for (const char* profile : { "damaged.icc", "grey.icc" }) {
        SCOPED_TRACE(profile);
        workshop.run(std::string("convert -size 40x30 xc:'#E68C3C' -strip ppm:- | cjpeg -quality 100 > tagged.jpg"
                                 " && exiftool -q -overwrite_original -m '-ICC_Profile<=") + profile + "' tagged.jpg"
            + " && exiftool -b -ICC_Profile tagged.jpg | cmp -s - " + profile);
        auto reading = PhotoReader::read(workshop.bytes("tagged.jpg"));
        ASSERT_TRUE(testsupport::succeeded(reading));
        EXPECT_PRED3(near, pixelOf(**reading, 0.5, 0.5), (Rgb { 0xE6, 0x8C, 0x3C }), 3);
    }
}

// A flat 40 x 30 HEIC of one colour whose colour is signalled by code points (nclx) rather than a
// profile, as many phones write it. Encoded with libheif itself: its heif-enc takes nclx options but leaves
// libheif's macOS workaround on, which drops the nclx box from the file.
void writeNclxHeic(const std::filesystem::path& path, Rgb colour, int primaries, int transfer, int matrix)
{
    auto check = [](heif_error error) {
        if (error.code != heif_error_Ok)
            throw std::runtime_error(std::string("libheif: ") + error.message);
    };
    heif_image* made = nullptr;
    check(heif_image_create(40, 30, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &made));
    core::Handle<heif_image, heif_image_release> image(made);
    check(heif_image_add_plane(image.get(), heif_channel_interleaved, 40, 30, 8));
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = plane + y * stride + 3 * x;
            p[0] = uint8_t(colour.red), p[1] = uint8_t(colour.green), p[2] = uint8_t(colour.blue);
        }
    core::Handle<heif_color_profile_nclx, heif_nclx_color_profile_free> nclx(heif_nclx_color_profile_alloc());
    check(heif_nclx_color_profile_set_color_primaries(nclx.get(), uint16_t(primaries)));
    check(heif_nclx_color_profile_set_transfer_characteristics(nclx.get(), uint16_t(transfer)));
    check(heif_nclx_color_profile_set_matrix_coefficients(nclx.get(), uint16_t(matrix)));
    nclx->full_range_flag = 1;
    check(heif_image_set_nclx_color_profile(image.get(), nclx.get()));

    core::Handle<heif_context, heif_context_free> context(heif_context_alloc());
    heif_encoder* encoder = nullptr;
    check(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder));
    core::Handle<heif_encoder, heif_encoder_release> ownedEncoder(encoder);
    check(heif_encoder_set_lossy_quality(encoder, 100));
    core::Handle<heif_encoding_options, heif_encoding_options_free> options(heif_encoding_options_alloc());
    options->output_nclx_profile = nclx.get();
    options->macOS_compatibility_workaround_no_nclx_profile = 0;
    check(heif_context_encode_image(context.get(), image.get(), encoder, options.get(), nullptr));
    check(heif_context_write_to_file(context.get(), path.c_str()));
}

struct NclxCase {
    std::string label;
    int primaries, transfer, matrix;
    // The colour space the code points name, as the test builds it from the standard's numbers.
    Profile (*reference)();
};

// A HEIC whose colour is given as code points comes out as LittleCMS converts the colour space they name
// to sRGB, with the matrix libheif decodes by. Pure red is asked for; as it lies outside sRGB for the wide
// gamuts it clips to sRGB's red, so an orange inside every gamut shows the conversion, far from its raw
// numbers.
TEST(WideGamut, ColourCodePointsComeOutAsLittleCmsConvertsThem)
{
    auto srgb = [] { return Profile(cmsCreate_sRGBProfile()); };
    const NclxCase cases[] = {
        { "Display P3", heif_color_primaries_SMPTE_EG_432_1, heif_transfer_characteristic_IEC_61966_2_1,
            heif_matrix_coefficients_ITU_R_BT_601_6, displayP3 },
        { "BT.2020", heif_color_primaries_ITU_R_BT_2020_2_and_2100_0, heif_transfer_characteristic_ITU_R_BT_2020_2_10bit,
            heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance, [] { return standardRgb(bt2020Primaries, bt709Curve); } },
        { "BT.709 with its camera curve", heif_color_primaries_ITU_R_BT_709_5, heif_transfer_characteristic_ITU_R_BT_709_5,
            heif_matrix_coefficients_ITU_R_BT_709_5, [] { return standardRgb({ { 0.64, 0.33, 1.0 }, { 0.30, 0.60, 1.0 }, { 0.15, 0.06, 1.0 } }, bt709Curve); } },
        { "sRGB", heif_color_primaries_ITU_R_BT_709_5, heif_transfer_characteristic_IEC_61966_2_1,
            heif_matrix_coefficients_ITU_R_BT_601_6, srgb },
        { "unspecified", heif_color_primaries_unspecified, heif_transfer_characteristic_unspecified,
            heif_matrix_coefficients_ITU_R_BT_601_6, srgb },
    };
    const Rgb pureRed { 255, 0, 0 }, orange { 230, 140, 60 };
    Workshop workshop;
    for (const NclxCase& c : cases) {
        for (Rgb colour : { pureRed, orange }) {
            SCOPED_TRACE(c.label + " " + hex(colour));
            writeNclxHeic(workshop / "nclx.heic", colour, c.primaries, c.transfer, c.matrix);
            workshop.run("heif-info nclx.heic | grep -q 'color profile: nclx'");
            auto reading = PhotoReader::read(workshop.bytes("nclx.heic"));
            ASSERT_TRUE(testsupport::succeeded(reading));
            Rgb expected = srgbOf(c.reference(), colour);
            if (c.reference != srgb && colour.blue != 0) {
                ASSERT_FALSE(near(expected, colour, 10)) << "the orange is no test of the conversion";
            }
            EXPECT_PRED3(near, pixelOf(**reading, 0.5, 0.5), expected, 3);
        }
    }
}

// HDR code points (PQ, HLG) are refused with a message saying so, not shown dull and shifted.
TEST(WideGamut, HdrCodePointsAreRefused)
{
    Workshop workshop;
    for (auto [transfer, name] : { std::pair { heif_transfer_characteristic_ITU_R_BT_2100_0_PQ, "PQ" },
             std::pair { heif_transfer_characteristic_ITU_R_BT_2100_0_HLG, "HLG" } }) {
        SCOPED_TRACE(name);
        writeNclxHeic(workshop / "hdr.heic", { 200, 200, 200 }, heif_color_primaries_ITU_R_BT_2020_2_and_2100_0, transfer,
            heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance);
        auto reading = PhotoReader::read(workshop.bytes("hdr.heic"));
        ASSERT_FALSE(reading.ok());
        EXPECT_EQ(reading.failure().message(), std::string("HEIC: the picture is HDR (") + name
                + "), which cannot be shown as a background; save it as an ordinary (SDR) picture first");
    }
}

}
