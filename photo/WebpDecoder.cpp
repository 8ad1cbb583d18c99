/*
 * Decodes a still WebP into four bytes a pixel. The header is read first, so that a refused size
 * or an animation ends the work before the samples are allocated. The demuxer then supplies the
 * profile and the orientation, and the profile has to be known before the decode because it
 * decides the byte order asked of libwebp.
 */
#include "photo/WebpDecoder.h"

#include "photo/ExifOrientation.h"
#include "platform/core/Handle.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>

namespace tintwright {

namespace {

std::string statusMessage(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA: return "the file is cut short";
    case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "the WebP uses a feature that cannot be read";
    default: return "the WebP data is damaged";
    }
}

// Gives the first chunk with this four-letter code, or an empty view when there is none. The view
// points into the file's bytes, not into the iterator, so releasing the iterator does not end it.
std::string_view chunk(WebPDemuxer* demuxer, const char* fourcc)
{
    WebPChunkIterator iterator;
    if (!WebPDemuxGetChunk(demuxer, fourcc, 1, &iterator))
        return {};
    std::string_view bytes(reinterpret_cast<const char*>(iterator.chunk.bytes), iterator.chunk.size);
    WebPDemuxReleaseChunkIterator(&iterator);
    return bytes;
}

}

core::Result<void> WebpDecoder::decode(std::string_view bytes, DecodeRequest, DecodedPixels& pixels)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    WebPBitstreamFeatures features;
    if (VP8StatusCode status = WebPGetFeatures(data, bytes.size(), &features); status != VP8_STATUS_OK)
        return core::Failure(statusMessage(status));
    TRY(checkPhotoSize(features.width, features.height));
    // The one-call decoders used below handle still images only.
    if (features.has_animation)
        return core::Failure("an animated WebP cannot be a background");

    // The chunks' bytes lie inside `bytes`, which outlives the demuxer.
    WebPData whole { data, bytes.size() };
    core::Handle<WebPDemuxer, WebPDemuxDelete> demuxer(WebPDemux(&whole));
    // The profile and orientation are extras: when the demuxer cannot be made, the pixels are
    // still decoded, as sRGB and as stored.
    if (demuxer) {
        pixels.iccProfile = std::string(chunk(demuxer.get(), "ICCP"));
        if (std::string_view exif = chunk(demuxer.get(), "EXIF"); !exif.empty())
            pixels.orientation = ExifOrientation::fromExif(exif);
    }

    pixels.fileWidth = pixels.width = features.width;
    pixels.fileHeight = pixels.height = features.height;
    pixels.stride = static_cast<size_t>(features.width) * 4;
    pixels.samples.resize(pixels.stride * features.height);
    // Without a profile the samples are sRGB already and go straight into the surface's byte order.
    pixels.layout = pixels.iccProfile.empty() ? DecodedPixels::Layout::Bgra : DecodedPixels::Layout::Rgba;
    uint8_t* decoded = pixels.layout == DecodedPixels::Layout::Bgra
        ? WebPDecodeBGRAInto(data, bytes.size(), pixels.samples.data(), pixels.samples.size(), static_cast<int>(pixels.stride))
        : WebPDecodeRGBAInto(data, bytes.size(), pixels.samples.data(), pixels.samples.size(), static_cast<int>(pixels.stride));
    // A null result does not say what went wrong, so the message names both likely causes. The
    // samples may be partly written by then.
    if (!decoded)
        return core::Failure("the WebP data is damaged or cut short");
    return {};
}

}
