#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/LinearGradient.h"
#include "platform/graphics/Path.h"

#include <cstddef>
#include <cstdint>
#include <functional>

typedef struct _cairo cairo_t;

namespace ui {

class Image;
class TextLayout;

enum class LineJoin { Miter, Round };
// How a scaled image's pixels are sampled: Smooth averages the pixels each target pixel covers (Cairo's
// good filter); Bilinear blends the four nearest only, faster and coarser where an image shrinks far.
enum class ImageSampling { Smooth, Bilinear };
enum class LineCap { Butt, Round };

// How a stroke looks: its width in user-space units, how its segments meet and how open ends finish.
struct StrokeStyle {
    double width { 1 };
    LineJoin join { LineJoin::Miter };
    LineCap cap { LineCap::Butt };
};

// What a view draws with: a context whose user space is the view's bounds in points. Every drawing call
// blends over what is there and leaves no state behind; only the scopes below change the clip and the
// transform, and only until they end.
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

    // The Cairo context underneath, for the renderer and the platform's own views; everything else
    // draws through the calls below.
    cairo_t* cairo() const { return m_cairo; }
    // Pixels per point of the target surface.
    double scale() const { return m_scale; }
    bool continuesPicture() const { return m_continuesPicture; }

    // Fills with a solid colour or a pattern colour (tiled from the user-space origin).
    void fillRect(Rect rect, const Color& color);
    void fillRoundedRect(Rect rect, double radius, const Color& color);
    // The inside of the path (non-zero winding: pieces running the same way join).
    void fill(const Path& path, const Color& color);
    void fill(const Path& path, const LinearGradient& gradient);
    // The path's outline, centred on it.
    void stroke(const Path& path, const Color& color, const StrokeStyle& style = {});
    void stroke(const Path& path, const LinearGradient& gradient, const StrokeStyle& style = {});
    // Covers everything within the clip with the colour or the gradient.
    void paint(const Color& color);
    void paint(const LinearGradient& gradient);
    // Makes what the path covers fully transparent (inside a Layer: cuts it out of the layer).
    void clear(const Path& path);

    // Draws the image into the rectangle; nine-slice when the image has cap insets. Each slice's edge
    // pixels stretch to the rectangle's edges, so the image covers the rectangle exactly.
    void drawImage(const Image& image, Rect rect);
    // The whole image scaled to the rectangle and smoothed, without nine-slicing and without stretching
    // its edges: past the rectangle nothing is drawn, and the edge pixels blend out as they are sampled.
    void paintImage(const Image& image, Rect rect, ImageSampling sampling = ImageSampling::Smooth);
    // The text with its top-left corner at the point (its layout's width decides the alignment).
    void drawText(const TextLayout& text, Point topLeft, const Color& color);

    // Hands the pixels already drawn in the rectangle (within the clip) to `change` to rewrite in place:
    // 32-bit premultiplied ARGB words, `width` by `height`, rows `stride` words apart. Nothing when the
    // target keeps no pixels of its own.
    using PixelChange = std::function<void(std::uint32_t* pixels, std::size_t width, std::size_t height, std::size_t stride)>;
    void changePixels(Rect rect, const PixelChange& change);

    // Keeps the clip and the transform as they are when made, and puts them back when it ends; clip(),
    // translate() and scale() are called within one.
    class StateScope {
    public:
        explicit StateScope(GraphicsContext& context);
        ~StateScope();
        StateScope(const StateScope&) = delete;
        StateScope& operator=(const StateScope&) = delete;

    private:
        cairo_t* m_cairo;
    };
    // Narrows the clip to the inside of the path, until the enclosing StateScope ends.
    void clip(const Path& path);
    // Moves or scales user space (later drawing, not what was drawn), until the enclosing StateScope ends.
    void translateBy(double dx, double dy);
    void scaleBy(double sx, double sy);

    // A StateScope that starts by clipping to the path or the rectangle.
    class ClipScope {
    public:
        ClipScope(GraphicsContext& context, const Path& path);
        ClipScope(GraphicsContext& context, Rect rect);

    private:
        StateScope m_state;
    };

    // Everything drawn while it lasts goes to a transparent layer of its own, which is blended over what
    // was there when it ends: so clear() inside removes only what the layer drew.
    class Layer {
    public:
        explicit Layer(GraphicsContext& context);
        ~Layer();
        Layer(const Layer&) = delete;
        Layer& operator=(const Layer&) = delete;

    private:
        cairo_t* m_cairo;
    };

private:
    void strokeWithSource(const Path& path, const StrokeStyle& style);

    cairo_t* m_cairo;
    double m_scale;
    bool m_continuesPicture;
};

}
