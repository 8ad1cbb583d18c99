#include "photo/PlacedPhoto.h"

#include "photo/PhotoReader.h"
#include "platform/graphics/Blur.h"
#include "platform/graphics/Jpeg.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

// The blur runs on a copy small enough for its radius to stay within what one blur takes, with room to
// spare; a blur that wide has no detail the smaller copy would lose.
constexpr int blurRadiusPerStep = 64;

cairo_surface_t* newSurface(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

// Draws `source` into the whole of `target`, the part `from` (in the source's pixels) scaled to fill it.
void drawScaled(cairo_surface_t* target, cairo_surface_t* source, ui::Rect from)
{
    const double width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    cairo_t* cairo = cairo_create(target);
    cairo_scale(cairo, width / from.size.width, height / from.size.height);
    cairo_translate(cairo, -from.origin.x, -from.origin.y);
    cairo_set_source_surface(cairo, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    // Pixels just outside the visible part repeat its edge, never fade to transparent.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cairo);
    cairo_destroy(cairo);
}

}

std::shared_ptr<ui::Image> PlacedPhoto::render(const Photo& photo, const PhotoPlacement& placement, int width, int height)
{
    const ui::Image& picture = photo.picture();
    const double pictureWidth = picture.pixelWidth(), pictureHeight = picture.pixelHeight();
    const PhotoPlacement limited = placement.limitedFor(pictureWidth, pictureHeight);
    const ui::Rect visible = limited.visibleRect(pictureWidth, pictureHeight);
    const double pixelsPerPoint = width / PhotoPlacement::screenSize.width;

    cairo_surface_t* placed = newSurface(width, height);
    if (!placed)
        return nullptr;
    const int radius = static_cast<int>(std::lround(limited.blur * pixelsPerPoint));
    if (radius > 0) {
        const int step = (radius + blurRadiusPerStep - 1) / blurRadiusPerStep;
        cairo_surface_t* small = newSurface(std::max(1, width / step), std::max(1, height / step));
        if (!small) {
            cairo_surface_destroy(placed);
            return nullptr;
        }
        drawScaled(small, picture.surface(), visible);
        cairo_surface_flush(small);
        ui::blurSurfaceRegion(small, 0, 0, cairo_image_surface_get_width(small), cairo_image_surface_get_height(small),
            std::min(ui::maximumRadius, (radius + step / 2) / step));
        cairo_surface_mark_dirty(small);
        drawScaled(placed, small,
            ui::Rect(0, 0, cairo_image_surface_get_width(small), cairo_image_surface_get_height(small)));
        cairo_surface_destroy(small);
    } else {
        drawScaled(placed, picture.surface(), visible);
    }
    if (limited.dim > 0) {
        cairo_t* cairo = cairo_create(placed);
        cairo_set_source_rgba(cairo, 0, 0, 0, limited.dim);
        cairo_paint(cairo);
        cairo_destroy(cairo);
    }
    cairo_surface_flush(placed);
    return std::make_shared<ui::Image>(placed, pixelsPerPoint);
}

DecodeRequest PlacedPhoto::decodeRequest(const PhotoPlacement& placement, int width, int height)
{
    const double zoom = std::clamp(placement.zoom, PhotoPlacement::minimumZoom, PhotoPlacement::maximumZoom);
    return { static_cast<int>(std::ceil(width * zoom)), static_cast<int>(std::ceil(height * zoom)) };
}

core::Result<std::shared_ptr<ui::Image>> PlacedPhoto::render(const BackgroundPhoto& background, int width, int height)
{
    auto photo = TRY(PhotoReader::read(background.original, decodeRequest(background.placement, width, height)));
    auto placed = render(*photo, background.placement, width, height);
    if (!placed)
        return core::Failure("out of memory");
    return placed;
}

core::Result<std::vector<uint8_t>> PlacedPhoto::themeJpeg(const BackgroundPhoto& background)
{
    auto image = TRY(render(background, themeWidth, themeHeight));
    auto jpeg = ui::jpegRepresentation(*image, themeJpegQuality);
    if (jpeg.empty())
        return core::Failure("the image could not be encoded");
    return jpeg;
}

std::vector<uint8_t> PlacedPhoto::themeJpeg(const Photo& photo, const PhotoPlacement& placement)
{
    auto image = render(photo, placement, themeWidth, themeHeight);
    if (!image)
        return {};
    return ui::jpegRepresentation(*image, themeJpegQuality);
}

}
