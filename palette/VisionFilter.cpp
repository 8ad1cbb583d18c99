/*
 * Recolours a buffer of pixels in place to show it as one kind of vision sees it. The constructor
 * does the costly work once, filling the decode and encode tables and flattening the simulation's
 * matrices to floats, so that apply only has to look up, multiply and pack for each new colour it
 * meets.
 */
#include "palette/VisionFilter.h"

#include "palette/LinearRgb.h"
#include "palette/VisionSimulation.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

VisionFilter::VisionFilter(Vision vision)
    : m_vision(vision)
{
    for (int i = 0; i < 256; ++i)
        m_decode[i] = static_cast<float>(LinearRgb::decode(i / 255.0));
    // The index is linear light in steps of 1/4096 with both ends included, hence one entry more
    // than encodeSteps.
    for (int i = 0; i <= encodeSteps; ++i)
        m_encode[i] = static_cast<std::uint8_t>(std::lround(LinearRgb::encode(static_cast<double>(i) / encodeSteps) * 255));
    // The simulation is linear in each half (one half for every kind but tritanopia).
    for (int half = 0; half < 2; ++half) {
        // These rows have to match the luminance weights in VisionSimulation::simulate;
        // dichromacyMatrix returns the identity for this kind.
        auto matrix = vision == Vision::Achromatopsia
            ? VisionSimulation::Matrix { { { 0.2126, 0.7152, 0.0722 }, { 0.2126, 0.7152, 0.0722 }, { 0.2126, 0.7152, 0.0722 } } }
            : VisionSimulation::dichromacyMatrix(vision, half == 1);
        for (int k = 0; k < 9; ++k)
            m_matrices[half][k] = static_cast<float>(matrix[k / 3][k % 3]);
    }
    auto separation = VisionSimulation::tritanopiaSeparation();
    for (int k = 0; k < 3; ++k)
        m_separation[k] = static_cast<float>(separation[k]);
}

// The stride counts pixels, not bytes; what lies past width in a row is left alone.
void VisionFilter::apply(std::uint32_t* pixels, std::size_t width, std::size_t height, std::size_t stridePixels) const
{
    if (m_vision == Vision::Normal)
        return;
    // Pictures of a user interface are mostly runs of one colour: the last pixel's answer is kept.
    std::uint32_t lastIn = 0;
    std::uint32_t lastOut = 0;
    for (std::size_t y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + y * stridePixels;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t pixel = row[x];
            std::uint32_t alpha = pixel >> 24;
            // Skipping clear pixels before the comparison also keeps the initial lastIn of 0 from
            // matching, since a pixel of 0 has alpha 0.
            if (alpha == 0)
                continue;
            if (pixel == lastIn) {
                row[x] = lastOut;
                continue;
            }
            lastIn = pixel;
            std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // The tables take plain colour, so alpha is divided out first: 64 at alpha 128 becomes
            // 127. The cap keeps a channel larger than its alpha inside the decode table.
            if (alpha != 255) {
                r = std::min<std::uint32_t>(255, r * 255 / alpha);
                g = std::min<std::uint32_t>(255, g * 255 / alpha);
                b = std::min<std::uint32_t>(255, b * 255 / alpha);
            }
            float lr = m_decode[r], lg = m_decode[g], lb = m_decode[b];
            // The comparison itself is the index: 0 on the plane or its positive side, 1 on the
            // other.
            const auto& m = m_matrices[m_vision == Vision::Tritanopia
                    && lr * m_separation[0] + lg * m_separation[1] + lb * m_separation[2] < 0];
            auto encoded = [this](float value) {
                // Clamping keeps the index within 0..4096, and adding 0.5 rounds to the nearest
                // entry.
                int index = static_cast<int>(std::clamp(value, 0.0f, 1.0f) * encodeSteps + 0.5f);
                return static_cast<std::uint32_t>(m_encode[index]);
            };
            std::uint32_t sr = encoded(m[0] * lr + m[1] * lg + m[2] * lb);
            std::uint32_t sg = encoded(m[3] * lr + m[4] * lg + m[5] * lb);
            std::uint32_t sb = encoded(m[6] * lr + m[7] * lg + m[8] * lb);
            if (alpha != 255) {
                sr = sr * alpha / 255;
                sg = sg * alpha / 255;
                sb = sb * alpha / 255;
            }
            lastOut = (alpha << 24) | (sr << 16) | (sg << 8) | sb;
            row[x] = lastOut;
        }
    }
}

}
