// Colour-vision simulation against published values: the dichromacy matrices the model gives for sRGB
// (as DaltonLens publishes them for the same model: Smith and Pokorny's cones from sRGB's XYZ, white as
// the neutral axis), and the anomalous-trichromacy matrices Machado, Oliveira and Fernandes published.

#include "palette/OkLab.h"
#include "palette/Vision.h"
#include "palette/VisionSimulation.h"
#include "tests/palette/Rgb.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <random>

using testsupport::rgb;
using tintwright::LinearRgb;
using tintwright::Vision;
using tintwright::Visions;
using tintwright::VisionSimulation;
using Matrix = VisionSimulation::Matrix;
using Cone = VisionSimulation::Cone;

namespace {

void expectMatrixNear(const Matrix& got, const Matrix& published, double tolerance)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(got[row][column], published[row][column], tolerance) << "row " << row << " column " << column;
    }
}

struct DichromacyCase {
    const char* label;
    Vision vision;
    bool secondHalf;
    Matrix published;
};

class DichromacyModelTest : public testing::TestWithParam<DichromacyCase> { };

TEST_P(DichromacyModelTest, TheModelGivesThePublishedMatrix)
{
    // The published matrices come from the same model through a slightly different tabulation of its
    // inputs (the anchors' colour matching values): about a hundredth apart at most, far below a
    // visible difference once applied.
    expectMatrixNear(VisionSimulation::dichromacyMatrix(GetParam().vision, GetParam().secondHalf), GetParam().published, 0.012);
}

INSTANTIATE_TEST_SUITE_P(Published, DichromacyModelTest,
    testing::Values(
        DichromacyCase { "protanopia", Vision::Protanopia, false,
            { { { 0.11238, 0.88762, 0.0 }, { 0.11238, 0.88762, 0.0 }, { 0.00401, -0.00401, 1.0 } } } },
        DichromacyCase { "deuteranopia", Vision::Deuteranopia, false,
            { { { 0.29275, 0.70725, 0.0 }, { 0.29275, 0.70725, 0.0 }, { -0.02234, 0.02234, 1.0 } } } },
        DichromacyCase { "tritanopia 485 nm side", Vision::Tritanopia, false,
            { { { 1.01277, 0.13548, -0.14826 }, { -0.01243, 0.86812, 0.14431 }, { 0.07589, 0.80500, 0.11911 } } } },
        DichromacyCase { "tritanopia 660 nm side", Vision::Tritanopia, true,
            { { { 0.93678, 0.18979, -0.12657 }, { 0.06154, 0.81526, 0.12320 }, { -0.37562, 1.12767, 0.24796 } } } }),
    testsupport::LabelName());

struct AnomalyCase {
    const char* label;
    Cone cone;
    double severity;
    Matrix published;
};

class MachadoTest : public testing::TestWithParam<AnomalyCase> { };

TEST_P(MachadoTest, TheSeverityGivesThePublishedMatrix)
{
    expectMatrixNear(VisionSimulation::anomalousMatrix(GetParam().cone, GetParam().severity), GetParam().published, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Published, MachadoTest,
    testing::Values(
        AnomalyCase { "protanomaly half", Cone::Long, 0.5,
            { { { 0.458064, 0.679578, -0.137642 }, { 0.092785, 0.846313, 0.060902 }, { -0.007494, -0.016807, 1.024301 } } } },
        AnomalyCase { "protanomaly full", Cone::Long, 1.0,
            { { { 0.152286, 1.052583, -0.204868 }, { 0.114503, 0.786281, 0.099216 }, { -0.003882, -0.048116, 1.051998 } } } },
        AnomalyCase { "deuteranomaly half", Cone::Medium, 0.5,
            { { { 0.547494, 0.607765, -0.155259 }, { 0.181692, 0.781742, 0.036566 }, { -0.010410, 0.027275, 0.983136 } } } },
        AnomalyCase { "deuteranomaly full", Cone::Medium, 1.0,
            { { { 0.367322, 0.860646, -0.227968 }, { 0.280085, 0.672501, 0.047413 }, { -0.011820, 0.042940, 0.968881 } } } },
        AnomalyCase { "tritanomaly half", Cone::Short, 0.5,
            { { { 1.017277, 0.027029, -0.044306 }, { -0.006113, 0.958479, 0.047634 }, { 0.006379, 0.248708, 0.744913 } } } },
        AnomalyCase { "tritanomaly full", Cone::Short, 1.0,
            { { { 1.255528, -0.076749, -0.178779 }, { -0.078411, 0.930809, 0.147602 }, { 0.004733, 0.691367, 0.303900 } } } },
        AnomalyCase { "none", Cone::Medium, 0.0, { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } } }),
    testsupport::LabelName());

