#pragma once

#include "palette/LinearRgb.h"
#include "palette/Vision.h"
#include "platform/graphics/Color.h"

#include <array>

namespace tintwright {

// How a colour looks to someone with another kind of colour vision, in linear light. Protanopia and
// deuteranopia follow Viénot, Brettel and Mollon (1999): one projection plane in the cone space (LMS of
// Smith and Pokorny, from sRGB's XYZ) through black, blue and yellow. Tritanopia follows Brettel, Viénot
// and Mollon (1997): two half-planes through the white axis and the 485 nm and 660 nm lights.
// Achromatopsia keeps the luminance alone. Anomalous trichromacy (a cone shifted part of the way) uses
// the matrices Machado, Oliveira and Fernandes (2009) published at severities 0, 0.1 ... 1, interpolated
// in between.
class VisionSimulation {
public:
    using Matrix = std::array<std::array<double, 3>, 3>;
    enum class Cone { Long, Medium, Short };

    static LinearRgb simulate(Vision vision, const LinearRgb& color);
    // The colour as seen, its alpha kept.
    static ui::Color simulate(Vision vision, const ui::Color& color);

    // The linear-light matrix of the anomaly of the cone at a severity from 0 (normal) to 1 (the cone's
    // peak shifted fully); severities outside are clamped.
    static Matrix anomalousMatrix(Cone cone, double severity);
    static LinearRgb anomalous(Cone cone, double severity, const LinearRgb& color);

    // The matrix of a dichromacy built from the model (for Tritanopia the one of the half-plane holding
    // the colours on the 485 nm side, `secondHalf` for the other).
    static Matrix dichromacyMatrix(Vision vision, bool secondHalf = false);
    // The normal, in linear RGB, of the plane parting tritanopia's two halves: a colour on its positive
    // side (or on it) takes the first half's matrix.
    static std::array<double, 3> tritanopiaSeparation();
};

}
