#pragma once

#include "platform/core/Handle.h"
#include "platform/graphics/Geometry.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace ui {

class GraphicsContext;
class Image;

// A picture of one owner's own, to draw into and to rewrite pixel by pixel: 32-bit words 0xAARRGGBB with
// the colours premultiplied by alpha, rows stride() words apart. Moved, never copied; once finished it
// becomes an Image, which may be shared between threads.
class Bitmap {
public:
    // Transparent. Not valid when the size is not positive or the pixels do not fit in memory.
    Bitmap(int pixelWidth, int pixelHeight);
    // The part of the image (a rectangle of its pixels) stretched over a new bitmap of the size and
    // smoothed; where the part reaches past the image, the image's edge pixels carry on.
    static Bitmap scaledPart(const Image& image, Rect part, int pixelWidth, int pixelHeight);

    bool isValid() const { return m_surface != nullptr; }
    int pixelWidth() const;
    int pixelHeight() const;
    std::size_t stride() const;
    std::uint32_t* row(int y);
    const std::uint32_t* row(int y) const;

    // Hands `drawing` a context whose user space has `scale` pixels a unit, from the top-left corner.
    // The rows see what it drew once it returns, and it sees what was written into them before.
    // Nothing when the bitmap is not valid.
    void draw(double scale, const std::function<void(GraphicsContext&)>& drawing);

    // Writes the pixels as a PNG (PngFile); on failure, a message saying why.
    std::string writePng(const std::filesystem::path& file) const;
    std::string writePng(std::ostream& output) const;

    // The pixels as an image of `scale` pixels a point, with its name (Image::name); the bitmap is left
    // not valid. Null when it was not.
    std::shared_ptr<Image> intoImage(double scale, std::string name = {}) &&;

    // The Cairo surface underneath, for platform/graphics' own coding and blurring.
    cairo_surface_t* surface() const { return m_surface.get(); }

private:
    explicit Bitmap(cairo_surface_t* surface);

    core::Handle<cairo_surface_t, cairo_surface_destroy> m_surface;
};

}
