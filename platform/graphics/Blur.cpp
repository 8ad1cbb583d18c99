#include "platform/graphics/Blur.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <vector>

namespace ui {

namespace {

// The four 8-bit channels of a pixel in four 16-bit lanes, so that one 64-bit addition moves all four
// running sums at once. A lane holds the sum of up to 257 bytes.
uint64_t spread(uint32_t pixel)
{
    uint64_t p = pixel;
    return (p & 0xff) | ((p & 0xff00) << 8) | ((p & 0xff0000) << 16) | ((p & 0xff000000) << 24);
}

// One box pass over a line of pixels in place, with running sums, so its cost does not grow with the
// radius. Pixels beyond the ends repeat the end pixels (the padded copy holds them, so the loop needs no
// bounds checks). Each of the four premultiplied channels is averaged on its own, which keeps colour
// within alpha.
void boxBlurLine(uint32_t* line, int count, int radius, std::vector<uint64_t>& padded)
{
    const uint32_t window = 2 * radius + 1;
    const uint32_t half = window / 2;
    // Dividing by the window is a multiply by its fixed-point reciprocal, far cheaper than a division and
    // exact while sum x window stays below 2^32, which every sum of bytes does for these windows.
    const uint64_t reciprocal = ((uint64_t(1) << 32) + window - 1) / window;
    auto average = [&](uint64_t sums, int lane) {
        uint64_t sum = (sums >> (16 * lane)) & 0xffff;
        return static_cast<uint32_t>(((sum + half) * reciprocal) >> 32);
    };

    padded.resize(static_cast<size_t>(count) + 2 * radius + 1);
    std::fill_n(padded.begin(), radius, spread(line[0]));
    std::transform(line, line + count, padded.begin() + radius, spread);
    std::fill(padded.begin() + radius + count, padded.end(), spread(line[count - 1]));

    uint64_t sums = 0;
    for (uint32_t i = 0; i < window; ++i)
        sums += padded[i];
    for (int i = 0; i < count; ++i) {
        line[i] = average(sums, 0) | average(sums, 1) << 8 | average(sums, 2) << 16 | average(sums, 3) << 24;
        // Adding before subtracting keeps every lane from going below zero; it peaks at 256 bytes.
        sums += padded[i + window];
        sums -= padded[i];
    }
}

// Three box passes over each of `lines` lines of `count` pixels, `stride` pixels apart; three boxes come
// close to a Gaussian.
void blurLines(uint32_t* first, int lines, int count, size_t stride, int radius, std::vector<uint64_t>& padded)
{
    for (int l = 0; l < lines; ++l) {
        uint32_t* line = first + l * stride;
        for (int pass = 0; pass < 3; ++pass)
            boxBlurLine(line, count, radius, padded);
    }
}

// Copies a rows x columns block of pixels (source rows `sourceStride` pixels apart) into a columns x rows
// block, in tiles so that both sides stay in the cache.
void transpose(const uint32_t* source, size_t sourceStride, uint32_t* target, size_t targetStride, int rows, int columns)
{
    constexpr int tile = 16;
    for (int r0 = 0; r0 < rows; r0 += tile) {
        for (int c0 = 0; c0 < columns; c0 += tile) {
            int r1 = std::min(rows, r0 + tile), c1 = std::min(columns, c0 + tile);
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c)
                    target[c * targetStride + r] = source[r * sourceStride + c];
        }
    }
}

}

void blurSurfaceRegion(cairo_surface_t* surface, int x, int y, int width, int height, int radius)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE || radius < 1)
        return;
    // A 16-bit lane of the running sums holds a window of at most 257 pixels.
    radius = std::min(radius, maximumRadius);
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, cairo_image_surface_get_width(surface));
    int y1 = std::min(y + height, cairo_image_surface_get_height(surface));
    if (x1 <= x0 || y1 <= y0)
        return;

    cairo_surface_flush(surface);
    // Cairo's strides are whole 32-bit pixels for these formats.
    size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface)) / sizeof(uint32_t);
    uint32_t* origin = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)) + y0 * stride + x0;
    int columns = x1 - x0, rows = y1 - y0;

    // Horizontal passes along the rows, then the vertical ones also along rows, of a transposed copy:
    // walking down a column of the surface would touch a new cache line for every pixel.
    std::vector<uint64_t> padded;
    blurLines(origin, rows, columns, stride, radius, padded);
    std::vector<uint32_t> transposed(static_cast<size_t>(columns) * rows);
    transpose(origin, stride, transposed.data(), rows, rows, columns);
    blurLines(transposed.data(), columns, rows, rows, radius, padded);
    transpose(transposed.data(), rows, origin, stride, columns, rows);
    cairo_surface_mark_dirty_rectangle(surface, x0, y0, columns, rows);
}

}
