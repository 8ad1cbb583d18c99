/*
 * Checks a picture's dimensions against the pixel limit.
 */
#include "photo/DecodedPixels.h"

#include <fmt/format.h>

namespace tintwright {

core::Result<void> checkPhotoSize(long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return core::Failure("the picture has no pixels");
    // 10,000 x 10,000 is exactly the limit and passes; 10,001 x 10,000 fails.
    if (width * height > maximumPhotoPixels)
        return core::Failure(fmt::format("the picture is {} x {} pixels, over the limit of {} megapixels", width, height,
            maximumPhotoPixels / 1'000'000));
    return {};
}

}
