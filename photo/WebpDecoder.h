#pragma once

#include "photo/DecodedPixels.h"

#include <string>
#include <string_view>

namespace tintwright {

// Reads a still WebP (lossy or lossless, with or without alpha) with libwebp, with its ICC profile (ICCP)
// and EXIF orientation (EXIF) through libwebp's demuxer.
class WebpDecoder {
public:
    // "" on success; otherwise why the bytes could not be decoded.
    static std::string decode(std::string_view bytes, DecodeRequest request, DecodedPixels& pixels);
};

}
