#include "preview/PreviewPicture.h"

#include <cairo.h>

#include <cmath>
#include <ostream>

namespace tintwright {

void PreviewPicture::SurfaceRelease::operator()(cairo_surface_t* surface) const
{
    cairo_surface_destroy(surface);
}

PreviewPicture::PreviewPicture(ThemePreview& preview, ThemePreview::Pages pages, double scale)
    : m_scale(scale)
{
    auto size = ThemePreview::pictureSize(pages);
    m_surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(size.width * scale)),
        static_cast<int>(std::lround(size.height * scale))));
    cairo_t* cairo = cairo_create(m_surface.get());
    cairo_scale(cairo, scale, scale);
    m_parts = preview.draw(cairo, pages);
    cairo_destroy(cairo);
    cairo_surface_flush(m_surface.get());
}

bool PreviewPicture::writePng(const std::filesystem::path& file) const
{
    return cairo_surface_write_to_png(m_surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool PreviewPicture::writePng(std::ostream& output) const
{
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto& stream = *static_cast<std::ostream*>(closure);
        stream.write(reinterpret_cast<const char*>(data), length);
        return stream ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    };
    if (cairo_surface_write_to_png_stream(m_surface.get(), write, &output) != CAIRO_STATUS_SUCCESS)
        return false;
    output.flush();
    return static_cast<bool>(output);
}

}