TEST(VisionSimulationTest, BetweenPublishedSeveritiesTheMatrixLiesBetweenItsNeighbours)
{
    auto low = VisionSimulation::anomalousMatrix(Cone::Long, 0.5);
    auto high = VisionSimulation::anomalousMatrix(Cone::Long, 0.6);
    auto between = VisionSimulation::anomalousMatrix(Cone::Long, 0.55);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(between[row][column], (low[row][column] + high[row][column]) / 2, 1e-12);
    }
    // Past the ends, the ends.
    expectMatrixNear(VisionSimulation::anomalousMatrix(Cone::Long, 3), VisionSimulation::anomalousMatrix(Cone::Long, 1), 0);
}

TEST(VisionSimulationTest, GreysStayGreyAndTheConfusedColoursBecomeOne)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    for (Vision vision : Visions::all) {
        SCOPED_TRACE(std::string(Visions::name(vision)));
        // White, black and every grey are seen as they are, by every kind of vision.
        for (double grey : { 0.0, 0.2, 0.5, 1.0 }) {
            LinearRgb seen = VisionSimulation::simulate(vision, LinearRgb { grey, grey, grey });
            EXPECT_NEAR(seen.red, grey, 1e-3);
            EXPECT_NEAR(seen.green, grey, 1e-3);
            EXPECT_NEAR(seen.blue, grey, 1e-3);
        }
        // Simulating twice changes nothing more: what a dichromat sees, they see the same way.
        for (int i = 0; i < 100; ++i) {
            LinearRgb color { unit(random), unit(random), unit(random) };
            LinearRgb once = VisionSimulation::simulate(vision, color);
            LinearRgb twice = VisionSimulation::simulate(vision, once);
            ASSERT_NEAR(once.red, twice.red, 1e-6);
            ASSERT_NEAR(once.green, twice.green, 1e-6);
            ASSERT_NEAR(once.blue, twice.blue, 1e-6);
        }
    }
    // The classic confusion: a red and a green of about the same lightness look alike to a protanope and
    // to a deuteranope, not to a tritanope or with normal vision.
    auto distance = [](Vision vision, ui::Color x, ui::Color y) {
        return tintwright::OkLab::fromColor(VisionSimulation::simulate(vision, x))
            .distance(tintwright::OkLab::fromColor(VisionSimulation::simulate(vision, y)));
    };
    ui::Color red = rgb(0xC84B2F);
    ui::Color green = rgb(0x7A7A1E);
    double normal = distance(Vision::Normal, red, green);
    EXPECT_GT(normal, 0.15);
    EXPECT_LT(distance(Vision::Protanopia, red, green), normal / 2);
    EXPECT_LT(distance(Vision::Deuteranopia, red, green), normal / 2);
    EXPECT_GT(distance(Vision::Tritanopia, red, green), normal / 2);
    // Achromatopsia keeps the luminance: sRGB's green primary is its 0.7152.
    EXPECT_NEAR(VisionSimulation::simulate(Vision::Achromatopsia, LinearRgb { 0, 1, 0 }).red, 0.7152, 1e-9);
    // The alpha of a colour is kept.
    EXPECT_EQ(VisionSimulation::simulate(Vision::Tritanopia, ui::Color(1, 0, 0, 0.25)).alpha(), 0.25);
}

TEST(VisionTest, NamesGoBothWays)
{
    for (Vision vision : Visions::all)
        EXPECT_EQ(Visions::named(Visions::name(vision)), vision);
    EXPECT_EQ(Visions::title(Vision::Deuteranopia), "Deuteranopia");
    EXPECT_FALSE(Visions::named("Protanopia"));
    EXPECT_FALSE(Visions::named("colourblind"));
}

}
