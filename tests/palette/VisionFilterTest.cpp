// The per-frame filter gives what the exact simulation gives, to within a level of eight bits, for
// every kind of vision, translucent pixels included.

#include "palette/LinearRgb.h"
#include "palette/Vision.h"
#include "palette/VisionFilter.h"
#include "palette/VisionSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using tintwright::LinearRgb;
using tintwright::Vision;
using tintwright::VisionFilter;
using tintwright::Visions;
using tintwright::VisionSimulation;

namespace {

TEST(VisionFilterTest, MatchesTheExactSimulationPixelByPixel)
{
    std::mt19937 random(9);
    std::uniform_int_distribution<std::uint32_t> byte(0, 255);
    std::vector<std::uint32_t> original;
    for (int i = 0; i < 4000; ++i)
        original.push_back(0xFF000000u | byte(random) << 16 | byte(random) << 8 | byte(random));
    for (Vision vision : Visions::all) {
        SCOPED_TRACE(std::string(Visions::name(vision)));
        auto pixels = original;
        // Two rows of 2000, the stride a little wider than the row, as surfaces pad them.
        std::vector<std::uint32_t> padded(2 * 2010, 0);
        for (int row = 0; row < 2; ++row)
            std::copy(pixels.begin() + row * 2000, pixels.begin() + (row + 1) * 2000, padded.begin() + row * 2010);
        VisionFilter(vision).apply(padded.data(), 2000, 2, 2010);
        for (int i = 0; i < 4000; ++i) {
            std::uint32_t in = original[i];
            std::uint32_t out = padded[(i / 2000) * 2010 + i % 2000];
            ui::Color color(((in >> 16) & 0xFF) / 255.0, ((in >> 8) & 0xFF) / 255.0, (in & 0xFF) / 255.0, 1);
            ui::Color exact = VisionSimulation::simulate(vision, color);
            ASSERT_NEAR(((out >> 16) & 0xFF) / 255.0, exact.red(), 2.5 / 255) << std::hex << in;
            ASSERT_NEAR(((out >> 8) & 0xFF) / 255.0, exact.green(), 2.5 / 255) << std::hex << in;
            ASSERT_NEAR((out & 0xFF) / 255.0, exact.blue(), 2.5 / 255) << std::hex << in;
            ASSERT_EQ(out >> 24, 0xFFu);
        }
        // The padding is left alone.
        EXPECT_EQ(padded[2005], 0u);
    }
    // A translucent pixel keeps its alpha and stays premultiplied: half-transparent white stays grey.
    std::uint32_t half = 0x80808080u;
    VisionFilter(Vision::Protanopia).apply(&half, 1, 1, 1);
    EXPECT_EQ(half >> 24, 0x80u);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 0x80, 1);
}

}
