#include "platform/graphics/Blur.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <vector>

namespace ui {

namespace {

// One box pass over a line of pixels with running sums, so its cost does not grow with the radius.
// Pixels beyond the ends repeat the end pixels. Each of the four premultiplied channels is averaged on
// its own, which keeps colour within alpha.
void boxBlurLine(const uint32_t* source, uint32_t* target, int count, int radius)
{
    const uint32_t window = 2 * radius + 1;
    const uint32_t half = window / 2;
    // Dividing by the window is a multiply by its fixed-point reciprocal, far cheaper than a division and
    // exact while sum x window stays below 2^32, which every sum of bytes does for windows under 4,000.
    const uint64_t reciprocal = ((uint64_t(1) << 32) + window - 1) / window;
    auto average = [&](uint32_t sum) { return static_cast<uint32_t>(((sum + half) * reciprocal) >> 32); };
    auto at = [&](int i) { return source[std::clamp(i, 0, count - 1)]; };
    uint32_t sums[4] = { 0, 0, 0, 0 };
    for (int i = -radius; i <= radius; ++i) {
        uint32_t pixel = at(i);
        for (int c = 0; c < 4; ++c)
            sums[c] += (pixel >> (8 * c)) & 0xff;
    }
    for (int i = 0; i < count; ++i) {
        uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c)
            pixel |= average(sums[c]) << (8 * c);
        target[i] = pixel;
        uint32_t entering = at(i + radius + 1);
        uint32_t leaving = at(i - radius);
        for (int c = 0; c < 4; ++c)
            sums[c] += ((entering >> (8 * c)) & 0xff) - ((leaving >> (8 * c)) & 0xff);
    }
}

// Three box passes over a line in place; three boxes come close to a Gaussian.
void blurLine(std::vector<uint32_t>& line, std::vector<uint32_t>& scratch, int radius)
{
    int count = static_cast<int>(line.size());
    boxBlurLine(line.data(), scratch.data(), count, radius);
    boxBlurLine(scratch.data(), line.data(), count, radius);
    boxBlurLine(line.data(), scratch.data(), count, radius);
    line.swap(scratch);
}

}

void blurSurfaceRegion(cairo_surface_t* surface, int x, int y, int width, int height, int radius)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE || radius < 1)
        return;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return;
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
    for (int py = y0; py < y1; ++py) {
        uint32_t* pixels = row(py) + x0;
        std::copy(pixels, pixels + columns, line.begin());
        blurLine(line, scratch, radius);
        std::copy(line.begin(), line.end(), pixels);
    }
    line.resize(rows);
    scratch.resize(rows);
    for (int px = x0; px < x1; ++px) {
        for (int py = y0; py < y1; ++py)
            line[py - y0] = row(py)[px];
        blurLine(line, scratch, radius);
        for (int py = y0; py < y1; ++py)
            row(py)[px] = line[py - y0];
    }
    cairo_surface_mark_dirty_rectangle(surface, x0, y0, columns, rows);
}

}
