#pragma once

#include <cstdint>
#include <vector>

namespace ui {

class Image;

// The JPEG file bytes of the image at its pixel size (TurboJPEG, 4:2:0). Quality is on the 0..1 scale;
// 0.8 becomes TurboJPEG quality 80. JPEG has no alpha: premultiplied pixels come out flattened over black.
// Empty on failure.
std::vector<uint8_t> jpegRepresentation(const Image& image, float quality);

// The same bytes as jpegRepresentation gives for an image of width x height pixels that are all the
// colour of the sample's top-left pixel, made without such an image: libjpeg's raw-data mode encodes one
// constant row of each colour component over and over, so the cost is the encoding alone, with no
// picture to fill, copy or convert. Empty on failure (an empty sample, a size below 1 pixel).
std::vector<uint8_t> uniformJpegRepresentation(const Image& sample, int width, int height, float quality);

}
