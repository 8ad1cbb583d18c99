/*
 * Turns 8-bit samples of several layouts into 32-bit ARGB words with full alpha. toBitmap makes
 * the bitmap and, when the photo carries a profile, offers it to convertWithProfile first; if that
 * declines, convertPlainly fills the same bitmap from the layout alone. Both ways blend samples
 * that have alpha through overBlack. lcmsFormat, colorSpaceOf and hasAlpha describe the samples to
 * LittleCMS together, so a new layout has to be given to all three.
 */
#include "photo/SrgbConversion.h"

#include "platform/core/Handle.h"

#include <lcms2.h>

#include <bit>
#include <memory>

namespace tintwright {

namespace {

using Layout = DecodedPixels::Layout;

// The surface's own byte order for ARGB32: a native-endian 32-bit word.
constexpr cmsUInt32Number surfaceFormat = std::endian::native == std::endian::little ? TYPE_BGRA_8 : TYPE_ARGB_8;

cmsUInt32Number lcmsFormat(Layout layout)
{
    switch (layout) {
    case Layout::Gray: return TYPE_GRAY_8;
    case Layout::GrayAlpha: return TYPE_GRAYA_8;
    case Layout::Rgb: return TYPE_RGB_8;
    case Layout::Rgba: return TYPE_RGBA_8;
    case Layout::Bgra: return TYPE_BGRA_8;
    case Layout::Cmyk: return TYPE_CMYK_8;
    // The reversed type tells LittleCMS that 255 means no ink, which is also how convertPlainly
    // reads this layout.
    case Layout::InvertedCmyk: return TYPE_CMYK_8_REV;
    }
    // Reached only by a value outside the cases above. With no default there, a compiler can warn
    // when a new layout is left out.
    return TYPE_RGB_8;
}

bool hasAlpha(Layout layout)
{
    return layout == Layout::GrayAlpha || layout == Layout::Rgba || layout == Layout::Bgra;
}

cmsColorSpaceSignature colorSpaceOf(Layout layout)
{
    switch (layout) {
    case Layout::Gray:
    case Layout::GrayAlpha: return cmsSigGrayData;
    case Layout::Cmyk:
    case Layout::InvertedCmyk: return cmsSigCmykData;
    default: return cmsSigRgbData;
    }
}

// Each channel must be at most 255: nothing is masked, so a larger value would spill into its
// neighbour.
uint32_t argb(uint32_t red, uint32_t green, uint32_t blue) { return 0xff000000u | red << 16 | green << 8 | blue; }

// Premultiplying by alpha is laying the colour over black; the pixel is then opaque.
uint32_t overBlack(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 = 101,
    // where plain division would give 100. Alpha 255 leaves the channel exactly as it was.
    auto times = [alpha](uint32_t c) { return (c * alpha + 127) / 255; };
    return argb(times(red), times(green), times(blue));
}

// Without a profile: the samples are sRGB (or grey on sRGB's curve), and CMYK is ink on white paper.
void convertPlainly(const DecodedPixels& pixels, ui::Bitmap& bitmap)
{
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* in = pixels.row(y);
        uint32_t* out = bitmap.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            switch (pixels.layout) {
            case Layout::Gray: out[x] = argb(in[x], in[x], in[x]); break;
            case Layout::GrayAlpha: out[x] = overBlack(in[2 * x], in[2 * x], in[2 * x], in[2 * x + 1]); break;
            case Layout::Rgb: out[x] = argb(in[3 * x], in[3 * x + 1], in[3 * x + 2]); break;
            case Layout::Rgba: out[x] = overBlack(in[4 * x], in[4 * x + 1], in[4 * x + 2], in[4 * x + 3]); break;
            case Layout::Bgra: out[x] = overBlack(in[4 * x + 2], in[4 * x + 1], in[4 * x], in[4 * x + 3]); break;
            case Layout::Cmyk:
            case Layout::InvertedCmyk: {
                const uint8_t* p = in + 4 * x;
                // How much light ink k lets through, 255 being bare paper. Inverted samples
                // already hold that amount.
                auto white = [&](int k) { return pixels.layout == Layout::Cmyk ? 255u - p[k] : uint32_t(p[k]); };
                // Black dims what each colour ink leaves. Cmyk samples 55, 0, 0, 51 leave 200,
                // 255, 255 and 204, so red is (200 * 204 + 127) / 255 = 160 and green is 204.
                auto ink = [&](int k) { return (white(k) * white(3) + 127) / 255; };
                out[x] = argb(ink(0), ink(1), ink(2));
                break;
            }
            }
        }
    }
}

using Profile = core::Handle<void, cmsCloseProfile>;

// Converts through the profile; false when the profile does not serve for these samples.
bool convertWithProfile(const DecodedPixels& pixels, ui::Bitmap& bitmap)
{
    Profile input(cmsOpenProfileFromMem(pixels.iccProfile.data(), static_cast<cmsUInt32Number>(pixels.iccProfile.size())));
    // A profile for another colour space cannot describe these samples. Each refusal in this
    // method comes before a pixel is written, so convertPlainly can still take over.
    if (!input || cmsGetColorSpace(input.get()) != colorSpaceOf(pixels.layout))
        return false;
    Profile srgb(cmsCreate_sRGBProfile());
    // The copy flag carries the source's alpha into the bitmap, where the loop below reads it.
    // Without it that loop would blend by whatever alpha the bitmap happened to hold.
    core::Handle<void, cmsDeleteTransform> transform(cmsCreateTransform(input.get(), lcmsFormat(pixels.layout), srgb.get(),
        surfaceFormat, INTENT_PERCEPTUAL, hasAlpha(pixels.layout) ? cmsFLAGS_COPY_ALPHA : 0));
    if (!transform)
        return false;
    // The samples' stride is in bytes already, while the bitmap's counts 32-bit words and has to
    // be multiplied.
    cmsDoTransformLineStride(transform.get(), pixels.samples.data(), bitmap.row(0), static_cast<cmsUInt32Number>(pixels.width),
        static_cast<cmsUInt32Number>(pixels.height), static_cast<cmsUInt32Number>(pixels.stride),
        static_cast<cmsUInt32Number>(bitmap.stride() * sizeof(uint32_t)), 0, 0);
    // Without alpha in the samples LittleCMS leaves the bitmap's alpha as it found it.
    for (int y = 0; y < pixels.height; ++y) {
        uint32_t* out = bitmap.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            uint32_t p = out[x];
            out[x] = hasAlpha(pixels.layout) ? overBlack(p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff, p >> 24)
                                             : p | 0xff000000u;
        }
    }
    return true;
}

}

ui::Bitmap SrgbConversion::toBitmap(const DecodedPixels& pixels)
{
    ui::Bitmap bitmap(pixels.width, pixels.height);
    // Checked before either conversion asks the bitmap for its rows.
    if (!bitmap.isValid())
        return bitmap;
    if (pixels.iccProfile.empty() || !convertWithProfile(pixels, bitmap))
        convertPlainly(pixels, bitmap);
    return bitmap;
}

}
