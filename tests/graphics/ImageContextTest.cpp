/*
 * Fills small ui::ImageContext bitmaps and reads the pixels back to fix the rules for size,
 * replacing fills, opacity, snapshots and pattern phase. Each test builds a context from a size in
 * points, an opaque flag and a scale, fills rectangles given in points, then samples the surface
 * of context.image(). pixelAt takes pixel coordinates, while pixelAtPoint takes points plus the
 * scale, so that scale must match the context's. The screen scale is static state on ui::Image,
 * which the fixture saves and restores around each test.
 */
#include "platform/graphics/ImageContext.h"

#include "platform/graphics/Image.h"

#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>

using namespace graphics_test;

namespace {

class ImageContextTest : public ::testing::Test {
protected:
    void SetUp() override { m_savedScale = ui::Image::screenScale(); }
    void TearDown() override { ui::Image::setScreenScale(m_savedScale); }

private:
    double m_savedScale { 2 };
};

// A scale of 0 asks for screenScale; the pixel sizes are what the image must then report.
struct SizeCase {
    ui::Size points;
    double scale;
    double screenScale;
    int pixelWidth;
    int pixelHeight;
};

TEST_F(ImageContextTest, PixelSizeIsPointsTimesScaleAndZeroMeansTheScreenScale)
{
    // 640 x 1136 points at scale 0 on a 2x screen gives 1280 x 2272 pixels, while 10 x 5 at scale
    // 1 on a 3x screen stays 10 x 5: an explicit scale wins over the screen's.
    const SizeCase cases[] = {
        { { 24, 24 }, 2, 2, 48, 48 },
        { { 640, 1136 }, 0, 2, 1280, 2272 },
        { { 24, 24 }, 0, 3, 72, 72 },
        { { 10, 5 }, 1, 3, 10, 5 },
        { { 7, 3 }, 0, 1, 7, 3 },
    };
    for (const SizeCase& c : cases) {
        // Set before the context is built, so that a scale of 0 resolves to this case's value.
        ui::Image::setScreenScale(c.screenScale);
        ui::ImageContext context(c.points, false, c.scale);
        std::shared_ptr<ui::Image> image = context.image();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), c.pixelWidth) << c.points.width << " at " << c.scale;
        EXPECT_EQ(image->pixelHeight(), c.pixelHeight) << c.points.height << " at " << c.scale;
        EXPECT_EQ(image->size(), c.points);
        // The image reports the scale that was resolved, not the 0 that was passed in.
        EXPECT_EQ(image->scale(), c.scale > 0 ? c.scale : c.screenScale);
        EXPECT_EQ(cairo_image_surface_get_format(image->surface()), CAIRO_FORMAT_ARGB32);
    }
}

TEST_F(ImageContextTest, FillReplacesWhatWasThereAlphaIncluded)
{
    ui::ImageContext context({ 4, 4 }, false, 2);
    context.fillRect({ 0, 0, 4, 4 }, ui::Color(1, 0, 0, 1));
    context.fillRect({ 0, 0, 4, 4 }, ui::Color(0, 0, 1, 0.5));
    // Blending a clear colour would change nothing, so the right half only empties if the fill
    // overwrites.
    context.fillRect({ 2, 0, 2, 4 }, ui::Color::clearColor());
    std::shared_ptr<ui::Image> image = context.image();
    // Replaced, not blended over the red: half-transparent blue on the left, nothing on the right.
    EXPECT_TRUE(near(pixelAtPoint(image->surface(), 2, 1, 1), premultiplied(0, 0, 1, 0.5), 1))
        << pixelAtPoint(image->surface(), 2, 1, 1);
    EXPECT_EQ(pixelAtPoint(image->surface(), 2, 3, 1), Pixel {});
}

