#include "preview/PreviewPicture.h"

#include "palette/VisionFilter.h"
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

void PreviewPicture::seenAs(Vision vision)
{
    cairo_surface_t* surface = m_surface.get();
    cairo_surface_flush(surface);
    VisionFilter(vision).apply(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
        static_cast<std::size_t>(cairo_image_surface_get_width(surface)),
        static_cast<std::size_t>(cairo_image_surface_get_height(surface)),
        static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) / 4);
    cairo_surface_mark_dirty(surface);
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
