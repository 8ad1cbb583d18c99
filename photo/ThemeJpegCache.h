#pragma once

#include "photo/BackgroundPhoto.h"
#include "photo/DecodedPixels.h"
#include "photo/Photo.h"
#include "photo/PhotoPlacement.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tintwright {

// The theme's background image as one process's saves make it (PlacedPhoto::themeJpeg), kept from one
// save to the next: the original as last decoded, and the image last made with its placement. A save whose
// photo and placement are as before makes nothing again; one whose photo was only panned, veiled or
// blurred places the decoded photo anew without decoding it again. Each image is byte for byte the one
// PlacedPhoto::themeJpeg makes of the same photo. Saves may use it from any thread, one at a time or not.
class ThemeJpegCache {
public:
    // As PlacedPhoto::themeJpeg(background): the image, or why the original cannot be read.
    core::Result<std::vector<uint8_t>> themeJpeg(const BackgroundPhoto& background);

private:
    std::mutex m_mutex;
    // The original the decode and the image are of.
    std::string m_original;
    std::optional<DecodeRequest> m_request;
    std::shared_ptr<const Photo> m_decoded;
    std::optional<PhotoPlacement> m_placement;
    std::vector<uint8_t> m_jpeg;
};

}
