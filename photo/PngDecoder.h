#pragma once

#include "photo/DecodedPixels.h"

#include <string>
#include <string_view>

namespace tintwright {

// Reads a PNG with libpng: every bit depth and colour type (palette, grey, 16-bit, with or without
// alpha or a transparent colour) as 8-bit grey or RGB with or without alpha, with its ICC profile (iCCP)
// and EXIF orientation (eXIf). The size asked for is not used: PNG has no reduced-scale decoding.
class PngDecoder {
public:
    // Fails, saying why the bytes could not be decoded. Fills the caller's pixels, so that
    // nothing with a destructor lives where the library may jump back on an error (setjmp).
    static core::Result<void> decode(std::string_view bytes, DecodeRequest request, DecodedPixels& pixels);
};

}
