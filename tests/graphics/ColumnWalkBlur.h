/*
 * Blurs a rectangle of a 32-bit cairo image surface in place, averaging each line three times with
 * a box window. blurSurfaceRegion does the rows first, then the columns of the already blurred
 * rows, copying each into a line buffer that blurLine works on. The same buffers serve all lines
 * and are resized between the two directions.
 */
#pragma once

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <vector>

// The blur as it was before it went over a transposed copy: each column gathered pixel by pixel from the
// surface. Kept only as the reference that the faster blur must match byte for byte.
namespace graphics_test::column_walk {

// Gives each 8-bit channel its own 16-bit lane, so one 64-bit addition sums all four: 0x80FF0010
// becomes 0x008000FF00000010.
inline uint64_t spread(uint32_t pixel)
{
    uint64_t p = pixel;
    return (p & 0xff) | ((p & 0xff00) << 8) | ((p & 0xff0000) << 16) | ((p & 0xff000000) << 24);
}

inline void boxBlurLine(const uint32_t* source, uint32_t* target, int count, int radius, std::vector<uint64_t>& padded)
{
    const uint32_t window = 2 * radius + 1;
    const uint32_t half = window / 2;
    // 2^32 / window rounded up, so a multiply and shift replace the division. Window 3 gives
    // 1431655766, and a sum of 5 plus half 1 averages to 2.
    const uint64_t reciprocal = ((uint64_t(1) << 32) + window - 1) / window;
    auto average = [&](uint64_t sums, int lane) {
        uint64_t sum = (sums >> (16 * lane)) & 0xffff;
        return static_cast<uint32_t>(((sum + half) * reciprocal) >> 32);
    };
    // The last step's add reads index count - 1 + window, hence the one extra element.
    padded.resize(static_cast<size_t>(count) + 2 * radius + 1);
    std::fill_n(padded.begin(), radius, spread(source[0]));
    std::transform(source, source + count, padded.begin() + radius, spread);
    std::fill(padded.begin() + radius + count, padded.end(), spread(source[count - 1]));
    uint64_t sums = 0;
    for (uint32_t i = 0; i < window; ++i)
        sums += padded[i];
    for (int i = 0; i < count; ++i) {
        target[i] = average(sums, 0) | average(sums, 1) << 8 | average(sums, 2) << 16 | average(sums, 3) << 24;
        sums += padded[i + window];
        sums -= padded[i];
    }
}

inline void blurLine(std::vector<uint32_t>& line, std::vector<uint32_t>& scratch, std::vector<uint64_t>& padded, int radius)
{
    int count = static_cast<int>(line.size());
    boxBlurLine(line.data(), scratch.data(), count, radius, padded);
    boxBlurLine(scratch.data(), line.data(), count, radius, padded);
    boxBlurLine(line.data(), scratch.data(), count, radius, padded);
    // The third pass ends in scratch, which must be as long as line.
    line.swap(scratch);
}

inline void blurSurfaceRegion(cairo_surface_t* surface, int x, int y, int width, int height, int radius)
{
    if (radius < 1)
        return;
    // Keeps lanes from carrying into each other: at 127 the window is 255 pixels, and the 256 held
    // between add and subtract reach at most 65280.
    radius = std::min(radius, 127);
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, cairo_image_surface_get_width(surface));
    int y1 = std::min(y + height, cairo_image_surface_get_height(surface));
    if (x1 <= x0 || y1 <= y0)
        return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto row = [&](int py) { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride); };
    int columns = x1 - x0, rows = y1 - y0;
    std::vector<uint32_t> line(columns), scratch(columns);
    std::vector<uint64_t> padded;
    for (int py = y0; py < y1; ++py) {
        uint32_t* pixels = row(py) + x0;
        std::copy(pixels, pixels + columns, line.begin());
        blurLine(line, scratch, padded, radius);
        std::copy(line.begin(), line.end(), pixels);
    }
    line.resize(rows);
    scratch.resize(rows);
    for (int px = x0; px < x1; ++px) {
        for (int py = y0; py < y1; ++py)
            line[py - y0] = row(py)[px];
        blurLine(line, scratch, padded, radius);
        for (int py = y0; py < y1; ++py)
            row(py)[px] = line[py - y0];
    }
    cairo_surface_mark_dirty_rectangle(surface, x0, y0, columns, rows);
}

}
