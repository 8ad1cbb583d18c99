/*
 * Walks the upright bitmap and fetches each pixel from its place in the stored one, so every
 * target pixel is written exactly once.
 */
#include "photo/UprightTurn.h"

#include "photo/DecodedPixels.h"

#include <cstdint>

namespace tintwright {

ui::Bitmap UprightTurn::apply(ui::Bitmap stored, int orientation)
{
    // A value outside 1 to 8 is treated like 1: the photo stays as stored.
    if (orientation < 2 || orientation > 8)
        return stored;
    const int width = stored.pixelWidth(), height = stored.pixelHeight();
    const bool swaps = orientationSwapsSides(orientation);
    ui::Bitmap upright(swaps ? height : width, swaps ? width : height);
    if (!upright.isValid())
        return upright;
    const ui::Bitmap& from = stored;
    const int toWidth = upright.pixelWidth(), toHeight = upright.pixelHeight();
    auto source = [&](int x, int y) { return from.row(y)[x]; };
    for (int y = 0; y < toHeight; ++y) {
        uint32_t* row = upright.row(y);
        for (int x = 0; x < toWidth; ++x) {
            switch (orientation) {
            case 2: row[x] = source(width - 1 - x, y); break;
            case 3: row[x] = source(width - 1 - x, height - 1 - y); break;
            case 4: row[x] = source(x, height - 1 - y); break;
            case 5: row[x] = source(y, x); break;
            // A stored 4 by 3 becomes 3 by 4, and its top left pixel (0, 0) comes from stored (0,
            // 2), the bottom left: a clockwise quarter turn.
            case 6: row[x] = source(y, height - 1 - x); break;
            case 7: row[x] = source(width - 1 - y, height - 1 - x); break;
            default: row[x] = source(width - 1 - y, x); break;
            }
        }
    }
    return upright;
}

}
