#include "photo/PhotoReader.h"

#include "platform/core/Handle.h"

#include "tests/photo/PhotoTools.h"

#include <gtest/gtest.h>
#include <lcms2.h>

using namespace photo_test;
using tintwright::PhotoReader;

namespace {

using Profile = core::Handle<void, cmsCloseProfile>;

// Display P3: the DCI-P3 primaries, D65 white and sRGB's tone curve, as phones shoot in.
Profile displayP3()
{
    cmsCIExyY white { 0.3127, 0.3290, 1.0 };
    cmsCIExyYTRIPLE primaries { { 0.680, 0.320, 1.0 }, { 0.265, 0.690, 1.0 }, { 0.150, 0.060, 1.0 } };
    const cmsFloat64Number srgbCurve[5] = { 2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045 };
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    cmsToneCurve* curves[3] = { curve, curve, curve };
    Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "Display P3 made by the test");
    cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    return profile;
}

// The sRGB colour LittleCMS gives for a Display P3 colour.
Rgb srgbOfP3(Rgb p3)
{
    Profile input = displayP3();
    Profile srgb(cmsCreate_sRGBProfile());
    cmsHTRANSFORM transform = cmsCreateTransform(input.get(), TYPE_RGB_8, srgb.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    uint8_t in[3] = { uint8_t(p3.red), uint8_t(p3.green), uint8_t(p3.blue) }, out[3];
    cmsDoTransform(transform, in, out, 1);
    cmsDeleteTransform(transform);
    return { out[0], out[1], out[2] };
}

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
            ASSERT_TRUE(reading.photo) << name << ": " << reading.problem;
            EXPECT_PRED3(near, pixelOf(*reading.photo, 0.5, 0.5), srgbOfP3(p3), tolerance) << name;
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
        ASSERT_TRUE(reading.photo) << reading.problem;
        EXPECT_PRED3(near, pixelOf(*reading.photo, 0.5, 0.5), (Rgb { 0xE6, 0x8C, 0x3C }), 3);
    }
}

}
