/*
 * Turns fills, strokes, images and pixel edits into Cairo calls on a context the caller supplies.
 * The fill, stroke and paint calls save the Cairo state, set a source through setSource, draw and
 * restore, so the colour, line style and operator do not leak into the next call. Clip and
 * transform changes do stay, until the scope object around them ends and restores the state.
 * Scopes and layers rest on Cairo's save stack, so they have to end in the reverse order of their
 * making.
 */
#include "platform/graphics/GraphicsContext.h"

#include "platform/core/Handle.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace ui {

namespace {

using Pattern = core::Handle<cairo_pattern_t, cairo_pattern_destroy>;
using Surface = core::Handle<cairo_surface_t, cairo_surface_destroy>;

// Makes the colour the current source. It replaces the source already set, so the callers save the
// state first.
void setSource(cairo_t* cairo, const Color& color)
{
    if (!color.isPattern()) {
        cairo_set_source_rgba(cairo, color.red(), color.green(), color.blue(), color.alpha());
        return;
    }
    const Image& image = *color.patternImage();
    Pattern pattern(cairo_pattern_create_for_surface(image.surface()));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
    // The pattern matrix maps user space (points) to the image's pixels; no offset, so the tiles start at
    // the user-space origin.
    cairo_matrix_t matrix;
    // At image scale 2 the user-space point 10 maps to pixel 20, so a tile 40 pixels wide repeats
    // every 20 points.
    cairo_matrix_init_scale(&matrix, image.scale(), image.scale());
    cairo_pattern_set_matrix(pattern.get(), &matrix);
    // Cairo takes its own reference to the pattern, so the handle may drop its one on return.
    cairo_set_source(cairo, pattern.get());
}

// The start and end points are in user space under the transform in force now. Beyond them the
// first and last stop colours carry on, Cairo's default for gradients.
void setSource(cairo_t* cairo, const LinearGradient& gradient)
{
    Pattern pattern(cairo_pattern_create_linear(gradient.start.x, gradient.start.y, gradient.end.x, gradient.end.y));
    for (const auto& stop : gradient.stops) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, stop.color.red(), stop.color.green(),
            stop.color.blue(), stop.color.alpha());
    }
    cairo_set_source(cairo, pattern.get());
}

// No miter limit is set along with the join, so the one the context holds (10 by default) decides
// when a sharp corner is cut to a bevel.
cairo_line_join_t cairoJoin(LineJoin join)
{
    return join == LineJoin::Round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER;
}

cairo_line_cap_t cairoCap(LineCap cap)
{
    return cap == LineCap::Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
}

// Draws the pixel rectangle (sx, sy, sw, sh) of the surface stretched over the user-space rectangle.
// Each slice is its own subsurface padded at its edges, so stretching never pulls in a neighbour's pixels.
void drawSlice(cairo_t* cairo, cairo_surface_t* surface, double sx, double sy, double sw, double sh, Rect target)
{
    // Nine-slice drawing passes empty slices where a cap is 0; this also keeps the scale below
    // from dividing by zero.
    if (sw <= 0 || sh <= 0 || target.width() <= 0 || target.height() <= 0)
        return;
    Surface slice(cairo_surface_create_for_rectangle(surface, sx, sy, sw, sh));
    cairo_save(cairo);
    cairo_rectangle(cairo, target.x(), target.y(), target.width(), target.height());
    // The padded source has no outer edge, so without this clip the paint would cover everything
    // around the target.
    cairo_clip(cairo);
    cairo_translate(cairo, target.x(), target.y());
    // From here one unit is one source pixel: a slice 10 pixels wide over 30 points is scaled by
    // 3.
    cairo_scale(cairo, target.width() / sw, target.height() / sh);
    cairo_set_source_surface(cairo, slice.get(), 0, 0);
    // Extend and filter belong to the pattern that the line above has just created, so they have
    // to be set after it.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

// Cap sizes along one axis: as given, or shrunk in proportion when the target is smaller than both caps.
void fitCaps(double& first, double& last, double length)
{
    // Caps of 10 and 30 in a length of 20 become 10 * 20 / 40 = 5 and 20 - 5 = 15. Taking the
    // second by subtraction makes the two add up to the length.
    double caps = first + last;
    if (caps > length && caps > 0) {
        first = first * length / caps;
        last = length - first;
    }
}

}

