#include "photo/DecodedPixels.h"

#include <fmt/format.h>

namespace tintwright {

std::string checkPhotoSize(long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return "the picture has no pixels";
    if (width * height > maximumPhotoPixels)
        return fmt::format("the picture is {} x {} pixels, over the limit of {} megapixels", width, height,
            maximumPhotoPixels / 1'000'000);
    return "";
}

}
