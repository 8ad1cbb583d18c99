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
    // "" on success; otherwise why the bytes could not be decoded ("the file is cut short").
    static std::string decode(std::string_view bytes, DecodeRequest request, DecodedPixels& pixels);
};

}