void GraphicsContext::fillRect(Rect rect, const Color& color)
{
    if (rect.isEmpty())
        return;
    cairo_save(m_cairo);
    cairo_rectangle(m_cairo, rect.x(), rect.y(), rect.width(), rect.height());
    setSource(m_cairo, color);
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

void GraphicsContext::fillRoundedRect(Rect rect, double radius, const Color& color)
{
    if (rect.isEmpty())
        return;
    fill(Path().addRoundedRect(rect, radius), color);
}

void GraphicsContext::fill(const Path& path, const Color& color)
{
    cairo_save(m_cairo);
    // The current path is not part of what cairo_save keeps, so pieces left on it would be filled
    // too.
    cairo_new_path(m_cairo);
    path.appendTo(m_cairo);
    setSource(m_cairo, color);
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

void GraphicsContext::fill(const Path& path, const LinearGradient& gradient)
{
    cairo_save(m_cairo);
    cairo_new_path(m_cairo);
    path.appendTo(m_cairo);
    setSource(m_cairo, gradient);
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

void GraphicsContext::stroke(const Path& path, const Color& color, const StrokeStyle& style)
{
    cairo_save(m_cairo);
    setSource(m_cairo, color);
    strokeWithSource(path, style);
    cairo_restore(m_cairo);
}

void GraphicsContext::stroke(const Path& path, const LinearGradient& gradient, const StrokeStyle& style)
{
    cairo_save(m_cairo);
    setSource(m_cairo, gradient);
    strokeWithSource(path, style);
    cairo_restore(m_cairo);
}

// Expects the caller to have saved the state and set the source; the width, join and cap set here
// are undone by the caller's restore.
void GraphicsContext::strokeWithSource(const Path& path, const StrokeStyle& style)
{
    cairo_new_path(m_cairo);
    path.appendTo(m_cairo);
    // The width is measured under the current transform: 1 unit at a scale of 2 is 2 pixels thick.
    cairo_set_line_width(m_cairo, style.width);
    cairo_set_line_join(m_cairo, cairoJoin(style.join));
    cairo_set_line_cap(m_cairo, cairoCap(style.cap));
    cairo_stroke(m_cairo);
}

void GraphicsContext::paint(const Color& color)
{
    cairo_save(m_cairo);
    setSource(m_cairo, color);
    cairo_paint(m_cairo);
    cairo_restore(m_cairo);
}

void GraphicsContext::paint(const LinearGradient& gradient)
{
    cairo_save(m_cairo);
    setSource(m_cairo, gradient);
    cairo_paint(m_cairo);
    cairo_restore(m_cairo);
}

void GraphicsContext::clear(const Path& path)
{
    cairo_save(m_cairo);
    cairo_new_path(m_cairo);
    path.appendTo(m_cairo);
    // This operator erases whatever the source is, so none is set. It is part of the saved state,
    // and the restore brings normal blending back.
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_CLEAR);
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

void GraphicsContext::drawImage(const Image& image, Rect rect)
{
    if (rect.isEmpty() || image.pixelWidth() <= 0 || image.pixelHeight() <= 0)
        return;
    double pixelsWide = image.pixelWidth(), pixelsHigh = image.pixelHeight();
    // Without caps the whole bitmap is a single slice, stretched both ways.
    if (!image.isResizable()) {
        drawSlice(m_cairo, image.surface(), 0, 0, pixelsWide, pixelsHigh, rect);
        return;
    }

    // Nine slices: the corners keep their size in points, the edges stretch along their edge, the middle
    // both ways. Source edges are in pixels, target edges in points.
    double scale = image.scale();
    Size size = image.size();
    EdgeInsets caps = image.capInsets();
    // The first cap is limited to the image and the second to what is left, so the source slices
    // cannot overlap: caps of 15 and 10 on an image 20 points wide become 15 and 5.
    double left = std::clamp(caps.left, 0.0, size.width), right = std::clamp(caps.right, 0.0, size.width - left);
    double top = std::clamp(caps.top, 0.0, size.height), bottom = std::clamp(caps.bottom, 0.0, size.height - top);
    // Worked out before fitCaps changes the caps: in a small target the full source caps are
    // drawn, shrunk. An image 40 pixels wide at scale 2 with caps of 6 gives 0, 12, 28, 40; a
    // target 50 wide at x 0 gives 0, 6, 44, 50.
    const double sourceX[4] = { 0, left * scale, pixelsWide - right * scale, pixelsWide };
    const double sourceY[4] = { 0, top * scale, pixelsHigh - bottom * scale, pixelsHigh };
    fitCaps(left, right, rect.width());
    fitCaps(top, bottom, rect.height());
    const double targetX[4] = { rect.minX(), rect.minX() + left, rect.maxX() - right, rect.maxX() };
    const double targetY[4] = { rect.minY(), rect.minY() + top, rect.maxY() - bottom, rect.maxY() };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            drawSlice(m_cairo, image.surface(), sourceX[column], sourceY[row],
                sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row],
                Rect(targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                    targetY[row + 1] - targetY[row]));
        }
    }
}

void GraphicsContext::paintImage(const Image& image, Rect rect, ImageSampling sampling)
{
    if (rect.isEmpty() || image.pixelWidth() <= 0 || image.pixelHeight() <= 0)
        return;
    cairo_save(m_cairo);
    cairo_translate(m_cairo, rect.x(), rect.y());
    // One unit becomes one image pixel, so the image's own scale plays no part: 100 pixels across
    // 25 points is a factor of 0.25.
    cairo_scale(m_cairo, rect.width() / image.pixelWidth(), rect.height() / image.pixelHeight());
    cairo_set_source_surface(m_cairo, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_cairo), sampling == ImageSampling::Bilinear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    cairo_paint(m_cairo);
    cairo_restore(m_cairo);
}

