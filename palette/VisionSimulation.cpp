/*
 * Turns a colour in linear light into the one a kind of vision sees, in the main by a 3x3 matrix.
 * A dichromacy's matrix goes from linear RGB to cone space, replaces the missing cone's response
 * and comes back; these are built on first use and kept. The anomalies blend two neighbouring
 * entries of a table instead. A dichromacy has two matrices, chosen by the side of a plane the
 * colour lies on, and dichromacyMatrix and tritanopiaSeparation hand out the same pieces so that
 * VisionFilter can choose per pixel.
 */
#include "palette/VisionSimulation.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

using Matrix = VisionSimulation::Matrix;
using Vector = std::array<double, 3>;

// The right-hand factor acts first: the product applied to v equals x applied to the result of y
// on v.
Matrix multiply(const Matrix& x, const Matrix& y)
{
    Matrix product {};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int k = 0; k < 3; ++k)
                product[row][column] += x[row][k] * y[k][column];
        }
    }
    return product;
}

Vector transformed(const Matrix& m, const Vector& v)
{
    return { m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
        m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2] };
}

Vector cross(const Vector& x, const Vector& y)
{
    return { x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0] };
}

double dot(const Vector& x, const Vector& y)
{
    return x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
}

// The cross products of the rows, set as columns and divided by the determinant, form the inverse.
// The matrix has to be invertible, since its determinant is the divisor.
Matrix inverse(const Matrix& m)
{
    Vector r0 = cross(m[1], m[2]);
    Vector r1 = cross(m[2], m[0]);
    Vector r2 = cross(m[0], m[1]);
    double determinant = dot(m[0], r0);
    Matrix adjugate { { { r0[0], r1[0], r2[0] }, { r0[1], r1[1], r2[1] }, { r0[2], r1[2], r2[2] } } };
    for (auto& row : adjugate) {
        for (auto& value : row)
            value /= determinant;
    }
    return adjugate;
}

// sRGB's primaries and white (IEC 61966-2-1) to CIE XYZ, then Smith and Pokorny's (1975) cone
// fundamentals, the cone space Viénot, Brettel and Mollon use.
const Matrix xyzFromLinear { { { 0.412456, 0.3575761, 0.1804375 }, { 0.212672, 0.7151522, 0.0721750 },
    { 0.019333, 0.1191920, 0.9503041 } } };
// The last row takes Z alone, so a light with Z = 0, such as the 660 nm anchor below, has no
// short-cone response.
const Matrix lmsFromXyz { { { 0.15514, 0.54312, -0.03286 }, { -0.15514, 0.45684, 0.03286 }, { 0, 0, 0.01608 } } };

// The projection onto the plane of normal n along the axis of the missing cone.
Matrix projectionAlong(int missing, const Vector& n)
{
    // Only the missing cone's row changes: its response is worked out from the other two so that
    // the result p satisfies n · p = 0. With cone 0 missing and n = (2, -1, 3), that row is (0,
    // 0.5, -1.5), and (9, 4, 1) becomes (0.5, 4, 1). n[missing] must not be zero, or the axis
    // would run parallel to the plane.
    Matrix projection { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };
    for (int k = 0; k < 3; ++k)
        projection[missing][k] = k == missing ? 0 : -n[k] / n[missing];
    return projection;
}

struct Dichromacy {
    Matrix first;   // the colours on the positive side of the separating plane
    Matrix second;  // the others (the same as first where one plane serves all)
    // Left at zero where one plane serves all: the dot product with it is then 0, which counts as
    // the positive side, so first is taken.
    Vector separation { 0, 0, 0 };  // the separating plane's normal, in linear RGB
};

