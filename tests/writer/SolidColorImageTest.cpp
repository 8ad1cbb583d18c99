/*
 * Checks the pixels of the images that imageWithColor makes, at several screen scales, with opaque
 * and translucent colours and with a rectangle that has an origin. Stored pixels are
 * premultiplied, so componentsAt divides the alpha out again before a test compares them with the
 * colour asked for. The screen scale is a static setting that outlives a test, and the origin test
 * counts on it being 2.
 */
#include "platform/graphics/Image.h"
#include "tests/support/PixelSampling.h"
#include "writer/SolidColorImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One pixel of the image, un-premultiplied back to components from 0 to 255.
struct Components {
    int red, green, blue, alpha;
};

Components componentsAt(const ui::Image& image, int x, int y)
{
    // A stored blue of 128 under alpha 128 comes back as 128 * 255 / 128 = 255. With alpha 0 there
    // is nothing to divide by, so the three colour channels are reported as 0.
    testsupport::Pixel stored = testsupport::pixelAt(image, x, y);
    auto channel = [&](int premultiplied) {
        return stored.alpha == 0 ? 0 : static_cast<int>(std::lround(premultiplied * 255.0 / stored.alpha));
    };
    return { channel(stored.red), channel(stored.green), channel(stored.blue), stored.alpha };
}

class ScreenScale : public ::testing::Test {
protected:
    // TearDown runs even when an ASSERT ends the test early, so a scale of 1 or 3 cannot leak into
    // later tests.
    void TearDown() override { ui::Image::setScreenScale(2); }
};

TEST_F(ScreenScale, ImageHasTheRectanglesSizeInPointsAtTheScreensScale)
{
    for (double scale : { 1.0, 2.0, 3.0 }) {
        ui::Image::setScreenScale(scale);
        auto image = tintwright::imageWithColor(ui::Color(1, 0, 0, 1), ui::Rect(0, 0, 24, 10));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (ui::Size { 24, 10 })) << "scale " << scale;
        EXPECT_EQ(image->scale(), scale);
        EXPECT_EQ(image->pixelWidth(), static_cast<int>(24 * scale));
        EXPECT_EQ(image->pixelHeight(), static_cast<int>(10 * scale));
        auto translucent = tintwright::imageWithColor(ui::Color(1, 0, 0, 0.5), ui::Rect(0, 0, 24, 10));
        ASSERT_TRUE(translucent);
        // Half of 255 is 127.5, which is expected to round up to 128.
        EXPECT_EQ(componentsAt(*translucent, 0, 0).alpha, 128) << "the image keeps alpha, scale " << scale;
    }
}

TEST(SolidColorImage, EveryPixelIsTheColourWithItsAlpha)
{
    struct Case {
        ui::Color color;
        Components expected;
    };
    const Case cases[] = {
        { ui::Color(1, 0, 0, 1), { 255, 0, 0, 255 } },
        { ui::Color(0.2, 0.4, 0.6, 1), { 51, 102, 153, 255 } },
        { ui::Color(0, 0, 1, 0.5), { 0, 0, 255, 128 } },
        { ui::Color(1, 1, 1, 0.25), { 255, 255, 255, 64 } },
        { ui::Color(0, 0, 0, 0), { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        auto image = tintwright::imageWithColor(c.color, ui::Rect(0, 0, 7, 5));
        for (int y = 0; y < image->pixelHeight(); ++y) {
            for (int x = 0; x < image->pixelWidth(); ++x) {
                Components got = componentsAt(*image, x, y);
                // Premultiplied storage rounds translucent components a little.
                int tolerance = c.expected.alpha == 255 ? 0 : 2;
                ASSERT_NEAR(got.alpha, c.expected.alpha, 1) << x << "," << y;
                ASSERT_NEAR(got.red, c.expected.red, tolerance) << x << "," << y;
                ASSERT_NEAR(got.green, c.expected.green, tolerance) << x << "," << y;
                ASSERT_NEAR(got.blue, c.expected.blue, tolerance) << x << "," << y;
            }
        }
    }
}

TEST(SolidColorImage, OutsideARectangleWithAnOriginStaysTransparent)
{
    // At scale 2 the 4 x 3 point image is 8 x 6 pixels; the rectangle covers it from pixel (4, 2) on.
    auto image = tintwright::imageWithColor(ui::Color(0, 1, 0, 1), ui::Rect(2, 1, 4, 3));
    ASSERT_EQ(image->pixelWidth(), 8);
    ASSERT_EQ(image->pixelHeight(), 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The origin (2, 1) in points is (4, 2) in pixels. The rectangle would reach on to
            // pixel (12, 8), but the image ends at (8, 6), so only its last 4 x 4 pixels are
            // coloured.
            bool inside = x >= 4 && y >= 2;
            Components got = componentsAt(*image, x, y);
            EXPECT_EQ(got.alpha, inside ? 255 : 0) << x << "," << y;
            EXPECT_EQ(got.green, inside ? 255 : 0) << x << "," << y;
        }
    }
}

}
