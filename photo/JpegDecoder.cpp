#include "photo/JpegDecoder.h"

#include "photo/ExifOrientation.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <jerror.h>

namespace tintwright {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to decode(),
// with the message kept. Running out of data is only a warning to libjpeg (it pads the picture with grey);
// a background made of half a photo is no answer, so it is fatal here too.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOnError(j_common_ptr info)
{
    auto* error = reinterpret_cast<ErrorJump*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

void failOnEndOfData(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        jumpOnError(info);
}

// The scale numerator (over 8) at which the picture still covers the request.
unsigned int scaleFor(const jpeg_decompress_struct& info, DecodeRequest request, int orientation)
{
    if (request.coverWidth <= 0 || request.coverHeight <= 0)
        return 8;
    double width = info.image_width, height = info.image_height;
    if (orientationSwapsSides(orientation))
        std::swap(width, height);
    double needed = std::max(request.coverWidth / width, request.coverHeight / height);
    return static_cast<unsigned int>(std::clamp(std::ceil(needed * 8 - 1e-9), 1.0, 8.0));
}

// The markers decode() needs, read once the header is in: the EXIF orientation, and the ICC profile
// (libjpeg joins its chunks).
int orientationOf(jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length > 6
            && std::string_view(reinterpret_cast<const char*>(marker->data), 6) == std::string_view("Exif\0\0", 6))
            return ExifOrientation::fromExif(
                std::string_view(reinterpret_cast<const char*>(marker->data), marker->data_length));
    }
    return 1;
}

}

core::Result<void> JpegDecoder::decode(std::string_view bytes, DecodeRequest request, DecodedPixels& pixels)
{
    // Nothing with a destructor lives between setjmp and the jumps back to it: the pixels are the caller's.
    jpeg_decompress_struct info {};
    ErrorJump error {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    error.manager.emit_message = failOnEndOfData;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        if (error.manager.msg_code == JWRN_JPEG_EOF)
            return core::Failure("the file is cut short");
        return core::Failure(error.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);

    if (auto size = checkPhotoSize(info.image_width, info.image_height); !size.ok()) {
        jpeg_destroy_decompress(&info);
        return size;
    }
    pixels.fileWidth = static_cast<int>(info.image_width);
    pixels.fileHeight = static_cast<int>(info.image_height);
    pixels.orientation = orientationOf(info);
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    if (jpeg_read_icc_profile(&info, &icc, &iccLength)) {
        pixels.iccProfile.assign(reinterpret_cast<const char*>(icc), iccLength);
        std::free(icc);
    }

    int channels = 3;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        pixels.layout = DecodedPixels::Layout::Gray;
        channels = 1;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        pixels.layout = info.saw_Adobe_marker ? DecodedPixels::Layout::InvertedCmyk : DecodedPixels::Layout::Cmyk;
        channels = 4;
        break;
    default:
        // Without a profile the samples are sRGB already and go straight into the surface's byte order.
        if (pixels.iccProfile.empty()) {
            info.out_color_space = JCS_EXT_BGRA;
            pixels.layout = DecodedPixels::Layout::Bgra;
            channels = 4;
        } else {
            info.out_color_space = JCS_RGB;
            pixels.layout = DecodedPixels::Layout::Rgb;
        }
        break;
    }
    info.scale_num = scaleFor(info, request, pixels.orientation);
    info.scale_denom = 8;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    pixels.stride = static_cast<size_t>(pixels.width) * channels;
    pixels.samples.resize(pixels.stride * pixels.height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[16];
        JDIMENSION count = std::min<JDIMENSION>(16, info.output_height - info.output_scanline);
        for (JDIMENSION k = 0; k < count; ++k)
            rows[k] = pixels.row(static_cast<int>(info.output_scanline + k));
        jpeg_read_scanlines(&info, rows, count);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {};
}

}
