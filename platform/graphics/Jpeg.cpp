#include "platform/graphics/Jpeg.h"

#include "platform/graphics/Image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cairo.h>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <jpeglib.h>
#include <turbojpeg.h>

namespace ui {

namespace {

int turboJpegQuality(float quality)
{
    return std::clamp(static_cast<int>(std::lround(quality * 100.0)), 1, 100);
}

// libjpeg's own fixed-point RGB to YCbCr conversion (16 fraction bits, rounded as its tables round), so
// that the samples are exactly those the encoder makes from the pixels themselves.
std::array<JSAMPLE, 3> luminanceAndChroma(long red, long green, long blue)
{
    constexpr int scaleBits = 16;
    constexpr long oneHalf = 1L << (scaleBits - 1);
    constexpr long chromaOffset = long(CENTERJSAMPLE) << scaleBits;
    auto fix = [](double x) { return static_cast<long>(x * (1L << scaleBits) + 0.5); };
    long y = fix(0.29900) * red + fix(0.58700) * green + fix(0.11400) * blue + oneHalf;
    long cb = -fix(0.16874) * red - fix(0.33126) * green + fix(0.5) * blue + chromaOffset + oneHalf - 1;
    long cr = fix(0.5) * red - fix(0.41869) * green - fix(0.08131) * blue + chromaOffset + oneHalf - 1;
    return { static_cast<JSAMPLE>(y >> scaleBits), static_cast<JSAMPLE>(cb >> scaleBits),
        static_cast<JSAMPLE>(cr >> scaleBits) };
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
// encoder, which gives up.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Encodes width x height pixels of the constant samples, reading each component's row from `rows`, which
// are as wide as the image rounded up to whole MCUs. The output buffer is libjpeg's (malloc), freed by the
// caller. Holds no C++ object with a destructor, which the jump on an error would skip.
bool encodeUniform(const JSAMPROW (&rows)[3], int width, int height, int quality, unsigned char** output,
    unsigned long* outputSize)
{
    jpeg_compress_struct info {};
    ErrorJump error {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, output, outputSize);

    // TurboJPEG's settings for 4:2:0 at this quality, so that the bytes are the same as its own.
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = quality >= 96 ? JDCT_ISLOW : JDCT_FASTEST;
    jpeg_set_colorspace(&info, JCS_YCbCr);
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    for (int component = 1; component < 3; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }
    info.raw_data_in = TRUE;
    jpeg_start_compress(&info, TRUE);

    // Each call takes one row of MCUs: 16 rows of luminance and 8 of each chroma component, all the same.
    JSAMPROW componentRows[3][2 * DCTSIZE];
    JSAMPARRAY planes[3];
    for (int component = 0; component < 3; ++component) {
        std::fill_n(componentRows[component], 2 * DCTSIZE, rows[component]);
        planes[component] = componentRows[component];
    }
    while (info.next_scanline < info.image_height)
        jpeg_write_raw_data(&info, planes, 2 * DCTSIZE);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}

std::vector<uint8_t> jpegRepresentation(const Image& image, float quality)
{
    cairo_surface_t* surface = image.surface();
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return {};
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0)
        return {};
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (!pixels)
        return {};

    // Cairo keeps each pixel as one native-endian 32-bit word, alpha in the top byte. The encoder ignores
    // that byte, which flattens the premultiplied colour over black.
    int pixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

    tjhandle encoder = tjInitCompress();
    if (!encoder)
        return {};
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    std::vector<uint8_t> bytes;
    if (tjCompress2(encoder, pixels, width, cairo_image_surface_get_stride(surface), height, pixelFormat,
            &jpeg, &jpegSize, TJSAMP_420, turboJpegQuality(quality), 0) == 0)
        bytes.assign(jpeg, jpeg + jpegSize);
    tjFree(jpeg);
    tjDestroy(encoder);
    return bytes;
}

std::vector<uint8_t> uniformJpegRepresentation(const Image& sample, int width, int height, float quality)
{
    cairo_surface_t* surface = sample.surface();
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) || width <= 0 || height <= 0
        || cairo_image_surface_get_width(surface) <= 0 || cairo_image_surface_get_height(surface) <= 0)
        return {};
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data)
        return {};
    // As in jpegRepresentation, the alpha byte is left out: the premultiplied colour flattened over black.
    uint32_t pixel = *reinterpret_cast<const uint32_t*>(data);
    auto samples = luminanceAndChroma(pixel >> 16 & 0xff, pixel >> 8 & 0xff, pixel & 0xff);

    // The widest padded component row: the luminance's, the width rounded up to a whole 16-pixel MCU.
    size_t rowWidth = (static_cast<size_t>(width) + 2 * DCTSIZE - 1) / (2 * DCTSIZE) * (2 * DCTSIZE);
    std::vector<JSAMPLE> rowSamples[3];
    JSAMPROW rows[3];
    for (int component = 0; component < 3; ++component) {
        rowSamples[component].assign(rowWidth, samples[component]);
        rows[component] = rowSamples[component].data();
    }

    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    std::vector<uint8_t> bytes;
    if (encodeUniform(rows, width, height, turboJpegQuality(quality), &jpeg, &jpegSize))
        bytes.assign(jpeg, jpeg + jpegSize);
    std::free(jpeg);
    return bytes;
}

}
