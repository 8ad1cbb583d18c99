#pragma once

#include <cstdint>
#include <vector>

namespace ui {

class Image;

// The JPEG file bytes of the image at its pixel size (TurboJPEG, 4:2:0). Quality is on the 0..1 scale;
// 0.8 becomes TurboJPEG quality 80. JPEG has no alpha: premultiplied pixels come out flattened over black.
// Empty on failure.
std::vector<uint8_t> jpegRepresentation(const Image& image, float quality);

}
