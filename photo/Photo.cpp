#include "photo/Photo.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

namespace tintwright {

Photo::Photo(std::shared_ptr<ui::Image> picture, PhotoFormat format, int fullWidth, int fullHeight)
    : m_picture(std::move(picture))
    , m_format(format)
    , m_fullWidth(fullWidth)
    , m_fullHeight(fullHeight)
{
}

bool Photo::isOneColour(int tolerance) const
{
    cairo_surface_t* surface = m_picture->surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint32_t first = *reinterpret_cast<const uint32_t*>(data);
    auto near = [&](uint32_t pixel, int shift) {
        return std::abs(int(pixel >> shift & 0xff) - int(first >> shift & 0xff)) <= tolerance;
    };
    for (int y = 0; y < m_picture->pixelHeight(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < m_picture->pixelWidth(); ++x) {
            if (!near(row[x], 16) || !near(row[x], 8) || !near(row[x], 0))
                return false;
        }
    }
    return true;
}

}
