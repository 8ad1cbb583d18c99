#include "photo/PhotoReader.h"

#include "photo/HeifDecoder.h"
#include "photo/JpegDecoder.h"
#include "photo/PngDecoder.h"
#include "photo/SrgbConversion.h"
#include "photo/UprightTurn.h"
#include "photo/WebpDecoder.h"

#include <cairo.h>

namespace tintwright {

namespace {

PhotoReading failure(std::string problem)
{
    return { .photo = nullptr, .problem = std::move(problem) };
}

}

PhotoReading PhotoReader::read(std::string_view bytes, DecodeRequest request)
{
    auto format = sniffPhotoFormat(bytes);
    if (!format)
        return failure(bytes.empty() ? "the file is empty" : "not a JPEG, PNG, WebP or HEIC image");
    DecodedPixels pixels;
    std::string problem;
    switch (*format) {
    case PhotoFormat::Jpeg: problem = JpegDecoder::decode(bytes, request, pixels); break;
    case PhotoFormat::Png: problem = PngDecoder::decode(bytes, request, pixels); break;
    case PhotoFormat::WebP: problem = WebpDecoder::decode(bytes, request, pixels); break;
    case PhotoFormat::Heic: problem = HeifDecoder::decode(bytes, request, pixels); break;
    }
    if (!problem.empty())
        return failure(std::string(photoFormatName(*format)) + ": " + problem);

    cairo_surface_t* stored = SrgbConversion::toSurface(pixels);
    if (!stored)
        return failure("out of memory");
    cairo_surface_t* upright = UprightTurn::apply(stored, pixels.orientation);
    cairo_surface_destroy(stored);
    if (!upright)
        return failure("out of memory");
    bool swaps = orientationSwapsSides(pixels.orientation);
    auto picture = std::make_shared<ui::Image>(upright, 1.0);
    return { .photo = std::make_shared<Photo>(std::move(picture), *format, swaps ? pixels.fileHeight : pixels.fileWidth,
                 swaps ? pixels.fileWidth : pixels.fileHeight),
        .problem = {} };
}

}
