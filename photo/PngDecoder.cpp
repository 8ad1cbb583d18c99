#include "photo/PngDecoder.h"

#include "photo/ExifOrientation.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace tintwright {

namespace {

// libpng's errors jump back to decode() through png_jmpbuf, with the message kept here; reading past the
// end of the bytes is such an error.
struct Reading {
    std::string_view bytes;
    size_t offset { 0 };
    char message[200] {};
    bool cutShort { false };
};

void readBytes(png_structp png, png_bytep into, size_t count)
{
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    if (count > reading->bytes.size() - reading->offset) {
        reading->cutShort = true;
        png_error(png, "the file is cut short");
    }
    std::memcpy(into, reading->bytes.data() + reading->offset, count);
    reading->offset += count;
}

void keepError(png_structp png, png_const_charp message)
{
    auto* reading = static_cast<Reading*>(png_get_error_ptr(png));
    std::strncpy(reading->message, message, sizeof reading->message - 1);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) { }

}

core::Result<void> PngDecoder::decode(std::string_view bytes, DecodeRequest, DecodedPixels& pixels)
{
    // Nothing with a destructor lives between setjmp and the jumps back to it: the pixels are the caller's.
    Reading reading { .bytes = bytes };
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, keepError, ignoreWarning);
    if (!png)
        return core::Failure("out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return core::Failure("out of memory");
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return core::Failure(reading.message);
    }
    png_set_read_fn(png, &reading, readBytes);
    // The size is checked here, not by libpng's own limits, so that the message is the same for every format.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (auto size = checkPhotoSize(width, height); !size.ok()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return size;
    }
    pixels.fileWidth = pixels.width = static_cast<int>(width);
    pixels.fileHeight = pixels.height = static_cast<int>(height);

    png_charp iccName = nullptr;
    int compression = 0;
    png_bytep icc = nullptr;
    png_uint_32 iccLength = 0;
    if (png_get_iCCP(png, info, &iccName, &compression, &icc, &iccLength))
        pixels.iccProfile.assign(reinterpret_cast<const char*>(icc), iccLength);
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, a transparent colour to alpha
    png_set_scale_16(png);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    int channels = png_get_channels(png, info);
    switch (channels) {
    case 1: pixels.layout = DecodedPixels::Layout::Gray; break;
    case 2: pixels.layout = DecodedPixels::Layout::GrayAlpha; break;
    case 3: pixels.layout = DecodedPixels::Layout::Rgb; break;
    default: pixels.layout = DecodedPixels::Layout::Rgba; break;
    }
    pixels.stride = png_get_rowbytes(png, info);
    pixels.samples.resize(pixels.stride * height);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels.row(static_cast<int>(y)), nullptr);
    // The orientation may be given after the pixels.
    png_read_end(png, info);
    png_uint_32 exifLength = 0;
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png, info, &exifLength, &exif) && exifLength > 0)
        pixels.orientation = ExifOrientation::fromExif(std::string_view(reinterpret_cast<const char*>(exif), exifLength));
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
}

}
