#pragma once

#include "photo/DecodedPixels.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tintwright {

// Turns decoded samples into an opaque ARGB32 image surface in sRGB. An embedded ICC profile (a phone's
// Display P3, a printer's CMYK) is converted with LittleCMS 2, so colours come out as the photo shows them
// rather than washed out or shifted. Without one, RGB and grey are taken as sRGB and CMYK is turned into
// RGB by its inks alone; a profile that cannot be read, or that is made for another colour space than the
// samples, counts as none. Transparent parts are laid over black, as the theme's JPEG lays them.
class SrgbConversion {
public:
    // Null only when the surface cannot be made (out of memory).
    static cairo_surface_t* toSurface(const DecodedPixels& pixels);
};

}
