#pragma once

#include "photo/DecodedPixels.h"

#include <string>
#include <string_view>

namespace tintwright {

// Reads a HEIC with libheif: its primary image, as the phone shows it when a file holds several (a burst,
// a depth map, thumbnails), with its ICC profile, or the one its colour code points (nclx) make. libheif
// turns the picture by the file's own rotation and mirroring boxes, which HEIF makes authoritative over any
// EXIF orientation, so the orientation given is 1.
class HeifDecoder {
public:
    // Fails, saying why the bytes could not be decoded. Fills the caller's pixels, so that
    // nothing with a destructor lives where the library may jump back on an error (setjmp).
    static core::Result<void> decode(std::string_view bytes, DecodeRequest request, DecodedPixels& pixels);
};

}
