#pragma once

#include "photo/BackgroundPhoto.h"
#include "photo/DecodedPixels.h"
#include "photo/Photo.h"
#include "photo/PhotoPlacement.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tintwright {

// A photo drawn as its placement shows it on the whole screen: cropped and scaled to cover it, blurred,
// then veiled.
class PlacedPhoto {
public:
    // The theme's background image: the screen at the theme's 4 pixels a point, as the phone's 2x screen
    // shows a "ListBackground@2x.jpg".
    static constexpr int themeWidth = 1280;
    static constexpr int themeHeight = 2272;
    static constexpr float themeJpegQuality = 0.92f;

    // The placed photo at width x height pixels (the screen's 320 x 568 points at any scale), opaque ARGB32,
    // its scale the pixels per point. Null only when out of memory.
    static std::shared_ptr<ui::Image> render(const Photo& photo, const PhotoPlacement& placement, int width, int height);

    // What the original is decoded to for the placement at that size: as finely as the size and zoom need.
    static DecodeRequest decodeRequest(const PhotoPlacement& placement, int width, int height);
    // The same from the photo's original, decoded as decodeRequest says. Fails, saying why, when the
    // original cannot be read.
    static core::Result<std::shared_ptr<ui::Image>> render(const BackgroundPhoto& background, int width, int height);

    // The theme's background image as a save writes it: themeWidth x themeHeight, sRGB, baseline JPEG at
    // quality 92. Empty when it cannot be made.
    static std::vector<uint8_t> themeJpeg(const Photo& photo, const PhotoPlacement& placement);
    // The same from the photo's original; fails, saying why, when it cannot be read.
    static core::Result<std::vector<uint8_t>> themeJpeg(const BackgroundPhoto& background);
};

}
