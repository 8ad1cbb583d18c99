/*
 * Writes cairo surfaces with ui::PngFile and compares them with the files that cairo's own writer
 * makes from the same surface. Both files are read back by libpng's simplified API into one common
 * format, so the comparison is about pixels and not about file bytes or colour type. A second test
 * feeds the writer targets and a surface format that must be reported as errors.
 */
#include "platform/graphics/PngFile.h"
#include "platform/graphics/TextLayout.h"

#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>
#include <png.h>

#include <functional>
#include <optional>
#include <vector>

using namespace graphics_test;

namespace {

namespace fs = std::filesystem;

// A PNG file's pixels as 8-bit straight (not premultiplied) RGBA, whatever colour type it was written in.
std::optional<std::vector<uint8_t>> straightPixels(const fs::path& file, int width, int height)
{
    // libpng requires a zeroed struct with its version set before reading begins.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return std::nullopt;
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
        // Reading has begun but will not be finished, so libpng's state must be freed by hand;
        // png_image_finish_read frees it itself.
        png_image_free(&image);
        return std::nullopt;
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format: 200 x 120 RGBA
    // needs 96000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return std::nullopt;
    return pixels;
}

struct Picture {
    const char* name;
    cairo_format_t format;
    std::function<void(cairo_surface_t*)> draw;
};

// A user-interface-like picture: flat fills, a gradient, text in the system font.
void interface(cairo_surface_t* surface)
{
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 60);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.1, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.9, 0.3, 0.1);
    cairo_set_source(cairo, gradient);
    cairo_rectangle(cairo, 0, 0, 200, 60);
    cairo_fill(cairo);
    cairo_pattern_destroy(gradient);
    ui::TextLayout text;
    text.setText("Save Theme 0123 àéîõü");
    text.draw(cairo, { 10, 70 }, ui::Color(0.2, 0.2, 0.2, 1));
    cairo_destroy(cairo);
}

// Every alpha from clear to opaque, over colours that un-premultiply with rounding.
void translucent(cairo_surface_t* surface)
{
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Runs from 0 at the top left to 255 at (15, 15). No channel exceeds alpha, as
            // premultiplied pixels require. At (2, 6) alpha is 98 and red 73, which
            // un-premultiplies to 189.95, so the two writers must round alike.
            int alpha = y * 16 + x;
            setPixel(surface, x, y, { alpha * 3 / 4, alpha / 3, alpha, alpha });
        }
    }
}

TEST(PngFile, TheSamePixelsAsCairosOwnWriter)
{
    const Picture pictures[] = {
        { "opaque interface", CAIRO_FORMAT_ARGB32, interface },
        { "interface without alpha", CAIRO_FORMAT_RGB24, interface },
        { "every alpha", CAIRO_FORMAT_ARGB32, translucent },
        { "clear", CAIRO_FORMAT_ARGB32, [](cairo_surface_t*) {} },
    };
    TemporaryFolder folder;
    for (const Picture& picture : pictures) {
        const int width = 200, height = 120;
        cairo_surface_t* surface = cairo_image_surface_create(picture.format, width, height);
        picture.draw(surface);
        fs::path ours = folder.path() / "ours.png", cairos = folder.path() / "cairo.png";
        EXPECT_EQ(ui::PngFile::write(surface, ours), "") << picture.name;
        ASSERT_EQ(cairo_surface_write_to_png(surface, cairos.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(surface);

        auto expected = straightPixels(cairos, width, height);
        auto written = straightPixels(ours, width, height);
        // Both reads must have succeeded before the optionals are dereferenced below.
        ASSERT_TRUE(expected && written) << picture.name;
        EXPECT_TRUE(*written == *expected) << picture.name;
    }
}

TEST(PngFile, SaysWhyAFileCannotBeWritten)
{
    TemporaryFolder folder;
    cairo_surface_t* picture = createSurface(4, 4);
    EXPECT_NE(ui::PngFile::write(picture, folder.path() / "no-such-folder" / "shot.png"), "");
    EXPECT_NE(ui::PngFile::write(picture, folder.path()), "");
    // On Linux this device opens normally but fails each write as if the disk were full. So small
    // a PNG can sit in the stdio buffer, so the error may only surface when the stream is flushed.
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_TRUE(full);
    EXPECT_NE(ui::PngFile::write(picture, full), "");
    // The caller owns the stream passed to write and closes it here.
    std::fclose(full);
    cairo_surface_destroy(picture);

    cairo_surface_t* alphaOnly = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    EXPECT_NE(ui::PngFile::write(alphaOnly, folder.path() / "alpha.png"), "");
    // An unsupported surface format must not leave a file behind.
    EXPECT_FALSE(fs::exists(folder.path() / "alpha.png"));
    cairo_surface_destroy(alphaOnly);
}

}
