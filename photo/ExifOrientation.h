#pragma once

#include <string_view>

namespace tintwright {

// The orientation tag of an EXIF block (libexif): how the stored pixels must be turned to stand upright.
class ExifOrientation {
public:
    // From an EXIF block, with or without the "Exif\0\0" header that JPEG's APP1 segment puts before the
    // TIFF data (PNG's eXIf and WebP's EXIF chunks hold the TIFF data alone). 1 (upright) when there is no
    // such tag or its value lies outside 1 to 8.
    static int fromExif(std::string_view exif);
};

}
