#pragma once

#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// A picture as a decoder gives it, before it is turned upright and into sRGB: rows of 8-bit samples in the
// file's own colour space, with the colour profile and orientation the file carries.
struct DecodedPixels {
    enum class Layout {
        Gray,
        GrayAlpha,
        Rgb,
        Rgba,
        // In the byte order of an ARGB32 image surface on this machine, alpha not premultiplied.
        Bgra,
        Cmyk,
        // CMYK stored with 255 for no ink, as Adobe's JPEGs store it.
        InvertedCmyk,
    };

    int width { 0 };
    int height { 0 };
    Layout layout { Layout::Rgb };
    size_t stride { 0 };
    std::vector<uint8_t> samples;
    // The embedded ICC profile; empty when the file has none.
    std::string iccProfile;
    // The EXIF orientation still to apply (1 to 8; 1 is upright).
    int orientation { 1 };
    // The size of the whole picture in the file, before any scaled decoding and before orientation.
    int fileWidth { 0 };
    int fileHeight { 0 };

    uint8_t* row(int y) { return samples.data() + static_cast<size_t>(y) * stride; }
    const uint8_t* row(int y) const { return samples.data() + static_cast<size_t>(y) * stride; }
};

// What a decoder is asked for: the size in pixels that the upright picture must cover at least, so that a
// decoder able to decode at a reduced scale need not decode more; zero asks for the whole picture.
struct DecodeRequest {
    int coverWidth { 0 };
    int coverHeight { 0 };
};

// The largest picture a background is made from, checked against the size its header gives before
// anything is decoded, so that a small file claiming a huge picture cannot take the memory.
constexpr long long maximumPhotoPixels = 100'000'000;

// Fails, saying why, when width x height is no size a photo may have.
core::Result<void> checkPhotoSize(long long width, long long height);

// Whether an EXIF orientation turns the picture a quarter turn (so its width and height swap).
constexpr bool orientationSwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

}
