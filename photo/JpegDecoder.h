#pragma once

#include "photo/DecodedPixels.h"

#include <string>
#include <string_view>

namespace tintwright {

// Reads a JPEG with libjpeg-turbo: YCbCr, RGB, grey and CMYK (Adobe's inverted form too), its ICC profile
// (APP2) and EXIF orientation (APP1). Decodes at the smallest of libjpeg's scales (n/8) that still covers
// the size asked for, which for a phone photo shown on a phone screen is a fraction of the work.
class JpegDecoder {
public:
    // Fails, saying why the bytes could not be decoded ("the file is cut short"). Fills the caller's pixels,
    // so that nothing with a destructor lives where the library may jump back on an error (setjmp).
    static core::Result<void> decode(std::string_view bytes, DecodeRequest request, DecodedPixels& pixels);
};

}
