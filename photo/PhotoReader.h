#pragma once

#include "photo/DecodedPixels.h"
#include "photo/Photo.h"
#include "platform/core/Result.h"

#include <memory>
#include <string_view>

namespace tintwright {

// Reads a JPEG, PNG, WebP or HEIC from its bytes, whatever the file's name says, refusing a picture over
// the pixel limit from its header before decoding it. The request lets JPEG decode at a reduced scale.
// Fails, saying why ("not a JPEG, PNG, WebP or HEIC image", "HEIC: the file is cut short").
class PhotoReader {
public:
    static core::Result<std::shared_ptr<const Photo>> read(std::string_view bytes, DecodeRequest request = {});
};

}
