// A balloon is one shape: body and tail filled and outlined together.

#include "preview/BalloonShape.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "tests/support/PixelSampling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tintwright::BalloonShape;
using tintwright::BalloonStyle;

// Every style, both sides, with a tail: inside the balloon (away from its outer edge, where the outline
// and the edge's smoothing lie) every pixel is the balloon's one colour. An edge of the body drawn across
// the tail, or of the tail across the body, would show there as a darker line.
TEST(BalloonShapeTest, InsideTheBalloonNoEdgeOfBodyOrTailShows)
{
    constexpr double scale = 2;
    constexpr int width = 200, height = 80;
    // Pixels this close to one outside the balloon are its edge.
    constexpr int edge = 4;
    const ui::Color fill(0.2, 0.5, 0.9, 1);
    for (auto style : { BalloonStyle::Rounded, BalloonStyle::Square, BalloonStyle::Classic }) {
        for (auto side : { BalloonShape::Side::Left, BalloonShape::Side::Right }) {
            SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(style) << ", side " << static_cast<int>(side));
            ui::Bitmap bitmap(width * scale, height * scale);
            bitmap.draw(scale, [&](ui::GraphicsContext& context) {
                BalloonShape(ui::Rect(20, 20, 160, 36), side, style, true).draw(context, { fill, fill, fill }, 0);
            });

            const int columns = width * scale, rows = height * scale;
            std::vector<bool> outside(static_cast<size_t>(columns * rows));
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < columns; ++x)
                    outside[static_cast<size_t>(y * columns + x)] = testsupport::pixelAt(bitmap, x, y).alpha == 0;
            }
            int inside = 0;
            for (int y = edge; y < rows - edge; ++y) {
                for (int x = edge; x < columns - edge; ++x) {
                    bool nearOutside = false;
                    for (int dy = -edge; dy <= edge && !nearOutside; ++dy) {
                        for (int dx = -edge; dx <= edge && !nearOutside; ++dx)
                            nearOutside = outside[static_cast<size_t>((y + dy) * columns + x + dx)];
                    }
                    if (nearOutside)
                        continue;
                    ++inside;
                    auto pixel = testsupport::pixelAt(bitmap, x, y);
                    ASSERT_TRUE(testsupport::near(pixel, 0x33, 0x7F, 0xE5, 1)) << "at " << x << ", " << y << ": " << pixel;
                }
            }
            EXPECT_GT(inside, 5000);
        }
    }
}

}
