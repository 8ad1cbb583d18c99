#pragma once

#include "photo/DecodedPixels.h"

#include <string>
#include <string_view>

namespace tintwright {

// Reads a still WebP (lossy or lossless, with or without alpha) with libwebp, with its ICC profile (ICCP)
// and EXIF orientation (EXIF) through libwebp's demuxer.
class WebpDecoder {
public:
    // Fails, saying why the bytes could not be decoded. Fills the caller's pixels, so that
    // nothing with a destructor lives where the library may jump back on an error (setjmp).
    static core::Result<void> decode(std::string_view bytes, DecodeRequest request, DecodedPixels& pixels);
};

}