TEST_F(ImageContextTest, EveryPixelOfAWholeFillIsTheColour)
{
    const ui::Color colours[] = { ui::Color(1, 0, 0, 1), ui::Color(0.2, 0.4, 0.6, 0.25), ui::Color(0, 0, 0, 0) };
    for (const ui::Color& colour : colours) {
        ui::ImageContext context({ 24, 24 }, false, 0);
        context.fillRect({ 0, 0, 24, 24 }, colour);
        std::shared_ptr<ui::Image> image = context.image();
        // The surface holds colour multiplied by alpha: (0.2, 0.4, 0.6) at 0.25 becomes about (13,
        // 26, 38) with alpha 64, hence the tolerance of 1 for rounding.
        Pixel expected = premultiplied(colour.red(), colour.green(), colour.blue(), colour.alpha());
        for (int y = 0; y < image->pixelHeight(); ++y)
            for (int x = 0; x < image->pixelWidth(); ++x)
                ASSERT_TRUE(near(pixelAt(image->surface(), x, y), expected, 1)) << x << "," << y;
    }
}

TEST_F(ImageContextTest, FillOutsideTheRectangleLeavesTransparency)
{
    ui::ImageContext context({ 10, 10 }, false, 2);
    context.fillRect({ 5, 5, 5, 5 }, ui::Color(0, 1, 0, 1));
    std::shared_ptr<ui::Image> image = context.image();
    EXPECT_EQ(pixelAtPoint(image->surface(), 2, 7, 7), (Pixel { 0, 255, 0, 255 }));
    EXPECT_EQ(pixelAtPoint(image->surface(), 2, 2, 7), Pixel {});
    EXPECT_EQ(pixelAtPoint(image->surface(), 2, 7, 2), Pixel {});
}

TEST_F(ImageContextTest, OpaqueContextFlattensTranslucentFillsOverBlack)
{
    // With the opaque flag set, white at alpha 0.5 ends as grey 128 and the stored alpha stays
    // 255.
    ui::ImageContext context({ 4, 4 }, true, 1);
    context.fillRect({ 0, 0, 4, 4 }, ui::Color(1, 1, 1, 0.5));
    std::shared_ptr<ui::Image> image = context.image();
    EXPECT_TRUE(near(pixelAt(image->surface(), 1, 1), Pixel { 128, 128, 128, 255 }, 1)) << pixelAt(image->surface(), 1, 1);
}

TEST_F(ImageContextTest, TheImageIsASnapshot)
{
    ui::ImageContext context({ 2, 2 }, false, 1);
    context.fillRect({ 0, 0, 2, 2 }, ui::Color(1, 0, 0, 1));
    std::shared_ptr<ui::Image> first = context.image();
    // Drawn after the first image was taken, so sharing live pixels with the context would turn
    // that image blue.
    context.fillRect({ 0, 0, 2, 2 }, ui::Color(0, 0, 1, 1));
    EXPECT_EQ(pixelAt(first->surface(), 0, 0), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(context.image()->surface(), 0, 0), (Pixel { 0, 0, 255, 255 }));
}

TEST_F(ImageContextTest, PatternFillTilesFromTheContextOrigin)
{
    // A 2 x 1 point tile: red left, blue right.
    ui::ImageContext tileContext({ 2, 1 }, false, 1);
    tileContext.fillRect({ 0, 0, 1, 1 }, ui::Color(1, 0, 0, 1));
    tileContext.fillRect({ 1, 0, 1, 1 }, ui::Color(0, 0, 1, 1));
    ui::ImageContext context({ 8, 1 }, false, 1);
    // Tiles count from x = 0, so even columns are red and odd ones blue. Column 3 is therefore
    // blue; tiling from the rectangle's left edge would make it red.
    context.fillRect({ 3, 0, 5, 1 }, ui::Color::colorWithPatternImage(tileContext.image()));
    std::shared_ptr<ui::Image> image = context.image();
    EXPECT_EQ(pixelAt(image->surface(), 3, 0), (Pixel { 0, 0, 255, 255 }));
    EXPECT_EQ(pixelAt(image->surface(), 4, 0), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(image->surface(), 2, 0), Pixel {});
}

}
