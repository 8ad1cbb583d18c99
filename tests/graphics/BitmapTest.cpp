#include "platform/graphics/Bitmap.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

using namespace graphics_test;

namespace {

const Pixel red { 255, 0, 0, 255 };
const Pixel blue { 0, 0, 255, 255 };

TEST(Bitmap, RowsAndDrawingSeeEachOther)
{
    ui::Bitmap bitmap(8, 4);
    ASSERT_TRUE(bitmap.isValid());
    EXPECT_GE(bitmap.stride(), 8u);
    EXPECT_EQ(testsupport::pixelAt(bitmap, 7, 3), Pixel {}) << "starts transparent";
    // Drawn at 2 pixels a unit: the unit square at (1, 0) is pixels 2 to 3, rows 0 to 1.
    bitmap.draw(2, [](ui::GraphicsContext& context) { context.fillRect({ 1, 0, 1, 1 }, ui::Color(1, 0, 0, 1)); });
    EXPECT_EQ(testsupport::pixelAt(bitmap, 2, 1), red);
    EXPECT_EQ(testsupport::pixelAt(bitmap, 3, 0), red);
    EXPECT_EQ(testsupport::pixelAt(bitmap, 4, 0), Pixel {});
    EXPECT_EQ(testsupport::pixelAt(bitmap, 2, 2), Pixel {});
    // Written through a row, then drawn over at half opacity: the drawing blends over the written pixel.
    bitmap.row(3)[0] = 0xFF0000FFu;
    bitmap.draw(1, [](ui::GraphicsContext& context) { context.paint(ui::Color(1, 0, 0, 0.5)); });
    EXPECT_TRUE(near(testsupport::pixelAt(bitmap, 0, 3), Pixel { 128, 0, 127, 255 }, 1)) << testsupport::pixelAt(bitmap, 0, 3);
    EXPECT_TRUE(near(testsupport::pixelAt(bitmap, 7, 3), Pixel { 128, 0, 0, 128 }, 1)) << testsupport::pixelAt(bitmap, 7, 3);
}

TEST(Bitmap, BecomesAnImageWithItsPixels)
{
    ui::Bitmap bitmap(4, 2);
    bitmap.row(1)[3] = 0xFF0000FFu;
    auto image = std::move(bitmap).intoImage(2, "square");
    ASSERT_TRUE(image);
    EXPECT_FALSE(bitmap.isValid());
    EXPECT_EQ(image->size(), (ui::Size { 2, 1 }));
    EXPECT_EQ(image->name(), "square");
    EXPECT_EQ(testsupport::pixelAt(*image, 3, 1), blue);
    EXPECT_EQ(testsupport::pixelAt(*image, 2, 1), Pixel {});
    EXPECT_EQ(std::move(bitmap).intoImage(1), nullptr) << "nothing left to give";
}

TEST(Bitmap, SizesThatCannotBeAreNotValid)
{
    for (auto [width, height] : { std::pair { 0, 4 }, std::pair { 4, -1 }, std::pair { 1 << 20, 1 << 20 } }) {
        ui::Bitmap bitmap(width, height);
        EXPECT_FALSE(bitmap.isValid()) << width << " x " << height;
        EXPECT_EQ(bitmap.pixelWidth(), 0);
        bool drew = false;
        bitmap.draw(1, [&](ui::GraphicsContext&) { drew = true; });
        EXPECT_FALSE(drew);
    }
}

TEST(Bitmap, ScaledPartStretchesThePartAndCarriesTheEdgesOn)
{
    // Six pixels wide: three red, three blue.
    ui::Bitmap source(6, 1);
    for (int x = 0; x < 6; ++x)
        source.row(0)[x] = x < 3 ? 0xFFFF0000u : 0xFF0000FFu;
    auto image = std::move(source).intoImage(1);
    // The blue half, stretched to 8 x 3 pixels: all blue, the image's edges included (no fade to
    // transparency past them).
    auto right = ui::Bitmap::scaledPart(*image, { 3.5, 0, 2.5, 1 }, 8, 3);
    ASSERT_TRUE(right.isValid());
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(testsupport::pixelAt(right, x, 0), blue) << x;
        EXPECT_EQ(testsupport::pixelAt(right, x, 2), blue) << x;
    }
    // A part reaching past the image's left edge: the edge pixel carries on.
    auto left = ui::Bitmap::scaledPart(*image, { -2, 0, 4, 1 }, 4, 1);
    EXPECT_EQ(testsupport::pixelAt(left, 0, 0), red);
    EXPECT_EQ(testsupport::pixelAt(left, 3, 0), red);
}

}
