/*
 * Runs ui::blurSurfaceRegion over small cairo surfaces and reads the pixels back. The first tests
 * paint simple pictures whose blurred result can be reasoned out: flat colours, a black and white
 * edge, a single bright line. They check exactness, reach, clipping and symmetry. The last test
 * compares whole pictures with the column-walking blur, which serves as the reference. Surface
 * holds the picture in each of them, and its pixel lists make two pictures comparable in one step.
 */
#include "platform/graphics/Blur.h"

#include "tests/graphics/ColumnWalkBlur.h"
#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace graphics_test;

namespace {

// Opaque, so it differs from the default Pixel {}, which is fully transparent.
const Pixel black { 0, 0, 0, 255 };
const Pixel white { 255, 255, 255, 255 };

// Owns one cairo surface and destroys it at the end of its scope. Copying is ruled out because two
// owners would destroy the same surface twice.
class Surface {
public:
    Surface(int width, int height) : m_surface(createSurface(width, height)) { }
    ~Surface() { cairo_surface_destroy(m_surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Lends the pointer; the surface stays owned by this object, so callers must not destroy it.
    cairo_surface_t* get() const { return m_surface; }
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }
    Pixel at(int x, int y) const { return pixelAt(m_surface, x, y); }
    // Does not clip: the rectangle has to lie within the surface. The right and bottom ends are
    // exclusive.
    void fill(int x, int y, int width, int height, Pixel p)
    {
        for (int py = y; py < y + height; ++py)
            for (int px = x; px < x + width; ++px)
                setPixel(m_surface, px, py, p);
    }
    // Row by row from the top left. Only real pixels are listed, so padding at the end of a row
    // never enters a comparison.
    std::vector<Pixel> pixels() const
    {
        std::vector<Pixel> all;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                all.push_back(at(x, y));
        return all;
    }

private:
    cairo_surface_t* m_surface;
};

TEST(Blur, UniformRegionsStayExactlyTheSame)
{
    // Opaque, translucent and fully transparent. The average of equal values is that value, so
    // rounding in the passes may not shift it, and pixels at the border may not fade towards
    // something outside.
    for (Pixel colour : { white, Pixel { 40, 80, 120, 160 }, Pixel {} }) {
        Surface surface(37, 23);
        surface.fill(0, 0, 37, 23, colour);
        ui::blurSurfaceRegion(surface.get(), 0, 0, 37, 23, 5);
        for (const Pixel& p : surface.pixels())
            ASSERT_EQ(p, colour);
    }
}

TEST(Blur, TheLargestRadiusKeepsWhiteExactAndLargerOnesBlurAsIt)
{
    // At the largest radius every running sum is at its peak over white: nothing may overflow into the
    // next channel.
    Surface white300(300, 4);
    white300.fill(0, 0, 300, 4, white);
    ui::blurSurfaceRegion(white300.get(), 0, 0, 300, 4, ui::maximumRadius);
    for (const Pixel& p : white300.pixels())
        ASSERT_EQ(p, white);

    Surface atMaximum(300, 4), beyond(300, 4);
    // An edge is needed here: a flat colour would look the same after a blur of any radius.
    for (Surface* surface : { &atMaximum, &beyond }) {
        surface->fill(0, 0, 150, 4, black);
        surface->fill(150, 0, 150, 4, white);
    }
    ui::blurSurfaceRegion(atMaximum.get(), 0, 0, 300, 4, ui::maximumRadius);
    ui::blurSurfaceRegion(beyond.get(), 0, 0, 300, 4, ui::maximumRadius * 4);
    EXPECT_EQ(atMaximum.pixels(), beyond.pixels());
    // Guards against both calls having done nothing, which would also make the two pictures equal.
    EXPECT_NE(atMaximum.at(149, 0), black);
}

TEST(Blur, SmoothsAnEdgeInsideTheRegionOnly)
{
    // Black left half, white right half; blur a band across the middle rows.
    Surface surface(60, 30);
    surface.fill(0, 0, 30, 30, black);
    surface.fill(30, 0, 30, 30, white);
    const int radius = 3;
    ui::blurSurfaceRegion(surface.get(), 0, 10, 60, 10, radius);
    for (int y = 10; y < 20; ++y) {
        // Below any channel value, so the first pixel, black at 0, passes the comparison.
        int previous = -1;
        for (int x = 0; x < 60; ++x) {
            int value = surface.at(x, y).red;
            EXPECT_GE(value, previous) << "the edge stays monotonic at " << x << "," << y;
            previous = value;
            EXPECT_EQ(surface.at(x, y).alpha, 255);
        }
        // Three passes of radius 3 reach 9 pixels. Pixel 21 can just see the first white one at
        // 30, so pixel 20 is the nearest that must stay black. On the other side pixel 38 still
        // sees the black at 29, and 39 must stay white.
        EXPECT_EQ(surface.at(30 - 3 * radius - 1, y), black) << "beyond the blur's reach";
        EXPECT_EQ(surface.at(30 + 3 * radius, y), white) << "beyond the blur's reach";
        // The two limits mirror each other, 60 up from black and 60 down from white.
        EXPECT_GT(surface.at(29, y).red, 60) << "softened next to the edge";
        EXPECT_LT(surface.at(30, y).red, 195) << "softened next to the edge";
    }
    // Rows 9 and 20 lie directly against the blurred band of rows 10 to 19, where a region one row
    // too tall would show first.
    for (int y : { 0, 9, 20, 29 }) {
        EXPECT_EQ(surface.at(29, y), black) << "row " << y << " is outside the region";
        EXPECT_EQ(surface.at(30, y), white) << "row " << y << " is outside the region";
    }
}

TEST(Blur, ARegionBeyondTheSurfaceIsClipped)
{
    Surface surface(20, 20);
    surface.fill(0, 0, 10, 20, black);
    surface.fill(10, 0, 10, 20, white);
    // Covers -50 to 150 both ways, so the whole 20 by 20 surface is inside and the edge at 10 must
    // still be softened.
    ui::blurSurfaceRegion(surface.get(), -50, -50, 200, 200, 4);
    EXPECT_GT(surface.at(9, 10).red, 0);
    EXPECT_LT(surface.at(10, 10).red, 255);
    // A region wholly outside, or a radius of zero, changes nothing.
    std::vector<Pixel> before = surface.pixels();
    ui::blurSurfaceRegion(surface.get(), 30, 30, 10, 10, 4);
    ui::blurSurfaceRegion(surface.get(), 0, 0, 20, 20, 0);
    EXPECT_EQ(surface.pixels(), before);
}

// A one-pixel bright line: three box passes spread it exactly three radii each way, symmetric, falling
// off from the middle, with its total kept (up to rounding).
TEST(Blur, ALineSpreadsThreeRadiiLikeAGaussian)
{
    for (bool vertical : { true, false }) {
        for (int radius : { 1, 3 }) {
            // The widest spread tested is 9 pixels from the middle, well short of the 20 on either
            // side, so the surface's borders play no part in the result.
            const int size = 41, middle = 20;
            Surface surface(size, size);
            if (vertical)
                surface.fill(middle, 0, 1, size, white);
            else
                surface.fill(0, middle, size, 1, white);
            ui::blurSurfaceRegion(surface.get(), 0, 0, size, size, radius);
            // Reads across the line, halfway along it. Alpha is enough, as the line is white on a
            // transparent ground.
            auto profile = [&](int offset) {
                return vertical ? surface.at(middle + offset, size / 2).alpha : surface.at(size / 2, middle + offset).alpha;
            };
            int total = 0;
            for (int offset = -middle; offset <= middle; ++offset)
                total += profile(offset);
            SCOPED_TRACE(testing::Message() << (vertical ? "vertical" : "horizontal") << " line, radius " << radius);
            // Each pixel is rounded by itself, so the allowance grows with the reach: 5 for radius
            // 1, 11 for radius 3.
            EXPECT_NEAR(total, 255, 3 * radius + 2);
            // The outermost share is small: at radius 3 it is 255 / 343, about 0.74, which cutting
            // off the fraction would turn into 0.
            EXPECT_GT(profile(3 * radius), 0);
            EXPECT_EQ(profile(3 * radius + 1), 0);
            EXPECT_EQ(profile(-3 * radius - 1), 0);
            for (int offset = 1; offset <= 3 * radius; ++offset) {
                EXPECT_EQ(profile(offset), profile(-offset));
                EXPECT_LE(profile(offset), profile(offset - 1));
            }
            // A single box pass would leave the middle at this height, 85 for radius 1 and 36 for
            // radius 3. Further passes must bring it lower.
            EXPECT_LT(profile(0), 255 / (2 * radius + 1));
        }
    }
}


// The blur that walks rows over a transposed copy must give every byte the column-walking blur gave, over
// pictures with detail in both directions, noise, translucency and sizes that do not fill the copy's
// tiles, for regions inside, at the edge of and beyond the surface.
TEST(Blur, MatchesTheColumnWalkingBlurByteForByte)
{
    struct Region {
        int x, y, width, height;
    };
    struct Case {
        int width, height, radius;
        Region region;
    };
    // Beyond the two bars, the cases take in a region clipped on several sides, a radius far
    // larger than the surface, and regions one pixel wide or one pixel tall.
    const Case cases[] = {
        { 640, 88, 12, { 0, 0, 640, 88 } },     // a bar at scale 2
        { 640, 1136, 12, { 0, 1048, 640, 88 } }, // the bottom bar of a whole window
        { 97, 61, 1, { 5, 7, 80, 40 } },
        { 97, 61, 6, { -20, 30, 300, 300 } },
        { 33, 17, 127, { 0, 0, 33, 17 } },
        { 50, 50, 3, { 10, 10, 1, 30 } },
        { 50, 50, 3, { 10, 10, 30, 1 } },
    };
    // A fixed seed, so the same noise comes back in each run and a failure can be repeated.
    std::mt19937 random(17);
    for (const Case& c : cases) {
        for (int picture = 0; picture < 2; ++picture) {
            Surface reference(c.width, c.height), subject(c.width, c.height);
            if (picture == 0) {
                // Noise of premultiplied pixels, some translucent.
                for (int y = 0; y < c.height; ++y) {
                    for (int x = 0; x < c.width; ++x) {
                        int alpha = std::uniform_int_distribution<int>(0, 255)(random);
                        // No channel may exceed alpha in a premultiplied pixel, so alpha is drawn
                        // first and sets the upper limit for the other three.
                        std::uniform_int_distribution<int> channel(0, alpha);
                        setPixel(reference.get(), x, y, Pixel { channel(random), channel(random), channel(random), alpha });
                    }
                }
            } else {
                // Stripes both ways and a translucent disc: edges in both directions.
                cairo_t* cairo = cairo_create(reference.get());
                for (int x = 0; x < c.width; x += 7) {
                    // The remainders are divided by floating-point numbers, so the colours take
                    // steps between 0 and 1. At x = 7, red is 1 / 2.0 = 0.5 and blue is 1 - 2 /
                    // 4.0 = 0.5.
                    cairo_set_source_rgba(cairo, x % 3 / 2.0, 0.4, 1 - x % 5 / 4.0, 1);
                    cairo_rectangle(cairo, x, 0, 3, c.height);
                    cairo_fill(cairo);
                }
                for (int y = 0; y < c.height; y += 9) {
                    cairo_set_source_rgba(cairo, 0.1, y % 4 / 3.0, 0.8, 0.7);
                    cairo_rectangle(cairo, 0, y, c.width, 4);
                    cairo_fill(cairo);
                }
                cairo_set_source_rgba(cairo, 1, 0.5, 0, 0.5);
                // Slightly more than a full turn of about 6.283, so the disc closes.
                cairo_arc(cairo, c.width / 2.0, c.height / 2.0, std::min(c.width, c.height) / 3.0, 0, 6.3);
                cairo_fill(cairo);
                cairo_destroy(cairo);
            }
            // Cairo must finish any pending drawing before the pixel memory is read directly.
            cairo_surface_flush(reference.get());
            // Copies whole rows, padding included. That works because both surfaces have the same
            // width and so the same stride.
            std::memcpy(cairo_image_surface_get_data(subject.get()), cairo_image_surface_get_data(reference.get()),
                static_cast<size_t>(cairo_image_surface_get_stride(reference.get())) * c.height);
            // Tells cairo that the memory was changed behind its back.
            cairo_surface_mark_dirty(subject.get());

            // Each blur works in place on its own copy of the same picture. Pixels outside the
            // region are compared too, so a blur that strays beyond it fails as well.
            column_walk::blurSurfaceRegion(reference.get(), c.region.x, c.region.y, c.region.width, c.region.height, c.radius);
            ui::blurSurfaceRegion(subject.get(), c.region.x, c.region.y, c.region.width, c.region.height, c.radius);
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", radius " << c.radius << ", picture " << picture);
            ASSERT_EQ(subject.pixels(), reference.pixels());
        }
    }
}

}
