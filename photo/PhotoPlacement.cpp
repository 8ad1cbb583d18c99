/*
 * Works out which part of a photo the screen shows and how dragging and zooming change it. Sizes
 * go through one scale, screen points per photo pixel, while the focus is kept as a fraction of
 * the photo, so a placement holds for the same photo decoded at another size. Panning and zooming
 * start from a limited placement and limit their result again. Reading a stored value can limit
 * the plain numbers but not the focus against the photo's edges, as no photo size is known there.
 */
#include "photo/PhotoPlacement.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

// Screen points per photo pixel at a zoom: the scale at which the photo just covers the screen, times the zoom.
double pointsPerPixel(double zoom, double photoWidth, double photoHeight)
{
    // Both photo sides must be above zero. The larger ratio wins so that neither side falls short:
    // 1000 x 1136 pixels give max(0.32, 0.5) = 0.5 at zoom 1.
    const ui::Size screen = PhotoPlacement::screenSize;
    return std::max(screen.width / photoWidth, screen.height / photoHeight) * zoom;
}

const ui::Point screenCentre { PhotoPlacement::screenSize.width / 2, PhotoPlacement::screenSize.height / 2 };

}

PhotoPlacement PhotoPlacement::limitedFor(double photoWidth, double photoHeight) const
{
    PhotoPlacement limited = *this;
    limited.zoom = std::clamp(zoom, minimumZoom, maximumZoom);
    limited.dim = std::clamp(dim, 0.0, maximumDim);
    limited.blur = std::clamp(blur, 0.0, maximumBlur);
    // Without a size there are no edges to keep the focus from, and the divisions below would be
    // by zero.
    if (photoWidth <= 0 || photoHeight <= 0)
        return limited;
    const double scale = pointsPerPixel(limited.zoom, photoWidth, photoHeight);
    // Half of what the screen shows, in photo pixels. For 1000 x 1136 at zoom 1 that is 320 and
    // 568, so focus.x may run from 0.32 to 0.68 while focus.y is held at 0.5.
    const double halfWidth = screenSize.width / scale / 2, halfHeight = screenSize.height / scale / 2;
    // The visible part never exceeds the photo: at zoom 1 one side fits exactly, and the focus of that side
    // is its middle.
    limited.focus.x = std::clamp(focus.x * photoWidth, halfWidth, std::max(halfWidth, photoWidth - halfWidth)) / photoWidth;
    // The inner std::max matters when the side fits exactly: rounding could put the upper bound
    // just below the lower, which std::clamp does not allow.
    limited.focus.y = std::clamp(focus.y * photoHeight, halfHeight, std::max(halfHeight, photoHeight - halfHeight)) / photoHeight;
    return limited;
}

ui::Rect PhotoPlacement::visibleRect(double photoWidth, double photoHeight) const
{
    PhotoPlacement limited = limitedFor(photoWidth, photoHeight);
    const double scale = pointsPerPixel(limited.zoom, photoWidth, photoHeight);
    const double width = screenSize.width / scale, height = screenSize.height / scale;
    return ui::Rect(limited.focus.x * photoWidth - width / 2, limited.focus.y * photoHeight - height / 2, width, height);
}

PhotoPlacement PhotoPlacement::panned(ui::Point byPoints, double photoWidth, double photoHeight) const
{
    // Starting from the limited focus makes the drag count from what is on the screen, not from a
    // stored focus beyond the edge.
    PhotoPlacement moved = limitedFor(photoWidth, photoHeight);
    const double scale = pointsPerPixel(moved.zoom, photoWidth, photoHeight);
    // Subtracted because the photo moving right brings a point further left to the centre. At
    // scale 0.5, 50 points are 100 pixels, which on a width of 1000 moves the focus from 0.5 to
    // 0.4.
    moved.focus.x -= byPoints.x / scale / photoWidth;
    moved.focus.y -= byPoints.y / scale / photoHeight;
    return moved.limitedFor(photoWidth, photoHeight);
}

PhotoPlacement PhotoPlacement::zoomed(double factor, ui::Point aboutPoint, double photoWidth, double photoHeight) const
{
    PhotoPlacement before = limitedFor(photoWidth, photoHeight);
    const double oldScale = pointsPerPixel(before.zoom, photoWidth, photoHeight);
    // The photo's pixel under the point, which should stay under it.
    const double pixelX = before.focus.x * photoWidth + (aboutPoint.x - screenCentre.x) / oldScale;
    const double pixelY = before.focus.y * photoHeight + (aboutPoint.y - screenCentre.y) / oldScale;
    PhotoPlacement after = before;
    // Clamped before the new scale is taken, so that the focus is worked out for the zoom really
    // reached; at the maximum, zooming in further moves nothing.
    after.zoom = std::clamp(before.zoom * factor, minimumZoom, maximumZoom);
    const double newScale = pointsPerPixel(after.zoom, photoWidth, photoHeight);
    // With a width of 1000, focus 0.5 and scale 0.5, the point 80 right of the centre lies over
    // pixel 660. Doubling the zoom gives scale 1 and focus (660 - 80) / 1000 = 0.58.
    after.focus.x = (pixelX - (aboutPoint.x - screenCentre.x) / newScale) / photoWidth;
    after.focus.y = (pixelY - (aboutPoint.y - screenCentre.y) / newScale) / photoHeight;
    return after.limitedFor(photoWidth, photoHeight);
}

core::Value PhotoPlacement::toValue() const
{
    return core::Value {
        { "zoom", zoom },
        { "focus", core::Value::array({ focus.x, focus.y }) },
        { "dim", dim },
        { "blur", blur },
    };
}

std::optional<PhotoPlacement> PhotoPlacement::fromValue(const core::Value& value)
{
    if (!value.is_object())
        return std::nullopt;
    PhotoPlacement placement;
    // A missing key counts as success and leaves the default in place; a wrong type or a number
    // that is not finite rejects the whole value.
    auto number = [&](const char* key, double& into) {
        auto found = value.find(key);
        if (found == value.end())
            return true;
        if (!found->is_number() || !std::isfinite(found->get<double>()))
            return false;
        into = found->get<double>();
        return true;
    };
    if (!number("zoom", placement.zoom) || !number("dim", placement.dim) || !number("blur", placement.blur))
        return std::nullopt;
    if (auto focus = value.find("focus"); focus != value.end()) {
        if (!focus->is_array() || focus->size() != 2 || !(*focus)[0].is_number() || !(*focus)[1].is_number())
            return std::nullopt;
        placement.focus = { (*focus)[0].get<double>(), (*focus)[1].get<double>() };
        if (!std::isfinite(placement.focus.x) || !std::isfinite(placement.focus.y))
            return std::nullopt;
        // Done after the finiteness check, because std::clamp would let a NaN through.
        placement.focus.x = std::clamp(placement.focus.x, 0.0, 1.0);
        placement.focus.y = std::clamp(placement.focus.y, 0.0, 1.0);
    }
    PhotoPlacement limited = placement;
    limited.zoom = std::clamp(placement.zoom, minimumZoom, maximumZoom);
    limited.dim = std::clamp(placement.dim, 0.0, maximumDim);
    limited.blur = std::clamp(placement.blur, 0.0, maximumBlur);
    return limited;
}

}
