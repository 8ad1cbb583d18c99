#pragma once

#include "platform/core/Handle.h"
#include "platform/graphics/Geometry.h"

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

// An immutable bitmap with a size in points and a scale (pixels per point). An image with cap insets
// is drawn nine-slice: the caps keep their size, the middle stretches.
class Image {
public:
    // Takes over one reference to an ARGB32 image surface whose drawing is finished (flushed). Images
    // are immutable: nothing draws into the surface afterwards, so an image may be shared between threads.
    Image(cairo_surface_t* surface, double scale, std::string name = {}, EdgeInsets capInsets = {});
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Loads a PNG from the resource folder by name, with or without ".png". At scale 2 "name@2x.png"
    // is preferred (its size in points is then half its pixel size). Null when no such image exists.
    static std::shared_ptr<Image> imageNamed(std::string_view name);

    // A PNG file, or a PNG's bytes, as an image of the scale (pixels per point). Null when it is missing
    // or not a PNG that can be read.
    static std::shared_ptr<Image> fromPngFile(const std::filesystem::path& file, double scale = 1);
    static std::shared_ptr<Image> fromPngBytes(std::string_view bytes, double scale = 1);

    // Where imageNamed looks; set once at start-up. Changing it forgets the images loaded so far.
    static void setResourceFolder(std::filesystem::path folder);
    static const std::filesystem::path& resourceFolder();

    // The main screen's scale, which imageNamed and image contexts of scale 0 use. The launch code sets
    // it from the screen it configures; 2 until then.
    static void setScreenScale(double scale);
    static double screenScale();

    // A copy sharing the pixels, drawn with the given caps unscaled.
    std::shared_ptr<Image> resizableImageWithCapInsets(EdgeInsets capInsets) const;

    Size size() const;
    double scale() const { return m_scale; }
    int pixelWidth() const;
    int pixelHeight() const;
    EdgeInsets capInsets() const { return m_capInsets; }
    bool isResizable() const { return !m_capInsets.isZero(); }
    const std::string& name() const { return m_name; }
    // Row y of the pixels: pixelWidth() words 0xAARRGGBB, colours premultiplied by alpha (as Bitmap's).
    const std::uint32_t* row(int y) const;
    // The Cairo surface underneath, for platform/graphics' own drawing and coding.
    cairo_surface_t* surface() const { return m_surface.get(); }

private:
    core::Handle<cairo_surface_t, cairo_surface_destroy> m_surface;
    double m_scale;
    std::string m_name;
    EdgeInsets m_capInsets;
};

}
