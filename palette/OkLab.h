#pragma once

#include "palette/LinearRgb.h"
#include "platform/graphics/Color.h"

namespace tintwright {

// A colour in OKLab: perceived lightness L (0 black, 1 white) and the two opponent axes a (green-red)
// and b (blue-yellow), so that equal distances look about equally different.
struct OkLab {
    double lightness { 0 };
    double a { 0 };
    double b { 0 };

    static OkLab fromLinear(const LinearRgb& color);
    static OkLab fromColor(const ui::Color& color) { return fromLinear(LinearRgb::fromColor(color)); }
    LinearRgb toLinear() const;

    // ΔE_OK: the Euclidean distance in OKLab; about 0.02 is the smallest difference one notices.
    double distance(const OkLab& other) const;
};

// OKLab in polar form: lightness, chroma (distance from the grey axis) and hue in degrees (0..360).
// A grey has chroma 0 and hue 0.
struct OkLch {
    double lightness { 0 };
    double chroma { 0 };
    double hue { 0 };

    static OkLch fromOkLab(const OkLab& color);
    static OkLch fromColor(const ui::Color& color) { return fromOkLab(OkLab::fromColor(color)); }
    OkLab toOkLab() const;
};

}