Dichromacy buildDichromacy(Vision vision)
{
    const Matrix lmsFromLinear = multiply(lmsFromXyz, xyzFromLinear);
    const Matrix linearFromLms = inverse(lmsFromLinear);
    // Read from right to left: linear RGB to cones, the projection, then cones to linear RGB,
    // folded into one matrix so that a colour needs a single multiplication.
    auto toLinear = [&](const Matrix& projection) { return multiply(linearFromLms, multiply(projection, lmsFromLinear)); };
    if (vision == Vision::Protanopia || vision == Vision::Deuteranopia) {
        Vector blue = transformed(lmsFromLinear, { 0, 0, 1 });
        Vector yellow = transformed(lmsFromLinear, { 1, 1, 0 });
        // The plane passes through black, the origin, so two more colours fix it and their cross
        // product is its normal. Blue and yellow lie on it and come out unchanged, and so do their
        // sum, white, and the greys. The index is the missing cone's place in LMS: 0 for long, 1
        // for medium.
        Matrix single = toLinear(projectionAlong(vision == Vision::Protanopia ? 0 : 1, cross(yellow, blue)));
        return { single, single, {} };
    }
    // The CIE 1931 colour matching values of the two monochromatic anchors.
    Vector wing1 = transformed(lmsFromXyz, { 0.05795, 0.1693, 0.6162 });  // 485 nm
    Vector wing2 = transformed(lmsFromXyz, { 0.1649, 0.0610, 0.0000 });  // 660 nm
    Vector neutral = transformed(lmsFromLinear, { 1, 1, 1 });
    // This plane holds both white and the short-cone axis. The projection moves a colour along
    // that axis alone, so the colour stays on its side, and on the plane itself both halves give
    // the same result, which leaves no jump where they meet.
    Vector separation = cross(neutral, { 0, 0, 1 });
    // Makes wing1 the anchor on the positive side, the side for which first is used. The 485 nm
    // light gives about -0.03 here and the 660 nm light about 0.02, so the two do change places
    // and first is built on 660 nm.
    if (dot(separation, wing1) < 0)
        std::swap(wing1, wing2);
    // Each half-plane runs through white and its own anchor, so greys come out unchanged from
    // either matrix.
    Dichromacy tritan { toLinear(projectionAlong(2, cross(neutral, wing1))), toLinear(projectionAlong(2, cross(neutral, wing2))), {} };
    // The separating plane's normal carried into linear RGB: n · (M v) = (Mᵀ n) · v.
    for (int k = 0; k < 3; ++k)
        tritan.separation[k] = separation[0] * lmsFromLinear[0][k] + separation[1] * lmsFromLinear[1][k] + separation[2] * lmsFromLinear[2][k];
    return tritan;
}

// All three are built together on the first call and live until the program ends, so the reference
// may be kept. Any kind but Protanopia and Deuteranopia gets the tritan entry, so callers have to
// deal with Normal and Achromatopsia beforehand.
const Dichromacy& dichromacy(Vision vision)
{
    static const Dichromacy protan = buildDichromacy(Vision::Protanopia);
    static const Dichromacy deutan = buildDichromacy(Vision::Deuteranopia);
    static const Dichromacy tritan = buildDichromacy(Vision::Tritanopia);
    return vision == Vision::Protanopia ? protan : vision == Vision::Deuteranopia ? deutan : tritan;
}

