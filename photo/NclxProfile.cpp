#include "photo/NclxProfile.h"

#include "platform/core/Handle.h"

#include <lcms2.h>
#include <libheif/heif.h>

#include <array>

namespace tintwright {

namespace {

using Profile = core::Handle<void, cmsCloseProfile>;
using ToneCurve = core::Handle<cmsToneCurve, cmsFreeToneCurve>;

// LittleCMS's parametric curve 4, Y = (aX + b)^g above d and cX below, as its parameters g, a, b, c, d.
using Parameters = std::array<cmsFloat64Number, 5>;
// IEC 61966-2-1, sRGB's own curve.
constexpr Parameters srgbCurve { 2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045 };
// The inverse of the BT.709 camera curve, V = 1.099 L^0.45 - 0.099 above L = 0.018 and 4.5 L below, which
// BT.601 and BT.2020 share: what the code point says the samples were made with.
constexpr Parameters bt709Curve { 1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081 };

ToneCurve parametric(const Parameters& parameters)
{
    return ToneCurve(cmsBuildParametricToneCurve(nullptr, 4, parameters.data()));
}

// The curve from the samples to linear light; null for the sRGB curve. An SDR transfer the table does not
// name (a logarithmic one, SMPTE 240M, ...) is read with sRGB's curve, as a picture without any colour
// signalling is: the photo shows with its tones a little off rather than not at all.
ToneCurve curveOf(heif_transfer_characteristics transfer)
{
    switch (transfer) {
    case heif_transfer_characteristic_ITU_R_BT_709_5:
    case heif_transfer_characteristic_ITU_R_BT_601_6:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_10bit:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_12bit: return parametric(bt709Curve);
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M: return ToneCurve(cmsBuildGamma(nullptr, 2.2));
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G: return ToneCurve(cmsBuildGamma(nullptr, 2.8));
    case heif_transfer_characteristic_linear: return ToneCurve(cmsBuildGamma(nullptr, 1.0));
    default: return nullptr;
    }
}

// Whether the primaries are sRGB's: BT.709's, unspecified, or a code point libheif knows no
// chromaticities for (it gives zeros), which is read as sRGB as a picture without signalling is.
bool srgbPrimaries(const heif_color_profile_nclx& nclx)
{
    return nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5
        || nclx.color_primaries == heif_color_primaries_unspecified || nclx.color_primary_white_y <= 0;
}

}

core::Result<std::string> NclxProfile::toIccProfile(const heif_color_profile_nclx& nclx)
{
    // PQ and HLG are HDR signals: they hold light far brighter than the SDR white a theme's background is
    // shown with, and showing them needs tone mapping, which is no job of a theme builder. Read with an SDR
    // curve they come out dull and shifted, so they are refused with a message that says what to do.
    if (nclx.transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_2100_0_PQ
        || nclx.transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_2100_0_HLG)
        return core::Failure(std::string("the picture is HDR (")
            + (nclx.transfer_characteristics == heif_transfer_characteristic_ITU_R_BT_2100_0_PQ ? "PQ" : "HLG")
            + "), which cannot be shown as a background; save it as an ordinary (SDR) picture first");

    ToneCurve curve = curveOf(nclx.transfer_characteristics);
    if (!curve && srgbPrimaries(nclx))
        return std::string();
    if (!curve)
        curve = parametric(srgbCurve);
    if (!curve)
        return core::Failure("out of memory");
    cmsCIExyY white { nclx.color_primary_white_x, nclx.color_primary_white_y, 1.0 };
    cmsCIExyYTRIPLE primaries { { nclx.color_primary_red_x, nclx.color_primary_red_y, 1.0 },
        { nclx.color_primary_green_x, nclx.color_primary_green_y, 1.0 },
        { nclx.color_primary_blue_x, nclx.color_primary_blue_y, 1.0 } };
    if (srgbPrimaries(nclx)) {
        white = { 0.3127, 0.3290, 1.0 };
        primaries = { { 0.64, 0.33, 1.0 }, { 0.30, 0.60, 1.0 }, { 0.15, 0.06, 1.0 } };
    }
    cmsToneCurve* curves[3] = { curve.get(), curve.get(), curve.get() };
    Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsUInt32Number size = 0;
    // Primaries that make no colour space (all on one line) count as none: the samples are taken as sRGB.
    if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size))
        return std::string();
    std::string iccProfile(size, '\0');
    if (!cmsSaveProfileToMem(profile.get(), iccProfile.data(), &size))
        return std::string();
    return iccProfile;
}

}
