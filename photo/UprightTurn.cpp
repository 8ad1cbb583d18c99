#include "photo/UprightTurn.h"

#include "photo/DecodedPixels.h"

#include <cairo.h>

#include <cstdint>

namespace tintwright {

cairo_surface_t* UprightTurn::apply(cairo_surface_t* stored, int orientation)
{
    if (orientation < 2 || orientation > 8)
        return cairo_surface_reference(stored);
    const int width = cairo_image_surface_get_width(stored), height = cairo_image_surface_get_height(stored);
    const bool swaps = orientationSwapsSides(orientation);
    cairo_surface_t* upright = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, swaps ? height : width, swaps ? width : height);
    if (cairo_surface_status(upright) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(upright);
        return nullptr;
    }
    cairo_surface_flush(stored);
    cairo_surface_flush(upright);
    const unsigned char* from = cairo_image_surface_get_data(stored);
    const int fromStride = cairo_image_surface_get_stride(stored);
    unsigned char* to = cairo_image_surface_get_data(upright);
    const int toStride = cairo_image_surface_get_stride(upright);
    const int toWidth = cairo_image_surface_get_width(upright), toHeight = cairo_image_surface_get_height(upright);
    auto source = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(y) * fromStride)[x]; };
    for (int y = 0; y < toHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(to + static_cast<size_t>(y) * toStride);
        for (int x = 0; x < toWidth; ++x) {
            switch (orientation) {
            case 2: row[x] = source(width - 1 - x, y); break;
            case 3: row[x] = source(width - 1 - x, height - 1 - y); break;
            case 4: row[x] = source(x, height - 1 - y); break;
            case 5: row[x] = source(y, x); break;
            case 6: row[x] = source(y, height - 1 - x); break;
            case 7: row[x] = source(width - 1 - y, height - 1 - x); break;
            default: row[x] = source(width - 1 - y, x); break;
            }
        }
    }
    cairo_surface_mark_dirty(upright);
    return upright;
}

}
