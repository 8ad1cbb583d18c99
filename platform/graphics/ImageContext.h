#pragma once

#include "platform/core/Handle.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cairo.h>

#include <memory>

namespace ui {

class Image;

// An offscreen drawing context of a size in points at a scale; usable on any thread.
class ImageContext {
public:
    // A scale of 0 means the main screen's scale. An opaque context has no alpha channel worth keeping.
    ImageContext(Size size, bool opaque, double scale);
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    // Fills the rectangle (points, the context's own coordinates) with the colour, replacing what was
    // there, alpha included.
    void fillRect(Rect rect, const Color& color);

    // The contents so far as an image of the context's size and scale.
    std::shared_ptr<Image> image() const;

    cairo_t* cairo() const { return m_cairo.get(); }

private:
    Size m_size;
    double m_scale;
    core::Handle<cairo_surface_t, cairo_surface_destroy> m_surface;
    core::Handle<cairo_t, cairo_destroy> m_cairo;
};

}
