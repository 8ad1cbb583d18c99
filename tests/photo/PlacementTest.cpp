#include "photo/PhotoPlacement.h"
#include "photo/PhotoReader.h"
#include "photo/PlacedPhoto.h"

#include "tests/photo/PhotoTools.h"
#include "tests/support/Succeeded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace photo_test;
using tintwright::PhotoPlacement;
using tintwright::PhotoReader;
using tintwright::PlacedPhoto;

namespace {

struct PhotoSize {
    double width, height;
};

const PhotoSize photoSizes[] = { { 4032, 3024 }, { 3024, 4032 }, { 1280, 2272 }, { 100, 5000 }, { 5000, 100 }, { 17, 13 } };

// Whatever the zoom and focus asked for, the screen shows only the photo: never an edge, never stretched.
TEST(Placement, TheScreenNeverShowsAnEdge)
{
    const double screenAspect = PhotoPlacement::screenSize.width / PhotoPlacement::screenSize.height;
    for (PhotoSize photo : photoSizes) {
        for (double zoom : { 0.2, 1.0, 1.7, 4.0, 9.0 }) {
            for (ui::Point focus : { ui::Point { 0, 0 }, ui::Point { 1, 1 }, ui::Point { 0.5, 0.5 }, ui::Point { -3, 7 } }) {
                PhotoPlacement placement { .zoom = zoom, .focus = focus };
                ui::Rect visible = placement.visibleRect(photo.width, photo.height);
                SCOPED_TRACE(testing::Message() << photo.width << "x" << photo.height << " zoom " << zoom << " focus "
                                                << focus.x << "," << focus.y);
                EXPECT_GE(visible.origin.x, -1e-9);
                EXPECT_GE(visible.origin.y, -1e-9);
                EXPECT_LE(visible.origin.x + visible.size.width, photo.width + 1e-9);
                EXPECT_LE(visible.origin.y + visible.size.height, photo.height + 1e-9);
                EXPECT_NEAR(visible.size.width / visible.size.height, screenAspect, 1e-9);
                double clampedZoom = std::clamp(zoom, 1.0, 4.0);
                // At zoom 1 one side of the photo fits the screen exactly; zoom shows that much less.
                EXPECT_NEAR(std::max(visible.size.width / photo.width, visible.size.height / photo.height), 1 / clampedZoom, 1e-9);
            }
        }
    }
}

// A drag moves the photo with the pointer, until its edge reaches the screen's; the wheel zooms about the
// pointer, which stays over the same part of the photo.
TEST(Placement, PanAndZoomFollowThePointer)
{
    const PhotoSize photo { 4000, 4000 };
    PhotoPlacement placement { .zoom = 2 };
    ui::Rect before = placement.visibleRect(photo.width, photo.height);
    PhotoPlacement moved = placement.panned({ 10, -20 }, photo.width, photo.height);
    ui::Rect after = moved.visibleRect(photo.width, photo.height);
    double pixelsPerPoint = before.size.width / PhotoPlacement::screenSize.width;
    EXPECT_NEAR(after.origin.x, before.origin.x - 10 * pixelsPerPoint, 1e-6);
    EXPECT_NEAR(after.origin.y, before.origin.y + 20 * pixelsPerPoint, 1e-6);

    PhotoPlacement farAway = placement.panned({ 1e6, 1e6 }, photo.width, photo.height);
    EXPECT_NEAR(farAway.visibleRect(photo.width, photo.height).origin.x, 0, 1e-9);
    EXPECT_NEAR(farAway.visibleRect(photo.width, photo.height).origin.y, 0, 1e-9);

    const ui::Point pointer { 80, 400 };
    auto photoPointUnder = [&](const PhotoPlacement& p) {
        ui::Rect visible = p.visibleRect(photo.width, photo.height);
        return ui::Point { visible.origin.x + pointer.x / PhotoPlacement::screenSize.width * visible.size.width,
            visible.origin.y + pointer.y / PhotoPlacement::screenSize.height * visible.size.height };
    };
    PhotoPlacement zoomed = placement.zoomed(1.5, pointer, photo.width, photo.height);
    EXPECT_DOUBLE_EQ(zoomed.zoom, 3);
    EXPECT_NEAR(photoPointUnder(zoomed).x, photoPointUnder(placement).x, 1e-6);
    EXPECT_NEAR(photoPointUnder(zoomed).y, photoPointUnder(placement).y, 1e-6);
    EXPECT_DOUBLE_EQ(placement.zoomed(10, pointer, photo.width, photo.height).zoom, 4);
    EXPECT_DOUBLE_EQ(placement.zoomed(0.01, pointer, photo.width, photo.height).zoom, 1);
}

// The placement Background.json keeps reads back as it was; what cannot be a placement reads as none.
TEST(Placement, RoundTripsThroughItsJson)
{
    PhotoPlacement placement { .zoom = 2.5, .focus = { 0.25, 0.75 }, .dim = 0.3, .blur = 12 };
    EXPECT_EQ(PhotoPlacement::fromValue(core::Value::parse(placement.toValue().dump())), placement);

    const double inf = std::numeric_limits<double>::infinity();
    for (const core::Value& bad : { core::Value("zoom"), core::Value { { "zoom", "2" } }, core::Value { { "focus", { 0.5 } } },
             core::Value { { "focus", { "a", 0.5 } } }, core::Value { { "blur", inf } }, core::Value::array() })
        EXPECT_FALSE(PhotoPlacement::fromValue(bad)) << bad.dump();

    auto limited = PhotoPlacement::fromValue(core::Value { { "zoom", 10 }, { "dim", 2 }, { "blur", -4 }, { "focus", { -1, 3 } } });
    ASSERT_TRUE(limited);
    EXPECT_EQ(*limited, (PhotoPlacement { .zoom = 4, .focus = { 0, 1 }, .dim = 0.8, .blur = 0 }));
}

std::shared_ptr<const tintwright::Photo> quartersPhoto(Workshop& workshop)
{
    workshop.quarters();
    auto reading = PhotoReader::read(workshop.bytes("quarters.png"));
    if (!reading.ok())
        throw std::runtime_error(reading.failure().message());
    return *reading;
}

// The theme's image is the placed photo: 1280 x 2272, a baseline JPEG, the part of the photo the
// placement shows, veiled and blurred as asked.
TEST(PlacedPhoto, TheThemeImageIsThePlacedPhoto)
{
    Workshop workshop;
    auto photo = quartersPhoto(workshop);
    // The 80 x 60 photo is wider than the screen: at zoom 1 the screen shows its middle 33.8 x 60 pixels,
    // half red and green above, blue and white below.
    auto jpeg = PlacedPhoto::themeJpeg(*photo, {});
    std::string bytes(jpeg.begin(), jpeg.end());
    ASSERT_TRUE(bytes.starts_with("\xFF\xD8"));
    EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos) << "a baseline frame";
    EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos) << "no progressive frame";
    auto placed = PhotoReader::read(bytes);
    ASSERT_TRUE(testsupport::succeeded(placed));
    EXPECT_EQ((*placed)->picture().pixelWidth(), 1280);
    EXPECT_EQ((*placed)->picture().pixelHeight(), 2272);
    EXPECT_PRED3(near, pixelOf(**placed, 0.25, 0.25), red, 8);
    EXPECT_PRED3(near, pixelOf(**placed, 0.75, 0.25), green, 8);
    EXPECT_PRED3(near, pixelOf(**placed, 0.25, 0.75), blue, 8);
    EXPECT_PRED3(near, pixelOf(**placed, 0.75, 0.75), white, 8);

    // Focused on the photo's left edge, the screen shows the red and blue quarters only.
    auto left = PlacedPhoto::render(*photo, { .focus = { 0, 0.5 } }, 320, 568);
    EXPECT_PRED3(near, pixelOf(*left, 300, 100), red, 0);
    EXPECT_PRED3(near, pixelOf(*left, 300, 500), blue, 0);

    // A veil of 50 % halves every component.
    auto dimmed = PlacedPhoto::render(*photo, { .dim = 0.5 }, 320, 568);
    EXPECT_PRED3(near, pixelOf(*dimmed, 250, 500), (Rgb { 128, 128, 128 }), 1);
    EXPECT_PRED3(near, pixelOf(*dimmed, 50, 100), (Rgb { 128, 0, 0 }), 1);
}

// The blur mixes the quarters where they meet and leaves them alone far from there; a wide blur (past
// what one pass of the platform's blur takes) still blurs.
TEST(PlacedPhoto, BlurMixesWhereColoursMeet)
{
    Workshop workshop;
    auto photo = quartersPhoto(workshop);
    auto sharp = PlacedPhoto::render(*photo, {}, 640, 1136);
    auto blurred = PlacedPhoto::render(*photo, { .blur = 10 }, 640, 1136);
    auto widest = PlacedPhoto::render(*photo, { .blur = 40 }, 1280, 2272);
    // At the middle of the upper half red meets green.
    Rgb sharpEdge = pixelOf(*sharp, 298, 200), blurredEdge = pixelOf(*blurred, 318, 200);
    EXPECT_GT(sharpEdge.red, 200);
    EXPECT_LT(sharpEdge.green, 60);
    EXPECT_NEAR(blurredEdge.red, blurredEdge.green, 60);
    EXPECT_PRED3(near, pixelOf(*blurred, 10, 10), red, 2);
    Rgb widestEdge = pixelOf(*widest, 760, 400);
    EXPECT_GT(widestEdge.red, 25) << "red from 120 pixels away";
}

}
