/*
 * Turns the bytes of a picture file into an upright sRGB photo. The format found from the bytes
 * picks the decoder, which fills one DecodedPixels; its samples are converted to a bitmap, the
 * bitmap is turned by the orientation, and the result is wrapped with the file's full size. A
 * failure at any step ends the reading with a message.
 */
#include "photo/PhotoReader.h"

#include "photo/HeifDecoder.h"
#include "photo/JpegDecoder.h"
#include "photo/PngDecoder.h"
#include "photo/SrgbConversion.h"
#include "photo/UprightTurn.h"
#include "photo/WebpDecoder.h"


namespace tintwright {

namespace {

core::Result<void> decode(PhotoFormat format, std::string_view bytes, DecodeRequest request, DecodedPixels& pixels)
{
    switch (format) {
    case PhotoFormat::Jpeg: return JpegDecoder::decode(bytes, request, pixels);
    case PhotoFormat::Png: return PngDecoder::decode(bytes, request, pixels);
    case PhotoFormat::WebP: return WebpDecoder::decode(bytes, request, pixels);
    case PhotoFormat::Heic: return HeifDecoder::decode(bytes, request, pixels);
    }
    // Reached only by a value outside the enumeration.
    return core::Failure("not a JPEG, PNG, WebP or HEIC image");
}

}

core::Result<std::shared_ptr<const Photo>> PhotoReader::read(std::string_view bytes, DecodeRequest request)
{
    auto format = sniffPhotoFormat(bytes);
    if (!format)
        return core::Failure(bytes.empty() ? "the file is empty" : "not a JPEG, PNG, WebP or HEIC image");
    DecodedPixels pixels;
    // The decoder's reason gets the format's name in front, as in "JPEG: the file is cut short".
    if (auto decoded = decode(*format, bytes, request, pixels); !decoded.ok())
        return core::Failure(std::string(photoFormatName(*format)) + ": " + decoded.failure().message());

    ui::Bitmap stored = SrgbConversion::toBitmap(pixels);
    if (!stored.isValid())
        return core::Failure("out of memory");
    ui::Bitmap upright = UprightTurn::apply(std::move(stored), pixels.orientation);
    if (!upright.isValid())
        return core::Failure("out of memory");
    // The full size comes from the file's own sides, since the bitmap may be a reduced decode. A
    // file of 4000 x 3000 whose orientation swaps the sides is reported as 3000 x 4000.
    bool swaps = orientationSwapsSides(pixels.orientation);
    auto picture = std::move(upright).intoImage(1.0);
    return std::shared_ptr<const Photo>(std::make_shared<Photo>(std::move(picture), *format,
        swaps ? pixels.fileHeight : pixels.fileWidth, swaps ? pixels.fileWidth : pixels.fileHeight));
}

}
