#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>

typedef struct _cairo cairo_t;

namespace ui {

class Image;

// What a view draws with: a Cairo context whose user space is the view's bounds in points.
class GraphicsContext {
public:
    // continuesPicture: the target keeps its picture from frame to frame and only what changed is
    // drawn again, so a view may reuse what it kept of its own drawing in an earlier frame.
    GraphicsContext(cairo_t* cairo, double scale, bool continuesPicture = false)
        : m_cairo(cairo)
        , m_scale(scale)
        , m_continuesPicture(continuesPicture)
    {
    }

    cairo_t* cairo() const { return m_cairo; }
    // Pixels per point of the target surface.
    double scale() const { return m_scale; }
    bool continuesPicture() const { return m_continuesPicture; }

    // Fills with a solid colour or a pattern colour (tiled from the user-space origin).
    void fillRect(Rect rect, const Color& color);
    void fillRoundedRect(Rect rect, double radius, const Color& color);
    // Draws the image into the rectangle; nine-slice when the image has cap insets.
    void drawImage(const Image& image, Rect rect);

    // Hands the pixels already drawn in the rectangle (within the clip) to `change` to rewrite in place:
    // 32-bit premultiplied ARGB words, `width` by `height`, rows `stride` words apart. Nothing when the
    // target keeps no pixels of its own.
    using PixelChange = std::function<void(std::uint32_t* pixels, std::size_t width, std::size_t height, std::size_t stride)>;
    void changePixels(Rect rect, const PixelChange& change);

private:
    cairo_t* m_cairo;
    double m_scale;
    bool m_continuesPicture;
};

}
