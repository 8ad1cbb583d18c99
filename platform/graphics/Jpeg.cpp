#include "platform/graphics/Jpeg.h"

#include "platform/graphics/Image.h"

#include <algorithm>
#include <bit>
#include <cairo.h>
#include <cmath>
#include <turbojpeg.h>

namespace ui {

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
    int jpegQuality = std::clamp(static_cast<int>(std::lround(quality * 100.0)), 1, 100);

    tjhandle encoder = tjInitCompress();
    if (!encoder)
        return {};
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    std::vector<uint8_t> bytes;
    if (tjCompress2(encoder, pixels, width, cairo_image_surface_get_stride(surface), height, pixelFormat,
            &jpeg, &jpegSize, TJSAMP_420, jpegQuality, 0) == 0)
        bytes.assign(jpeg, jpeg + jpegSize);
    tjFree(jpeg);
    tjDestroy(encoder);
    return bytes;
}

}
