#pragma once

#include "photo/DecodedPixels.h"
#include "photo/Photo.h"

#include <memory>
#include <string>
#include <string_view>

namespace tintwright {

// A photo read, or why it could not be.
struct PhotoReading {
    std::shared_ptr<const Photo> photo;
    // Empty when the photo was read.
    std::string problem;
};

// Reads a JPEG, PNG, WebP or HEIC from its bytes, whatever the file's name says, refusing a picture over
// the pixel limit from its header before decoding it. The request lets JPEG decode at a reduced scale.
class PhotoReader {
public:
    static PhotoReading read(std::string_view bytes, DecodeRequest request = {});
};

}
