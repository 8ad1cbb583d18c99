#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

typedef struct _cairo cairo_t;

namespace ui {

class Image;

// What a view draws with: a Cairo context whose user space is the view's bounds in points.
class GraphicsContext {
public:
    GraphicsContext(cairo_t* cairo, double scale) : m_cairo(cairo), m_scale(scale) { }

    cairo_t* cairo() const { return m_cairo; }
    // Pixels per point of the target surface.
    double scale() const { return m_scale; }

    // Fills with a solid colour or a pattern colour (tiled from the user-space origin).
    void fillRect(Rect rect, const Color& color);
    void fillRoundedRect(Rect rect, double radius, const Color& color);
    // Draws the image into the rectangle; nine-slice when the image has cap insets.
    void drawImage(const Image& image, Rect rect);

private:
    cairo_t* m_cairo;
    double m_scale;
};

}
