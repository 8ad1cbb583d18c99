#include "platform/graphics/ImageContext.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace ui {

namespace {

int pixelsFor(double points, double scale)
{
    // The small tolerance keeps 24 points at scale 2 from becoming 49 pixels through rounding error.
    return std::max(0, static_cast<int>(std::ceil(points * scale - 1e-6)));
}

}

ImageContext::ImageContext(Size size, bool opaque, double scale)
    : m_size(size)
    , m_scale(scale > 0 ? scale : Image::screenScale())
{
    // An opaque context draws into pixels without alpha: translucent fills land flattened over black.
    m_surface.reset(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
        pixelsFor(size.width, m_scale), pixelsFor(size.height, m_scale)));
    m_cairo.reset(cairo_create(m_surface.get()));
    cairo_scale(m_cairo.get(), m_scale, m_scale);
}

void ImageContext::fillRect(Rect rect, const Color& color)
{
    cairo_save(m_cairo.get());
    cairo_set_operator(m_cairo.get(), CAIRO_OPERATOR_SOURCE);
    GraphicsContext(m_cairo.get(), m_scale).fillRect(rect, color);
    cairo_restore(m_cairo.get());
}

std::shared_ptr<Image> ImageContext::image() const
{
    // A copy, so that drawing on after taking the image leaves the image as it was.
    cairo_surface_flush(m_surface.get());
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
        cairo_image_surface_get_width(m_surface.get()), cairo_image_surface_get_height(m_surface.get()));
    {
        core::Handle<cairo_t, cairo_destroy> cairo(cairo_create(copy));
        cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cairo.get(), m_surface.get(), 0, 0);
        cairo_paint(cairo.get());
    }
    cairo_surface_flush(copy);
    return std::make_shared<Image>(copy, m_scale);
}

}
