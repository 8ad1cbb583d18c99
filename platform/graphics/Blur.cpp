#include "platform/graphics/Blur.h"

#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <array>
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

// The pixel whose channels are in the four lanes.
uint32_t gather(uint64_t lanes)
{
    return static_cast<uint32_t>(
        (lanes & 0xff) | ((lanes >> 8) & 0xff00) | ((lanes >> 16) & 0xff0000) | ((lanes >> 24) & 0xff000000));
}

// A box of 2 x radius + 1 pixels: the rounded average of each lane of a running sum over it, looked up in
// a table of every sum a lane can hold (a few kilobytes for the radii a blur uses), which costs less than
// working out four divisions a pixel.
class Box {
public:
    explicit Box(int pixels)
        : radius(pixels)
        , window(2 * pixels + 1)
        , m_averages(static_cast<size_t>(window) * 255 + 1)
    {
        // Dividing by the window is a multiply by its fixed-point reciprocal, exact while sum x window
        // stays below 2^32, which every sum of bytes does for these windows.
        const uint64_t half = window / 2;
        const uint64_t reciprocal = ((uint64_t(1) << 32) + window - 1) / window;
        for (size_t sum = 0; sum < m_averages.size(); ++sum)
            m_averages[sum] = static_cast<uint8_t>(((sum + half) * reciprocal) >> 32);
    }

    uint64_t average(uint64_t sums) const
    {
        const uint8_t* averages = m_averages.data();
        return uint64_t(averages[sums & 0xffff]) | uint64_t(averages[(sums >> 16) & 0xffff]) << 16
            | uint64_t(averages[(sums >> 32) & 0xffff]) << 32 | uint64_t(averages[sums >> 48]) << 48;
    }

    const int radius;
    const uint32_t window;

private:
    std::vector<uint8_t> m_averages;
};

// Three box passes over each of `Lines` lines of `count` pixels in place, with running sums, so that the
// cost does not grow with the radius; three boxes come close to a Gaussian. The lines go side by side:
// their sums are independent, so the processor overlaps their multiplies. Between passes the pixels stay
// spread into lanes; pixels beyond the ends repeat the end pixels (the padded buffers hold them, so the
// loops need no bounds checks). Each of the four premultiplied channels is averaged on its own, which
// keeps colour within alpha.
template<int Lines>
void blurSideBySide(const std::array<uint32_t*, Lines>& lines, int count, const Box& box,
    std::vector<uint64_t>& buffers)
{
    const int radius = box.radius;
    const size_t padded = static_cast<size_t>(count) + 2 * radius + 1;
    buffers.resize(2 * Lines * padded);
    std::array<uint64_t*, Lines> in, out;
    for (int k = 0; k < Lines; ++k) {
        in[k] = buffers.data() + 2 * k * padded;
        out[k] = in[k] + padded;
        std::transform(lines[k], lines[k] + count, in[k] + radius, spread);
    }
    for (int pass = 0; pass < 3; ++pass) {
        std::array<uint64_t, Lines> sums {};
        for (int k = 0; k < Lines; ++k) {
            std::fill_n(in[k], radius, in[k][radius]);
            std::fill(in[k] + radius + count, in[k] + padded, in[k][radius + count - 1]);
            for (uint32_t i = 0; i < box.window; ++i)
                sums[k] += in[k][i];
        }
        // Adding before subtracting keeps every lane from going below zero; it peaks at 256 bytes. The
        // loops over the lines are unrolled so that their sums stay in registers at every optimisation level.
        if (pass < 2) {
            for (int i = 0; i < count; ++i) {
                #pragma GCC unroll 2
                for (int k = 0; k < Lines; ++k) {
                    out[k][radius + i] = box.average(sums[k]);
                    sums[k] += in[k][i + box.window];
                    sums[k] -= in[k][i];
                }
            }
            std::swap(in, out);
        } else {
            for (int i = 0; i < count; ++i) {
                #pragma GCC unroll 2
                for (int k = 0; k < Lines; ++k) {
                    lines[k][i] = gather(box.average(sums[k]));
                    sums[k] += in[k][i + box.window];
                    sums[k] -= in[k][i];
                }
            }
        }
    }
}

// Blurs `lines` lines of `count` pixels, `stride` pixels apart, two at a time.
void blurLines(uint32_t* first, int lines, int count, size_t stride, const Box& box, std::vector<uint64_t>& buffers)
{
    int l = 0;
    for (; l + 1 < lines; l += 2)
        blurSideBySide<2>({ first + l * stride, first + (l + 1) * stride }, count, box, buffers);
    if (l < lines)
        blurSideBySide<1>({ first + l * stride }, count, box, buffers);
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
    const Box box(radius);
    std::vector<uint64_t> buffers;
    blurLines(origin, rows, columns, stride, box, buffers);
    std::vector<uint32_t> transposed(static_cast<size_t>(columns) * rows);
    transpose(origin, stride, transposed.data(), rows, rows, columns);
    blurLines(transposed.data(), columns, rows, rows, box, buffers);
    transpose(transposed.data(), rows, origin, stride, columns, rows);
    cairo_surface_mark_dirty_rectangle(surface, x0, y0, columns, rows);
}

void blur(Bitmap& bitmap, int radius)
{
    blurSurfaceRegion(bitmap.surface(), 0, 0, bitmap.pixelWidth(), bitmap.pixelHeight(), radius);
}

}
