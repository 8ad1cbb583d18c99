// The theme's background image kept between saves: whatever came before, each image is byte for byte the
// one made afresh from the original, and a bad original gives its problem rather than the last image.

#include "photo/PlacedPhoto.h"
#include "photo/ThemeJpegCache.h"

#include "tests/photo/PhotoTools.h"
#include "tests/support/Succeeded.h"

#include <gtest/gtest.h>

using namespace photo_test;
using tintwright::BackgroundPhoto;
using tintwright::PhotoFormat;
using tintwright::PhotoPlacement;
using tintwright::PlacedPhoto;
using tintwright::ThemeJpegCache;

namespace {

TEST(ThemeJpegCache, EachImageIsTheOneMadeAfreshWhateverCameBefore)
{
    Workshop workshop;
    // Detailed enough for the scale decoded at, the placement and the blur to show in the bytes; large
    // enough for the zoom to change the scale it is decoded at (7/8 just covering, whole at 2.5).
    workshop.run("convert -size 400x300 -seed 3 plasma:fractal -resize 4000x3000 -quality 90 a.jpg");
    workshop.run("convert a.jpg -flop -quality 90 b.jpg");
    BackgroundPhoto a { .original = workshop.bytes("a.jpg"), .format = PhotoFormat::Jpeg, .placement = {} };
    BackgroundPhoto b { .original = workshop.bytes("b.jpg"), .format = PhotoFormat::Jpeg, .placement = {} };
    auto placed = [](BackgroundPhoto photo, PhotoPlacement placement) {
        photo.placement = placement;
        return photo;
    };
    const PhotoPlacement panned { .zoom = 1, .focus = { 0.3, 0.5 } };
    const PhotoPlacement zoomed { .zoom = 2.5, .focus = { 0.3, 0.5 } };
    const PhotoPlacement veiled { .zoom = 2.5, .focus = { 0.3, 0.5 }, .dim = 0.4, .blur = 6 };
    // In the order a session makes them: the same again, panned, zoomed, veiled, another photo, back.
    const BackgroundPhoto saves[] = { a, a, placed(a, panned), placed(a, zoomed), placed(a, veiled), placed(a, veiled),
        placed(b, veiled), placed(a, {}) };
    ThemeJpegCache cache;
    std::vector<uint8_t> previous;
    for (size_t i = 0; i < std::size(saves); ++i) {
        SCOPED_TRACE(testing::Message() << "save " << i);
        auto made = cache.themeJpeg(saves[i]);
        auto fresh = PlacedPhoto::themeJpeg(saves[i]);
        ASSERT_TRUE(testsupport::succeeded(fresh));
        ASSERT_TRUE(testsupport::succeeded(made));
        const auto& kept = made.value();
        EXPECT_TRUE(kept == *fresh);
        if (i > 0 && !(saves[i].original == saves[i - 1].original && saves[i].placement == saves[i - 1].placement)) {
            EXPECT_FALSE(kept == previous) << "a change that shows nothing";
        }
        previous = kept;
    }
}

TEST(ThemeJpegCache, ABadOriginalGivesItsProblemNotTheLastImage)
{
    Workshop workshop;
    workshop.run("convert -size 160x120 xc:'#336699' -quality 90 a.jpg");
    BackgroundPhoto good { .original = workshop.bytes("a.jpg"), .format = PhotoFormat::Jpeg, .placement = {} };
    BackgroundPhoto cut = good;
    cut.original.resize(cut.original.size() / 2);
    ThemeJpegCache cache;
    ASSERT_TRUE(cache.themeJpeg(good).ok());
    auto refused = cache.themeJpeg(cut);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().message(), "JPEG: the file is cut short");
    auto again = cache.themeJpeg(good);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.value().empty());
}

}
