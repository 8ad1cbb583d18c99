#pragma once

#include "palette/Vision.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tintwright {

// A whole picture as a kind of vision sees it (VisionSimulation), fast enough for every frame: each
// pixel decoded to linear light through a table, simulated, and encoded back through another. The
// pixels are 32-bit words, alpha in the top byte, then red, green and blue, premultiplied by alpha (as
// drawing surfaces keep them); alpha is kept.
class VisionFilter {
public:
    explicit VisionFilter(Vision vision);

    void apply(std::uint32_t* pixels, std::size_t width, std::size_t height, std::size_t stridePixels) const;

private:
    static constexpr int encodeSteps = 4096;

    Vision m_vision;
    std::array<std::array<float, 9>, 2> m_matrices {};
    std::array<float, 3> m_separation {};
    std::array<float, 256> m_decode {};
    std::array<std::uint8_t, encodeSteps + 1> m_encode {};
};

}
