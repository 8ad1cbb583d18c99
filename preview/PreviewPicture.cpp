#include "preview/PreviewPicture.h"

#include "platform/graphics/PngFile.h"

#include <cairo.h>

#include <cmath>

namespace tintwright {

void PreviewPicture::SurfaceRelease::operator()(cairo_surface_t* surface) const
{
    cairo_surface_destroy(surface);
}

PreviewPicture::PreviewPicture(ThemePreview& preview, ThemePreview::Pages pages, double scale)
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

std::string PreviewPicture::writePng(const std::filesystem::path& file) const
{
    return ui::PngFile::write(m_surface.get(), file);
}

bool PreviewPicture::writePng(std::ostream& output) const
{
    return ui::PngFile::write(m_surface.get(), output).empty();
}

}