// Machado, Oliveira and Fernandes (2009), their published matrices for linear sRGB at severities
// 0, 0.1, ..., 1 (protanomaly, deuteranomaly, tritanomaly).
constexpr double machado[3][11][3][3] = {
    {
        { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } },
        { { 0.856167, 0.182038, -0.038205 }, { 0.029342, 0.955115, 0.015544 }, { -0.002880, -0.001563, 1.004443 } },
        { { 0.734766, 0.334872, -0.069637 }, { 0.051840, 0.919198, 0.028963 }, { -0.004928, -0.004209, 1.009137 } },
        { { 0.630323, 0.465641, -0.095964 }, { 0.069181, 0.890046, 0.040773 }, { -0.006308, -0.007724, 1.014032 } },
        { { 0.539009, 0.579343, -0.118352 }, { 0.082546, 0.866121, 0.051332 }, { -0.007136, -0.011959, 1.019095 } },
        { { 0.458064, 0.679578, -0.137642 }, { 0.092785, 0.846313, 0.060902 }, { -0.007494, -0.016807, 1.024301 } },
        { { 0.385450, 0.769005, -0.154455 }, { 0.100526, 0.829802, 0.069673 }, { -0.007442, -0.022190, 1.029632 } },
        { { 0.319627, 0.849633, -0.169261 }, { 0.106241, 0.815969, 0.077790 }, { -0.007025, -0.028051, 1.035076 } },
        { { 0.259411, 0.923008, -0.182420 }, { 0.110296, 0.804340, 0.085364 }, { -0.006276, -0.034346, 1.040622 } },
        { { 0.203876, 0.990338, -0.194214 }, { 0.112975, 0.794542, 0.092483 }, { -0.005222, -0.041043, 1.046265 } },
        { { 0.152286, 1.052583, -0.204868 }, { 0.114503, 0.786281, 0.099216 }, { -0.003882, -0.048116, 1.051998 } },
    },
    {
        { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } },
        { { 0.866435, 0.177704, -0.044139 }, { 0.049567, 0.939063, 0.011370 }, { -0.003453, 0.007233, 0.996220 } },
        { { 0.760729, 0.319078, -0.079807 }, { 0.090568, 0.889315, 0.020117 }, { -0.006027, 0.013325, 0.992702 } },
        { { 0.675425, 0.433850, -0.109275 }, { 0.125303, 0.847755, 0.026942 }, { -0.007950, 0.018572, 0.989378 } },
        { { 0.605511, 0.528560, -0.134071 }, { 0.155318, 0.812366, 0.032316 }, { -0.009376, 0.023176, 0.986200 } },
        { { 0.547494, 0.607765, -0.155259 }, { 0.181692, 0.781742, 0.036566 }, { -0.010410, 0.027275, 0.983136 } },
        { { 0.498864, 0.674741, -0.173604 }, { 0.205199, 0.754872, 0.039929 }, { -0.011131, 0.030969, 0.980162 } },
        { { 0.457771, 0.731899, -0.189670 }, { 0.226409, 0.731012, 0.042579 }, { -0.011595, 0.034333, 0.977261 } },
        { { 0.422823, 0.781057, -0.203881 }, { 0.245752, 0.709602, 0.044646 }, { -0.011843, 0.037423, 0.974421 } },
        { { 0.392952, 0.823610, -0.216562 }, { 0.263559, 0.690210, 0.046232 }, { -0.011910, 0.040281, 0.971630 } },
        { { 0.367322, 0.860646, -0.227968 }, { 0.280085, 0.672501, 0.047413 }, { -0.011820, 0.042940, 0.968881 } },
    },
    {
        { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } },
        { { 0.926670, 0.092514, -0.019184 }, { 0.021191, 0.964503, 0.014306 }, { 0.008437, 0.054813, 0.936750 } },
        { { 0.895720, 0.133330, -0.029050 }, { 0.029997, 0.945400, 0.024603 }, { 0.013027, 0.104707, 0.882266 } },
        { { 0.905871, 0.127791, -0.033662 }, { 0.026856, 0.941251, 0.031893 }, { 0.013410, 0.148296, 0.838294 } },
        { { 0.948035, 0.089490, -0.037526 }, { 0.014364, 0.946792, 0.038844 }, { 0.010853, 0.193991, 0.795156 } },
        { { 1.017277, 0.027029, -0.044306 }, { -0.006113, 0.958479, 0.047634 }, { 0.006379, 0.248708, 0.744913 } },
        { { 1.104996, -0.046633, -0.058363 }, { -0.032137, 0.971635, 0.060503 }, { 0.001336, 0.317922, 0.680742 } },
        { { 1.193214, -0.109812, -0.083402 }, { -0.058496, 0.979410, 0.079086 }, { -0.002346, 0.403492, 0.598854 } },
        { { 1.257728, -0.139648, -0.118081 }, { -0.078003, 0.975409, 0.102594 }, { -0.003316, 0.501214, 0.502102 } },
        { { 1.278864, -0.125333, -0.153531 }, { -0.084748, 0.957674, 0.127074 }, { -0.000989, 0.601151, 0.399838 } },
        { { 1.255528, -0.076749, -0.178779 }, { -0.078411, 0.930809, 0.147602 }, { 0.004733, 0.691367, 0.303900 } },
    },
};

