#pragma once

#include "photo/DecodedPixels.h"
#include "platform/graphics/Bitmap.h"

namespace tintwright {

// Turns decoded samples into an opaque bitmap in sRGB. An embedded ICC profile (a phone's
// Display P3, a printer's CMYK) is converted with LittleCMS 2, so colours come out as the photo shows them
// rather than washed out or shifted. Without one, RGB and grey are taken as sRGB and CMYK is turned into
// RGB by its inks alone; a profile that cannot be read, or that is made for another colour space than the
// samples, counts as none. Transparent parts are laid over black, as the theme's JPEG lays them.
class SrgbConversion {
public:
    // Not valid only when the bitmap cannot be made (out of memory).
    static ui::Bitmap toBitmap(const DecodedPixels& pixels);
};

}
