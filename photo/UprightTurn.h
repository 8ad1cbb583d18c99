#pragma once

#include "platform/graphics/Bitmap.h"

namespace tintwright {

// Turns a bitmap as an EXIF orientation says (1 to 8: as stored, mirrored, half turn,
// flipped, transposed, quarter turn clockwise, transversed, quarter turn anticlockwise), so that the
// picture stands upright. Every pixel is moved whole, never resampled.
class UprightTurn {
public:
    // A new bitmap (the stored one itself for orientation 1); not valid when out of memory.
    static ui::Bitmap apply(ui::Bitmap stored, int orientation);
};

}
