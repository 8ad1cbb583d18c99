#pragma once

#include "platform/core/Result.h"

#include <string>

struct heif_color_profile_nclx;

namespace tintwright {

// The colour a HEIC signals by code points (ITU-T H.273 primaries and transfer, a `colr` box of type nclx)
// rather than by an ICC profile, made into an ICC profile that SrgbConversion converts as it converts an
// embedded one. The matrix coefficients are no part of it: libheif applies them when it decodes to RGB.
class NclxProfile {
public:
    // The profile, or none (empty) when the signalled colour is sRGB already; a failure saying why when the
    // picture cannot be shown.
    static core::Result<std::string> toIccProfile(const heif_color_profile_nclx& nclx);
};

}
