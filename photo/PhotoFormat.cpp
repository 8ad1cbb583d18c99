/*
 * Tells a picture's format from its leading bytes and maps the format to its display name and file
 * extension. The signatures are tried in turn, and the HEIF test, which has to walk a list of
 * brands, comes last.
 */
#include "photo/PhotoFormat.h"

#include <algorithm>
#include <cstdint>

namespace tintwright {

std::optional<PhotoFormat> sniffPhotoFormat(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return PhotoFormat::Jpeg;
    if (bytes.starts_with("\x89PNG\r\n\x1A\n"))
        return PhotoFormat::Png;
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP")
        return PhotoFormat::WebP;
    // An ISO media file: a box "ftyp" whose major or compatible brands name a HEIF image.
    if (bytes.size() >= 16 && bytes.substr(4, 4) == "ftyp") {
        // The size is stored big-endian; the casts to uint8_t keep a byte of 0x80 or more from
        // being sign-extended into the others.
        uint32_t boxSize = (uint8_t(bytes[0]) << 24) | (uint8_t(bytes[1]) << 16) | (uint8_t(bytes[2]) << 8) | uint8_t(bytes[3]);
        // Cut to the bytes at hand, so a size larger than the input cannot lead the loop past its
        // end. In a 24-byte box the brands read are at 8, 16 and 20.
        std::string_view box = bytes.substr(0, std::min<size_t>(boxSize, bytes.size()));
        for (size_t at = 8; at + 4 <= box.size(); at += 4) {
            if (at == 12)
                continue; // the minor version
            std::string_view brand = box.substr(at, 4);
            for (std::string_view heif : { "heic", "heix", "heim", "heis", "mif1", "msf1", "hevc", "hevx" })
                if (brand == heif)
                    return PhotoFormat::Heic;
        }
    }
    return std::nullopt;
}

std::string_view photoFormatName(PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::Jpeg: return "JPEG";
    case PhotoFormat::Png: return "PNG";
    case PhotoFormat::WebP: return "WebP";
    case PhotoFormat::Heic: return "HEIC";
    }
    return "";
}

std::string_view photoFormatExtension(PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::Jpeg: return "jpg";
    case PhotoFormat::Png: return "png";
    case PhotoFormat::WebP: return "webp";
    case PhotoFormat::Heic: return "heic";
    }
    return "";
}

}
