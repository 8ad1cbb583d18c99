/*
 * Decodes a HEIC's primary image into tightly packed 8-bit RGB or RGBA rows. The size in the
 * header is checked first, then the colour profile is fetched, and only then are the pixels
 * decoded and copied out of libheif's buffer. Each libheif object goes into an owning handle as
 * soon as it is obtained, so the early returns release it.
 */
#include "photo/HeifDecoder.h"

#include "photo/NclxProfile.h"

#include "platform/core/Handle.h"

#include <libheif/heif.h>

#include <cstring>
#include <memory>

namespace tintwright {

namespace {

// A truncated file gets its own wording; otherwise libheif's message is used, or a general one
// when that is null or empty.
std::string messageOf(const heif_error& error)
{
    if (error.code == heif_error_Invalid_input && error.subcode == heif_suberror_End_of_data)
        return "the file is cut short";
    return error.message && *error.message ? error.message : "the HEIC data is damaged";
}

}

// The request is ignored: the whole picture is decoded whatever size has to be covered.
core::Result<void> HeifDecoder::decode(std::string_view bytes, DecodeRequest, DecodedPixels& pixels)
{
    core::Handle<heif_context, heif_context_free> context(heif_context_alloc());
    if (!context)
        return core::Failure("out of memory");
    // The bytes outlive the context.
    if (heif_error error = heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr);
        error.code != heif_error_Ok)
        return core::Failure(messageOf(error));
    heif_image_handle* primary = nullptr;
    if (heif_error error = heif_context_get_primary_image_handle(context.get(), &primary); error.code != heif_error_Ok)
        return core::Failure(messageOf(error));
    core::Handle<heif_image_handle, heif_image_handle_release> handle(primary);

    int width = heif_image_handle_get_width(handle.get()), height = heif_image_handle_get_height(handle.get());
    // Must come before heif_decode_image, which allocates the full picture.
    TRY(checkPhotoSize(width, height));
    // An ICC profile wins over code points where a file has both, as libheif reports it.
    heif_color_profile_type profileType = heif_image_handle_get_color_profile_type(handle.get());
    // A profile that libheif fails to hand over leaves iccProfile as it was and decoding goes on,
    // but code points that can't be made into a profile fail the whole decode.
    if (profileType == heif_color_profile_type_prof || profileType == heif_color_profile_type_rICC) {
        std::string profile(heif_image_handle_get_raw_color_profile_size(handle.get()), '\0');
        if (heif_image_handle_get_raw_color_profile(handle.get(), profile.data()).code == heif_error_Ok)
            pixels.iccProfile = std::move(profile);
    } else if (profileType == heif_color_profile_type_nclx) {
        heif_color_profile_nclx* signalled = nullptr;
        if (heif_image_handle_get_nclx_color_profile(handle.get(), &signalled).code == heif_error_Ok) {
            core::Handle<heif_color_profile_nclx, heif_nclx_color_profile_free> nclx(signalled);
            pixels.iccProfile = TRY(NclxProfile::toIccProfile(*nclx));
        }
    }

    bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    heif_image* decoded = nullptr;
    if (heif_error error = heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
        error.code != heif_error_Ok)
        return core::Failure(messageOf(error));
    core::Handle<heif_image, heif_image_release> image(decoded);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // The size is taken from the decoded image, not from the handle, since these are the rows that
    // get copied.
    int decodedWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    int decodedHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || decodedWidth <= 0 || decodedHeight <= 0)
        return core::Failure("the HEIC data is damaged");

    pixels.layout = alpha ? DecodedPixels::Layout::Rgba : DecodedPixels::Layout::Rgb;
    pixels.fileWidth = pixels.width = decodedWidth;
    pixels.fileHeight = pixels.height = decodedHeight;
    pixels.stride = static_cast<size_t>(decodedWidth) * (alpha ? 4 : 3);
    pixels.samples.resize(pixels.stride * decodedHeight);
    // Copied row by row because libheif may pad its rows: at 1001 pixels of RGB a row here is 3003
    // bytes, while the plane's stride can be larger.
    for (int y = 0; y < decodedHeight; ++y)
        std::memcpy(pixels.row(y), plane + static_cast<size_t>(y) * stride, pixels.stride);
    return {};
}

}