Vector vectorOf(const LinearRgb& color)
{
    return { color.red, color.green, color.blue };
}

LinearRgb linearOf(const Vector& v)
{
    return { v[0], v[1], v[2] };
}

}

VisionSimulation::Matrix VisionSimulation::dichromacyMatrix(Vision vision, bool secondHalf)
{
    // Severity 0 yields the table's identity matrix. For Achromatopsia that is not its simulation,
    // which simulate works out from the luminance.
    if (vision == Vision::Normal || vision == Vision::Achromatopsia)
        return anomalousMatrix(Cone::Long, 0);
    const auto& kind = dichromacy(vision);
    // The choice matters for Tritanopia alone; the other two hold the same matrix twice.
    return secondHalf ? kind.second : kind.first;
}

std::array<double, 3> VisionSimulation::tritanopiaSeparation()
{
    return dichromacy(Vision::Tritanopia).separation;
}

LinearRgb VisionSimulation::simulate(Vision vision, const LinearRgb& color)
{
    switch (vision) {
    case Vision::Normal:
        return color;
    case Vision::Achromatopsia: {
        // The weights add up to 1, so white and the greys keep their value.
        double luminance = 0.2126 * color.red + 0.7152 * color.green + 0.0722 * color.blue;
        return { luminance, luminance, luminance };
    }
    case Vision::Protanopia:
    case Vision::Deuteranopia:
    case Vision::Tritanopia:
        break;
    }
    const auto& kind = dichromacy(vision);
    Vector v = vectorOf(color);
    // The test has to agree with the order in which buildDichromacy fills the pair: zero or more
    // takes first. Pure red falls on that side for tritanopia, pure blue on the other. The result
    // is not clamped here.
    return linearOf(transformed(dot(v, kind.separation) >= 0 ? kind.first : kind.second, v));
}

ui::Color VisionSimulation::simulate(Vision vision, const ui::Color& color)
{
    // Returned as it came, without a trip through linear light and back.
    if (vision == Vision::Normal)
        return color;
    return simulate(vision, LinearRgb::fromColor(color)).toColor(color.alpha());
}

// Blends the two table entries around the severity, value by value. Cone's order has to follow the
// table's: Long, Medium, Short.
VisionSimulation::Matrix VisionSimulation::anomalousMatrix(Cone cone, double severity)
{
    const auto& table = machado[static_cast<int>(cone)];
    double step = std::clamp(severity, 0.0, 1.0) * 10;
    // Stopping at 9 keeps lower + 1 inside the eleven entries. Severity 0.25 gives step 2.5, so
    // entries 2 and 3 weigh half each; severity 1 gives lower 9 with weight 1, which is exactly
    // the last entry.
    int lower = std::min(static_cast<int>(std::floor(step)), 9);
    double weight = step - lower;
    Matrix matrix {};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            matrix[row][column] = table[lower][row][column] * (1 - weight) + table[lower + 1][row][column] * weight;
    }
    return matrix;
}

// Channels can leave 0..1, as the table has negative terms: pure blue with the long cone at
// severity 1 gets a red of -0.204868. The caller has to allow for that.
LinearRgb VisionSimulation::anomalous(Cone cone, double severity, const LinearRgb& color)
{
    return linearOf(transformed(anomalousMatrix(cone, severity), vectorOf(color)));
}

}
