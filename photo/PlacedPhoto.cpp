/*
 * Draws a photo as its placement shows it and encodes the theme's background from that. Rendering
 * crops and scales the visible part, blurs it if asked, and lays the black veil on last. The
 * overloads taking a BackgroundPhoto first decode the original at a size chosen for the placement,
 * then go through the same drawing; those taking a Photo use the pixels it already has.
 */
#include "photo/PlacedPhoto.h"

#include "photo/PhotoReader.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Blur.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Jpeg.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

// The blur runs on a copy small enough for its radius to stay within what one blur takes, with room to
// spare; a blur that wide has no detail the smaller copy would lose.
constexpr int blurRadiusPerStep = 64;

}

std::shared_ptr<ui::Image> PlacedPhoto::render(const Photo& photo, const PhotoPlacement& placement, int width, int height)
{
    const ui::Image& picture = photo.picture();
    const double pictureWidth = picture.pixelWidth(), pictureHeight = picture.pixelHeight();
    // Limited against the decoded picture's own pixels, which may be fewer than the file's; the
    // focus is a fraction, so it needs no conversion.
    const PhotoPlacement limited = placement.limitedFor(pictureWidth, pictureHeight);
    const ui::Rect visible = limited.visibleRect(pictureWidth, pictureHeight);
    const double pixelsPerPoint = width / PhotoPlacement::screenSize.width;

    // The visible part fills the whole picture; pixels just outside it repeat its edge, never fade to
    // transparent.
    ui::Bitmap placed(0, 0);
    // From screen points to output pixels: at 1280 wide there are 4 pixels a point, so a blur of
    // 40 is a radius of 160. A blur under half a pixel rounds to 0 and takes the plain path.
    const int radius = static_cast<int>(std::lround(limited.blur * pixelsPerPoint));
    if (radius > 0) {
        // Rounded up, so that the radius divided by the step stays within 64. A radius of 160
        // gives step 3, a copy of 426 x 757 and a radius of 53 on it; up to 64 the step is 1 and
        // the copy is full size.
        const int step = (radius + blurRadiusPerStep - 1) / blurRadiusPerStep;
        const int smallWidth = std::max(1, width / step), smallHeight = std::max(1, height / step);
        ui::Bitmap small = ui::Bitmap::scaledPart(picture, visible, smallWidth, smallHeight);
        if (!small.isValid())
            return nullptr;
        ui::blur(small, std::min(ui::maximumRadius, (radius + step / 2) / step));
        auto blurred = std::move(small).intoImage(1);
        // Stretches the blurred copy back to the size asked for.
        placed = ui::Bitmap::scaledPart(*blurred, ui::Rect(0, 0, smallWidth, smallHeight), width, height);
    } else {
        placed = ui::Bitmap::scaledPart(picture, visible, width, height);
    }
    if (!placed.isValid())
        return nullptr;
    // Veiled after the blur and at full size, straight onto the finished pixels.
    if (limited.dim > 0)
        placed.draw(1, [&](ui::GraphicsContext& context) { context.paint(ui::Color(0, 0, 0, limited.dim)); });
    return std::move(placed).intoImage(pixelsPerPoint);
}

DecodeRequest PlacedPhoto::decodeRequest(const PhotoPlacement& placement, int width, int height)
{
    // The same limits as in rendering, so a zoom out of range does not ask for a decode that would
    // not be used.
    const double zoom = std::clamp(placement.zoom, PhotoPlacement::minimumZoom, PhotoPlacement::maximumZoom);
    // Zoomed in, the screen shows only part of the photo, so the whole must be larger by the zoom:
    // 1.5 at 1280 x 2272 asks for 1920 x 3408. Rounding up keeps it from falling a pixel short.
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
    // The encoder reports trouble by an empty result, which becomes a failure here; the overload
    // below hands the emptiness on to its caller.
    if (jpeg.empty())
        return core::Failure("the image could not be encoded");
    return jpeg;
}

std::vector<uint8_t> PlacedPhoto::themeJpeg(const Photo& photo, const PhotoPlacement& placement)
{
    // Nothing is decoded again, so the sharpness depends on the scale the photo was read at.
    auto image = render(photo, placement, themeWidth, themeHeight);
    if (!image)
        return {};
    return ui::jpegRepresentation(*image, themeJpegQuality);
}

}
