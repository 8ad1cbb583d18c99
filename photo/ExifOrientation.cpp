/*
 * Reads the orientation tag from an EXIF block's first directory, falling back to 1 whenever it
 * can't be used.
 */
#include "photo/ExifOrientation.h"

#include "platform/core/Handle.h"

#include <libexif/exif-data.h>

#include <memory>
#include <string>

namespace tintwright {

int ExifOrientation::fromExif(std::string_view exif)
{
    // The length is explicit because the literal holds NULs, at which it would otherwise end.
    constexpr std::string_view header("Exif\0\0", 6);
    std::string block = exif.starts_with(header) ? std::string(exif) : std::string(header) + std::string(exif);
    core::Handle<ExifData, exif_data_unref> data(exif_data_new());
    if (!data)
        return 1;
    exif_data_load_data(data.get(), reinterpret_cast<const unsigned char*>(block.data()), block.size());
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2)
        return 1;
    // Byte order matters: 00 06 is 6 in big-endian but 1536 in little-endian, which becomes 1.
    int orientation = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

}
