#include "photo/PhotoPalette.h"
#include "photo/PhotoReader.h"

#include "palette/OkLab.h"
#include "tests/photo/PhotoTools.h"
#include "tests/support/Succeeded.h"

#include <gtest/gtest.h>

using namespace photo_test;
using tintwright::PhotoPalette;

namespace {

Rgb rgbOf(const ui::Color& c)
{
    return { static_cast<int>(std::lround(c.red() * 255)), static_cast<int>(std::lround(c.green() * 255)),
        static_cast<int>(std::lround(c.blue() * 255)) };
}

// Bands of known colours and shares, drawn by ImageMagick: half grey, 30 % orange with 5 % of an orange
// too close to tell apart, 10 % green, 5 % blue.
TEST(PhotoPalette, RanksByCoverageAndColourAndMergesNearDuplicates)
{
    Workshop workshop;
    workshop.run("convert -size 400x200 xc:'#808080' -fill '#E07020' -draw 'rectangle 200,0 319,199'"
                 " -fill '#E37321' -draw 'rectangle 320,0 339,199' -fill '#20A040' -draw 'rectangle 340,0 379,199'"
                 " -fill '#2040C0' -draw 'rectangle 380,0 399,199' PNG24:bands.png");
    auto reading = tintwright::PhotoReader::read(workshop.bytes("bands.png"));
    ASSERT_TRUE(testsupport::succeeded(reading));
    auto swatches = PhotoPalette::of(**reading);
    ASSERT_EQ(swatches.size(), 4u);
    // Orange covers less than the grey but is far more colourful: it comes first, the near orange merged in.
    EXPECT_PRED3(near, rgbOf(swatches[0].color), (Rgb { 0xE0, 0x70, 0x20 }), 4);
    EXPECT_NEAR(swatches[0].coverage, 0.35, 0.02);
    EXPECT_PRED3(near, rgbOf(swatches[1].color), (Rgb { 0x80, 0x80, 0x80 }), 4);
    EXPECT_NEAR(swatches[1].coverage, 0.5, 0.02);
    for (size_t i = 1; i < swatches.size(); ++i)
        EXPECT_GE(swatches[i - 1].score, swatches[i].score);
    for (size_t i = 0; i < swatches.size(); ++i)
        for (size_t j = i + 1; j < swatches.size(); ++j)
            EXPECT_GE(tintwright::OkLab::fromColor(swatches[i].color).distance(tintwright::OkLab::fromColor(swatches[j].color)),
                PhotoPalette::mergeDistance);
}

// A photo of many colours gives six, each distinct; one of a single colour gives that colour alone.
TEST(PhotoPalette, SixAtMostAndOneForAFlatPhoto)
{
    Workshop workshop;
    workshop.run("convert -size 600x400 plasma:fractal -seed 7 many.png && convert -size 300x300 xc:'#336699' PNG24:flat.png");
    auto many = tintwright::PhotoReader::read(workshop.bytes("many.png"));
    ASSERT_TRUE(testsupport::succeeded(many));
    EXPECT_EQ(PhotoPalette::of(**many).size(), 6u);
    auto flat = tintwright::PhotoReader::read(workshop.bytes("flat.png"));
    ASSERT_TRUE(testsupport::succeeded(flat));
    auto one = PhotoPalette::of(**flat);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_PRED3(near, rgbOf(one[0].color), (Rgb { 0x33, 0x66, 0x99 }), 2);
    EXPECT_NEAR(one[0].coverage, 1, 1e-9);
}

}
