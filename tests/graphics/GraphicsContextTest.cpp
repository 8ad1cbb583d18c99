#include "platform/graphics/GraphicsContext.h"

#include "platform/graphics/Image.h"

#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace graphics_test;

namespace {

const Pixel red { 255, 0, 0, 255 };
const Pixel green { 0, 255, 0, 255 };
const Pixel blue { 0, 0, 255, 255 };

// A target surface of a size in points at a scale, with a context whose user space is points.
class Canvas {
public:
    Canvas(double width, double height, double scale)
        : m_scale(scale)
        , m_surface(createSurface(int(width * scale), int(height * scale)))
        , m_cairo(cairo_create(m_surface))
    {
        cairo_scale(m_cairo, scale, scale);
    }
    ~Canvas()
    {
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
    }
    ui::GraphicsContext context() const { return ui::GraphicsContext(m_cairo, m_scale); }
    cairo_t* cairo() const { return m_cairo; }
    Pixel at(double x, double y) const { return pixelAtPoint(m_surface, m_scale, x, y); }

private:
    double m_scale;
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
};

// An image whose every pixel is the colour that the function gives for the pixel's centre in points.
std::shared_ptr<ui::Image> paintedImage(ui::Size points, double scale, const std::function<Pixel(double, double)>& colourAt)
{
    int width = int(points.width * scale), height = int(points.height * scale);
    cairo_surface_t* surface = createSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixel(surface, x, y, colourAt((x + 0.5) / scale, (y + 0.5) / scale));
    return std::make_shared<ui::Image>(surface, scale);
}

TEST(GraphicsContext, SolidFillCoversTheRectangleOnly)
{
    Canvas canvas(20, 20, 2);
    canvas.context().fillRect({ 5, 5, 10, 10 }, ui::Color(0, 1, 0, 1));
    canvas.context().fillRect({ 5, 5, 10, 5 }, ui::Color(0, 0, 1, 0.5));
    EXPECT_EQ(canvas.at(10, 12), green);
    // Drawing blends over what is there.
    EXPECT_TRUE(near(canvas.at(10, 7), Pixel { 0, 128, 128, 255 }, 1)) << canvas.at(10, 7);
    EXPECT_EQ(canvas.at(4, 10), Pixel {});
    EXPECT_EQ(canvas.at(15.5, 10), Pixel {});
}

// A tile of 8 x 8 points: red in its top-left quarter, blue elsewhere.
Pixel quarterTile(double u, double v)
{
    return u < 4 && v < 4 ? red : blue;
}

TEST(GraphicsContext, PatternTilesFromTheUserSpaceOrigin)
{
    for (double imageScale : { 1.0, 2.0 }) {
        auto tile = paintedImage({ 8, 8 }, imageScale, quarterTile);
        Canvas canvas(60, 60, 2);
        // A view at (6, 6): its own origin, not the window's nor the rectangle's, starts the tiles.
        cairo_translate(canvas.cairo(), 6, 6);
        canvas.context().fillRect({ 3, 3, 40, 40 }, ui::Color::colorWithPatternImage(tile));
        for (double y = 4; y < 42; y += 1) {
            for (double x = 4; x < 42; x += 1) {
                double u = std::fmod(x + 0.25, 8), v = std::fmod(y + 0.25, 8);
                // Skip samples where the filter may blend two quarters.
                if (std::min({ std::fabs(u - 4), std::fabs(v - 4), u, v, 8 - u, 8 - v }) < 1)
                    continue;
                ASSERT_EQ(canvas.at(x + 6, y + 6), quarterTile(u, v)) << "scale " << imageScale << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(canvas.at(6 + 2, 6 + 2), Pixel {}) << "outside the rectangle";
    }
}

TEST(GraphicsContext, RoundedRectLeavesItsCornersOut)
{
    Canvas canvas(40, 40, 2);
    canvas.context().fillRoundedRect({ 0, 0, 40, 20 }, 8, ui::Color(1, 0, 0, 1));
    EXPECT_EQ(canvas.at(0.5, 0.5), Pixel {});
    EXPECT_EQ(canvas.at(39.5, 19.5), Pixel {});
    EXPECT_EQ(canvas.at(20, 0.5), red);
    EXPECT_EQ(canvas.at(0.5, 10), red);
    EXPECT_EQ(canvas.at(4, 4), red);
    EXPECT_EQ(canvas.at(20, 25), Pixel {});
    // A radius larger than half the height makes a capsule, not a broken path.
    Canvas capsule(40, 20, 2);
    capsule.context().fillRoundedRect({ 0, 0, 40, 20 }, 50, ui::Color(1, 0, 0, 1));
    EXPECT_EQ(capsule.at(20, 10), red);
    EXPECT_EQ(capsule.at(1, 1), Pixel {});
    EXPECT_EQ(capsule.at(1, 10), red);
}

// A 30 x 30 point button picture with 10-point caps: the caps are red with a green stripe 4 to 6 points
// in from the edge, the middle is blue. Drawn nine-slice, the same rule must hold for the target's edges.
Pixel buttonPicture(double u, double v, double width, double height)
{
    double edge = std::min({ u, v, width - u, height - v });
    if (edge >= 10)
        return blue;
    return edge >= 4 && edge < 6 ? green : red;
}

// Distance of a coordinate to the nearest colour boundary of the picture, along one axis.
double boundaryDistance(double t, double length)
{
    double d = 1e9;
    for (double b : { 4.0, 6.0, 10.0, length - 10, length - 6, length - 4 })
        d = std::min(d, std::fabs(t - b));
    return d;
}

TEST(GraphicsContext, NineSliceKeepsTheCapsUnscaledAtEverySize)
{
    const ui::EdgeInsets caps { 10, 10, 10, 10 };
    const ui::Size targets[] = { { 100, 40 }, { 45, 90 }, { 30, 30 } };
    for (double imageScale : { 2.0, 1.0 }) {
        auto picture = paintedImage({ 30, 30 }, imageScale, [](double u, double v) { return buttonPicture(u, v, 30, 30); });
        auto button = picture->resizableImageWithCapInsets(caps);
        for (ui::Size target : targets) {
            Canvas canvas(target.width + 20, target.height + 20, 2);
            canvas.context().drawImage(*button, { 10, 10, target.width, target.height });
            for (double y = 0.25; y < target.height; y += 0.5) {
                for (double x = 0.25; x < target.width; x += 0.5) {
                    // At scale 1 the caps are magnified, so the filter blurs the stripe edges a little.
                    double margin = imageScale == 2 ? 0.3 : 1;
                    if (boundaryDistance(x, target.width) < margin || boundaryDistance(y, target.height) < margin)
                        continue;
                    ASSERT_EQ(canvas.at(10 + x, 10 + y), buttonPicture(x, y, target.width, target.height))
                        << "scale " << imageScale << ", target " << target.width << "x" << target.height << " at " << x << "," << y;
                }
            }
            EXPECT_EQ(canvas.at(9.5, 10 + target.height / 2), Pixel {}) << "left of the target";
            EXPECT_EQ(canvas.at(10 + target.width + 0.5, 10 + target.height / 2), Pixel {}) << "right of the target";
            EXPECT_EQ(canvas.at(10 + target.width / 2, 9.5), Pixel {}) << "above the target";
            EXPECT_EQ(canvas.at(10 + target.width / 2, 10 + target.height + 0.5), Pixel {}) << "below the target";
        }
    }
}

TEST(GraphicsContext, CapsLargerThanTheTargetShrinkInsideIt)
{
    auto picture = paintedImage({ 30, 30 }, 2, [](double u, double v) { return buttonPicture(u, v, 30, 30); });
    auto button = picture->resizableImageWithCapInsets({ 10, 10, 10, 10 });
    Canvas canvas(30, 30, 2);
    canvas.context().drawImage(*button, { 10, 10, 10, 8 });
    EXPECT_EQ(canvas.at(10.25, 10.25), red);
    EXPECT_EQ(canvas.at(19.75, 17.75), red);
    EXPECT_EQ(canvas.at(9.75, 14), Pixel {});
    EXPECT_EQ(canvas.at(20.25, 14), Pixel {});
    EXPECT_EQ(canvas.at(14, 18.25), Pixel {});
}

TEST(GraphicsContext, PlainImageStretchesAsAWhole)
{
    auto picture = paintedImage({ 30, 30 }, 2, [](double u, double v) { return buttonPicture(u, v, 30, 30); });
    Canvas canvas(60, 60, 2);
    canvas.context().drawImage(*picture, { 0, 0, 60, 60 });
    // Twice the size: the stripe lies 8 to 12 points in and the middle starts at 20.
    EXPECT_EQ(canvas.at(10, 30), green);
    EXPECT_EQ(canvas.at(6, 30), red);
    EXPECT_EQ(canvas.at(15, 30), red);
    EXPECT_EQ(canvas.at(30, 30), blue);
    EXPECT_EQ(canvas.at(50, 30), green);
}

TEST(GraphicsContext, PathPiecesRunningTheSameWayJoinInOneFill)
{
    // A square and a triangle overlapping it, both clockwise: one shape, no hole where they overlap.
    ui::Path shape;
    shape.addRect({ 2, 2, 10, 10 });
    shape.moveTo({ 8, 4 }).lineTo({ 18, 8 }).lineTo({ 8, 12 }).close();
    Canvas canvas(20, 20, 2);
    canvas.context().fill(shape, ui::Color(1, 0, 0, 1));
    EXPECT_EQ(canvas.at(4, 4), red);
    EXPECT_EQ(canvas.at(10, 8), red) << "where the pieces overlap";
    EXPECT_EQ(canvas.at(15, 8), red) << "the triangle past the square";
    EXPECT_EQ(canvas.at(15, 3), Pixel {});
    EXPECT_EQ(canvas.at(1, 8), Pixel {});
}

TEST(GraphicsContext, ArcsJoinTheCurrentPointUnlessANewPieceStarts)
{
    // A line, then a small circle below its right end: joined, the fill takes in the triangle between the
    // line and the circle's start.
    for (bool newPiece : { false, true }) {
        ui::Path path;
        path.moveTo({ 2, 2 }).lineTo({ 2, 18 });
        if (newPiece)
            path.newPiece();
        path.arc({ 16, 16 }, 2, 0, 2 * std::numbers::pi);
        Canvas canvas(20, 20, 2);
        canvas.context().fill(path, ui::Color(0, 1, 0, 1));
        EXPECT_EQ(canvas.at(6, 14) == green, !newPiece) << "new piece " << newPiece;
        EXPECT_EQ(canvas.at(16, 16.5), green) << "new piece " << newPiece;
    }
}

TEST(GraphicsContext, StrokeFollowsItsStyle)
{
    // A 4-point-wide horizontal line from x = 5 to 15 at y = 10.
    ui::Path line;
    line.moveTo({ 5, 10 }).lineTo({ 15, 10 });
    struct Case {
        ui::LineCap cap;
        bool pastTheEnds;
    };
    for (Case c : { Case { ui::LineCap::Butt, false }, Case { ui::LineCap::Round, true } }) {
        Canvas canvas(20, 20, 2);
        canvas.context().stroke(line, ui::Color(0, 0, 1, 1), { 4, ui::LineJoin::Miter, c.cap });
        EXPECT_EQ(canvas.at(10, 8.5), blue);
        EXPECT_EQ(canvas.at(10, 11.5), blue);
        EXPECT_EQ(canvas.at(10, 12.5), Pixel {}) << "wider than its width";
        EXPECT_EQ(canvas.at(4, 10) == blue, c.pastTheEnds);
        EXPECT_EQ(canvas.at(16, 10) == blue, c.pastTheEnds);
    }
    // A sharp corner: a mitred join reaches past the round one.
    ui::Path corner;
    corner.moveTo({ 2, 14 }).lineTo({ 10, 4 }).lineTo({ 18, 14 });
    Canvas mitred(20, 20, 2), rounded(20, 20, 2);
    mitred.context().stroke(corner, ui::Color(0, 0, 1, 1), { 2, ui::LineJoin::Miter });
    rounded.context().stroke(corner, ui::Color(0, 0, 1, 1), { 2, ui::LineJoin::Round });
    // The mitre's tip reaches 1.6 points above the corner, the round join 1 point.
    EXPECT_GT(mitred.at(10, 2.5).alpha, 100);
    EXPECT_EQ(rounded.at(10, 2.5), Pixel {});
    EXPECT_EQ(mitred.at(10, 4), blue);
    EXPECT_EQ(rounded.at(10, 4), blue);
}

TEST(GraphicsContext, LinearGradientBlendsAlongItsLineAndHoldsItsEnds)
{
    ui::LinearGradient gradient { { 10, 0 }, { 30, 0 }, { { 0, ui::Color(1, 0, 0, 1) }, { 1, ui::Color(0, 0, 1, 1) } } };
    Canvas canvas(40, 10, 1);
    canvas.context().fill(ui::Path().addRect({ 0, 0, 40, 10 }), gradient);
    EXPECT_EQ(canvas.at(2, 5), red) << "before the start";
    EXPECT_EQ(canvas.at(35, 5), blue) << "after the end";
    EXPECT_TRUE(near(canvas.at(20, 5), Pixel { 121, 0, 134, 255 }, 4)) << canvas.at(20, 5);
    EXPECT_EQ(canvas.at(20, 1), canvas.at(20, 8)) << "constant across the line";
}

TEST(GraphicsContext, ClipScopeNarrowsDrawingUntilItEnds)
{
    Canvas canvas(20, 20, 2);
    auto context = canvas.context();
    {
        ui::GraphicsContext::ClipScope clip(context, ui::Rect(0, 0, 10, 20));
        {
            ui::GraphicsContext::ClipScope circle(context, ui::Path().addCircle({ 10, 10 }, 5));
            context.fillRect({ 0, 0, 20, 20 }, ui::Color(1, 0, 0, 1));
        }
        context.fillRect({ 0, 0, 20, 4 }, ui::Color(0, 1, 0, 1));
    }
    context.fillRect({ 0, 16, 20, 4 }, ui::Color(0, 0, 1, 1));
    EXPECT_EQ(canvas.at(8, 10), red) << "in both clips";
    EXPECT_EQ(canvas.at(12, 10), Pixel {}) << "in the circle, outside the outer clip";
    EXPECT_EQ(canvas.at(2, 10), Pixel {}) << "in the outer clip, outside the circle";
    EXPECT_EQ(canvas.at(2, 2), green) << "the inner clip ended";
    EXPECT_EQ(canvas.at(15, 2), Pixel {}) << "the outer clip still held";
    EXPECT_EQ(canvas.at(15, 18), blue) << "both clips ended";
}

TEST(GraphicsContext, TransformsHoldUntilTheirScopeEnds)
{
    Canvas canvas(40, 40, 1);
    auto context = canvas.context();
    {
        ui::GraphicsContext::StateScope state(context);
        context.translateBy(20, 10);
        context.scaleBy(2, 3);
        context.fillRect({ 0, 0, 5, 5 }, ui::Color(1, 0, 0, 1));
    }
    context.fillRect({ 0, 0, 5, 5 }, ui::Color(0, 1, 0, 1));
    EXPECT_EQ(canvas.at(29.5, 24.5), red);
    EXPECT_EQ(canvas.at(30.5, 20), Pixel {});
    EXPECT_EQ(canvas.at(25, 25.5), Pixel {});
    EXPECT_EQ(canvas.at(4.5, 4.5), green);
}

TEST(GraphicsContext, ClearInsideALayerCutsOnlyTheLayer)
{
    // A ring: a stroke with its inside cleared, drawn over a red background that must survive the cut.
    Canvas canvas(20, 20, 2);
    auto context = canvas.context();
    context.fillRect({ 0, 0, 20, 20 }, ui::Color(1, 0, 0, 1));
    auto disc = ui::Path().addCircle({ 10, 10 }, 6);
    {
        ui::GraphicsContext::Layer layer(context);
        context.stroke(disc, ui::Color(0, 0, 1, 1), { 4 });
        context.clear(disc);
    }
    EXPECT_EQ(canvas.at(10, 10), red) << "cut out of the layer, background kept";
    EXPECT_EQ(canvas.at(10, 10 - 7.2), blue) << "the stroke's outer half";
    EXPECT_EQ(canvas.at(10, 10 - 5), red) << "the stroke's inner half cleared";
    EXPECT_EQ(canvas.at(1, 1), red);
    // Without a layer, clear cuts through to transparency.
    context.clear(disc);
    EXPECT_EQ(canvas.at(10, 10), Pixel {});
}

TEST(GraphicsContext, PaintImageScalesTheWholeImageIntoTheRectangleOnly)
{
    auto picture = paintedImage({ 10, 10 }, 1, [](double u, double) { return u < 5 ? red : blue; });
    Canvas canvas(40, 40, 1);
    canvas.context().paintImage(*picture, { 10, 10, 20, 20 });
    EXPECT_EQ(canvas.at(14, 20), red);
    EXPECT_EQ(canvas.at(26, 20), blue);
    EXPECT_EQ(canvas.at(5, 20), Pixel {}) << "nothing past the rectangle";
    EXPECT_EQ(canvas.at(35, 20), Pixel {});
    EXPECT_EQ(canvas.at(20, 35), Pixel {});
}

}

namespace {

TEST(GraphicsContext, GradientsPaintTheClipAndStrokeOutlines)
{
    ui::LinearGradient redToBlue { { 0, 0 }, { 0, 20 }, { { 0, ui::Color(1, 0, 0, 1) }, { 1, ui::Color(0, 0, 1, 1) } } };
    Canvas canvas(20, 20, 1);
    auto context = canvas.context();
    {
        ui::GraphicsContext::ClipScope clip(context, ui::Rect(0, 0, 10, 20));
        context.paint(redToBlue);
    }
    EXPECT_TRUE(near(canvas.at(5, 0.5), Pixel { 249, 0, 6, 255 }, 4)) << canvas.at(5, 0.5);
    EXPECT_TRUE(near(canvas.at(5, 19.5), Pixel { 6, 0, 249, 255 }, 4)) << canvas.at(5, 19.5);
    EXPECT_EQ(canvas.at(15, 10), Pixel {}) << "outside the clip";
    // A vertical line stroked with the gradient: its colour follows the gradient down its length.
    context.stroke(ui::Path().moveTo({ 15, 0 }).lineTo({ 15, 20 }), redToBlue, { 2 });
    EXPECT_GT(canvas.at(15, 1).red, 200);
    EXPECT_GT(canvas.at(15, 19).blue, 200);
    EXPECT_EQ(canvas.at(17.5, 10), Pixel {}) << "wider than the stroke";
}

}
