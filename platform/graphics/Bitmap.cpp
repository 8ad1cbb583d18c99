/*
 * Owns one Cairo image surface whose pixels are reached in two ways: as words through the rows,
 * and by drawing with Cairo. The surface is marked dirty before Cairo uses words that may have
 * changed, and flushed after drawing so that the rows show the result. A null surface is what
 * marks a bitmap as not valid; the size queries, drawing and the conversion to an image allow for
 * it, but row access does not.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PngFile.h"

namespace ui {

namespace {

// On failure Cairo returns a surface in an error state, not null, so its status is checked and the
// surface destroyed to leave null as the one sign of failure.
cairo_surface_t* newSurface(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

}

Bitmap::Bitmap(cairo_surface_t* surface)
    : m_surface(surface)
{
}

Bitmap::Bitmap(int pixelWidth, int pixelHeight)
    : Bitmap(newSurface(pixelWidth, pixelHeight))
{
}

Bitmap Bitmap::scaledPart(const Image& image, Rect part, int pixelWidth, int pixelHeight)
{
    Bitmap bitmap(pixelWidth, pixelHeight);
    if (!bitmap.isValid())
        return bitmap;
    core::Handle<cairo_t, cairo_destroy> cairo(cairo_create(bitmap.surface()));
    // Cairo applies the translation first, then the scale. For a 50 x 50 part at (10, 20) and a
    // 100 x 100 bitmap, image pixel (10, 20) lands on (0, 0) and (60, 70) on (100, 100). The
    // part's sides are divisors and must not be zero.
    cairo_scale(cairo.get(), pixelWidth / part.size.width, pixelHeight / part.size.height);
    cairo_translate(cairo.get(), -part.origin.x, -part.origin.y);
    cairo_set_source_surface(cairo.get(), image.surface(), 0, 0);
    // Filter and extend belong to the current source pattern, so they come after the source is
    // set.
    cairo_pattern_set_filter(cairo_get_source(cairo.get()), CAIRO_FILTER_GOOD);
    // Padding, not transparency, past the image, so that a part touching its edge keeps full colour there.
    cairo_pattern_set_extend(cairo_get_source(cairo.get()), CAIRO_EXTEND_PAD);
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cairo.get());
    cairo.reset();
    cairo_surface_flush(bitmap.surface());
    return bitmap;
}

int Bitmap::pixelWidth() const
{
    return m_surface ? cairo_image_surface_get_width(m_surface.get()) : 0;
}

int Bitmap::pixelHeight() const
{
    return m_surface ? cairo_image_surface_get_height(m_surface.get()) : 0;
}

std::size_t Bitmap::stride() const
{
    // Cairo gives bytes, four to a pixel: 400 bytes are 100 words. Step between rows by this, not
    // by the width.
    return m_surface ? static_cast<std::size_t>(cairo_image_surface_get_stride(m_surface.get())) / 4 : 0;
}

// Needs a valid bitmap and y from 0 to pixelHeight() - 1; neither is checked.
std::uint32_t* Bitmap::row(int y)
{
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(m_surface.get())) + static_cast<std::size_t>(y) * stride();
}

const std::uint32_t* Bitmap::row(int y) const
{
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_surface.get())) + static_cast<std::size_t>(y) * stride();
}

void Bitmap::draw(double scale, const std::function<void(GraphicsContext&)>& drawing)
{
    if (!m_surface)
        return;
    // The rows may have been rewritten since Cairo last drew here.
    cairo_surface_mark_dirty(m_surface.get());
    core::Handle<cairo_t, cairo_destroy> cairo(cairo_create(m_surface.get()));
    cairo_scale(cairo.get(), scale, scale);
    GraphicsContext context(cairo.get(), scale);
    drawing(context);
    cairo.reset();
    cairo_surface_flush(m_surface.get());
}

std::string Bitmap::writePng(const std::filesystem::path& file) const
{
    return PngFile::write(m_surface.get(), file);
}

std::string Bitmap::writePng(std::ostream& output) const
{
    return PngFile::write(m_surface.get(), output);
}

std::shared_ptr<Image> Bitmap::intoImage(double scale, std::string name) &&
{
    if (!m_surface)
        return nullptr;
    // Rows written since the last drawing must be announced before the surface is handed over.
    // release() then empties the handle, so this bitmap no longer destroys the surface.
    cairo_surface_mark_dirty(m_surface.get());
    return std::make_shared<Image>(m_surface.release(), scale, std::move(name));
}

}