void GraphicsContext::drawText(const TextLayout& text, Point topLeft, const Color& color)
{
    text.draw(m_cairo, topLeft, color);
}

void GraphicsContext::changePixels(Rect rect, const PixelChange& change)
{
    cairo_surface_t* target = cairo_get_target(m_cairo);
    // The code below works on 32-bit words in memory, so another kind of surface or pixel format
    // is left untouched.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return;
    // The rectangle and the clip in the target's pixels (the context is not rotated).
    double x1 = rect.x(), y1 = rect.y(), x2 = rect.x() + rect.width(), y2 = rect.y() + rect.height();
    double cx1, cy1, cx2, cy2;
    // The extents are the clip's bounding box in user space, so they are intersected with the
    // rectangle before the conversion to pixels.
    cairo_clip_extents(m_cairo, &cx1, &cy1, &cx2, &cy2);
    x1 = std::max(x1, cx1);
    y1 = std::max(y1, cy1);
    x2 = std::min(x2, cx2);
    y2 = std::min(y2, cy2);
    if (x2 <= x1 || y2 <= y1)
        return;
    cairo_user_to_device(m_cairo, &x1, &y1);
    cairo_user_to_device(m_cairo, &x2, &y2);
    int width = cairo_image_surface_get_width(target);
    int height = cairo_image_surface_get_height(target);
    // Rounding outwards takes in partly covered pixels: 3.25 to 7.5 at scale 2 is 6.5 to 15, so
    // columns 6 up to 15. The min and max allow for a flipped axis, and the clamp keeps the
    // pointer arithmetic below inside the buffer.
    int left = std::clamp(static_cast<int>(std::floor(std::min(x1, x2))), 0, width);
    int top = std::clamp(static_cast<int>(std::floor(std::min(y1, y2))), 0, height);
    int right = std::clamp(static_cast<int>(std::ceil(std::max(x1, x2))), 0, width);
    int bottom = std::clamp(static_cast<int>(std::ceil(std::max(y1, y2))), 0, height);
    if (right <= left || bottom <= top)
        return;
    // Pending drawing has to reach the memory before it is read directly.
    cairo_surface_flush(target);
    // Cairo gives the stride in bytes; four bytes make one pixel word, so 400 becomes 100.
    auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(target)) / 4;
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    // With a stride of 100, top 2 and left 6 start at word 206.
    change(pixels + static_cast<std::size_t>(top) * stride + static_cast<std::size_t>(left),
        static_cast<std::size_t>(right - left), static_cast<std::size_t>(bottom - top), stride);
    // Tells Cairo that the memory changed behind its back, so it has to follow the callback.
    cairo_surface_mark_dirty_rectangle(target, left, top, right - left, bottom - top);
}

// Copies the Cairo pointer, which must stay valid until the destructor makes the matching restore.
GraphicsContext::StateScope::StateScope(GraphicsContext& context)
    : m_cairo(context.m_cairo)
{
    cairo_save(m_cairo);
}

GraphicsContext::StateScope::~StateScope()
{
    cairo_restore(m_cairo);
}

void GraphicsContext::clip(const Path& path)
{
    cairo_new_path(m_cairo);
    path.appendTo(m_cairo);
    // Not wrapped in a save and restore, which would undo the clip at once. cairo_clip also
    // empties the current path.
    cairo_clip(m_cairo);
}

void GraphicsContext::translateBy(double dx, double dy)
{
    // Order matters: moving by 10 and then scaling by 2 puts x 5 at 20, while scaling first puts
    // it at 30.
    cairo_translate(m_cairo, dx, dy);
}

void GraphicsContext::scaleBy(double sx, double sy)
{
    cairo_scale(m_cairo, sx, sy);
}

GraphicsContext::ClipScope::ClipScope(GraphicsContext& context, const Path& path)
    : m_state(context)
{
    // The m_state member has already saved the state, so its destructor removes this clip.
    context.clip(path);
}

GraphicsContext::ClipScope::ClipScope(GraphicsContext& context, Rect rect)
    : ClipScope(context, Path().addRect(rect))
{
}

GraphicsContext::Layer::Layer(GraphicsContext& context)
    : m_cairo(context.m_cairo)
{
    // The save keeps the source that blending the layer replaces.
    cairo_save(m_cairo);
    // Redirects drawing to a temporary surface until the destructor pops it. A StateScope opened
    // inside the layer has to end before the layer does, or the pop does not match.
    cairo_push_group(m_cairo);
}

GraphicsContext::Layer::~Layer()
{
    // The finished layer becomes the source, and the paint blends it in under the clip that was in
    // force when the layer began.
    cairo_pop_group_to_source(m_cairo);
    cairo_paint(m_cairo);
    cairo_restore(m_cairo);
}

}
