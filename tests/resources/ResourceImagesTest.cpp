// The committed image resources: every name at both scales, button images that stretch cleanly with
// 18-point caps and have a darker pressed state, a light checkerboard backdrop, and a generator that
// still draws what is committed.

#include "platform/graphics/Image.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Loads committed PNG resources through ui::Image and checks sizes, alpha, colour and contrast
// pixel by pixel, then runs the drawing program as a child process and compares its output with
// those same files. The name lists feed the parameterised suites, while the pixel checks go
// through pixelAt and the button checks take their stretchable area from middleOf. Loading reports
// its own failure but still returns null, so each test asserts on the surface before measuring it.
// Source and build folders come from the TW_SOURCE_DIR and TW_BINARY_DIR macros, and the generator
// tests need that program built first.
const fs::path resourceFolder = fs::path(TW_SOURCE_DIR) / "resources";
const fs::path generator = fs::path(TW_BINARY_DIR) / "resources" / "tintwright-draw-resources";

// In points, so it is multiplied by the scale before being used as a pixel offset.
constexpr double cap = 18;

// Each button is a base name plus the same name with "Highlight"; the title and pressed-state
// tests build the second from the first. Those two suites spell out their base names separately,
// so a new button has to be added there as well.
const std::vector<std::string> buttonNames {
    "lightGreenButton", "lightGreenButtonHighlight", "greyButton", "greyButtonHighlight",
    "orangeButton", "orangeButtonHighlight", "blueButton", "blueButtonHighlight",
};

// Feeds both the per-image suite and the set of files the generator must write, so a name added
// here is expected from both.
std::vector<std::string> allImageNames()
{
    std::vector<std::string> names { "TransparentBG" };
    names.insert(names.end(), buttonNames.begin(), buttonNames.end());
    return names;
}

std::string fileName(const std::string& name, int scale) { return name + (scale == 2 ? "@2x.png" : ".png"); }

using Surface = std::shared_ptr<ui::Image>;

// Loads a PNG; null (after a test failure naming the file) when it is missing or unreadable.
Surface loadPng(const fs::path& path)
{
    Surface surface = ui::Image::fromPngFile(path);
    if (!surface)
        ADD_FAILURE() << "cannot load " << path << ": missing, or not a PNG";
    return surface;
}

Surface loadResource(const std::string& name, int scale) { return loadPng(resourceFolder / fileName(name, scale)); }

// Dereferences without a check, so the surface must already be known to be non-null.
int widthOf(const Surface& s) { return s->pixelWidth(); }
int heightOf(const Surface& s) { return s->pixelHeight(); }

// One pixel with straight (not premultiplied) components from 0 to 1.
struct Pixel {
    double r, g, b, a;
    // Weights the components as stored, without converting to linear light; contrastRatio does
    // convert, so the two scales are not interchangeable.
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

Pixel pixelAt(const Surface& s, int x, int y)
{
    const testsupport::Pixel stored = testsupport::pixelAt(*s, x, y);
    const double a = stored.alpha / 255.0;
    // Undoes the premultiplication: stored red 64 with alpha 128 gives 64/128 = 0.5. A fully
    // transparent pixel has no colour to recover and reads as black, which also avoids dividing by
    // zero.
    auto channel = [&](int premultiplied) { return a > 0 ? premultiplied / 255.0 / a : 0.0; };
    return { channel(stored.red), channel(stored.green), channel(stored.blue), a };
}

// The largest gap in a single component, alpha included, so a change in one channel is not
// averaged away by the others.
double maxDifference(const Pixel& p, const Pixel& q)
{
    return std::max({ std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a) });
}

// The stretchable middle of a button image: everything between the caps, in pixels.
struct Middle {
    int x0, y0, x1, y1; // half-open
};

Middle middleOf(const Surface& s, int scale)
{
    // At scale 2 the cap is 36 pixels, so a 74-pixel-wide image has the middle columns 36 and 37.
    const int c = static_cast<int>(cap * scale);
    return { c, c, widthOf(s) - c, heightOf(s) - c };
}

double meanMiddleLuminance(const Surface& s, int scale)
{
    const Middle m = middleOf(s, scale);
    double sum = 0;
    for (int y = m.y0; y < m.y1; ++y)
        for (int x = m.x0; x < m.x1; ++x)
            sum += pixelAt(s, x, y).luminance();
    // Needs a non-empty middle, which images of at least 37 points each way provide.
    return sum / ((m.x1 - m.x0) * (m.y1 - m.y0));
}

// Contrast ratio between two colours, from their relative luminances in linear light.
double contrastRatio(const Pixel& p, const Pixel& q)
{
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto relative = [&](const Pixel& c) {
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    // The lighter colour goes on top, so argument order does not matter; white against black gives
    // 1.05 / 0.05 = 21. Alpha plays no part, so both colours should be opaque.
    const double a = relative(p), b = relative(q);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

constexpr int scales[] = { 1, 2 };

// ---- every resource ----

class ResourceImage : public testing::TestWithParam<std::string> { };

TEST_P(ResourceImage, ExistsAtBothScalesWithTheDoubleTwiceTheSize)
{
    const Surface single = loadResource(GetParam(), 1);
    const Surface twice = loadResource(GetParam(), 2);
    ASSERT_TRUE(single && twice);
    EXPECT_EQ(widthOf(twice), 2 * widthOf(single));
    EXPECT_EQ(heightOf(twice), 2 * heightOf(single));
}

INSTANTIATE_TEST_SUITE_P(All, ResourceImage, testing::ValuesIn(allImageNames()));

// ---- buttons ----

class ButtonImage : public testing::TestWithParam<std::string> { };

TEST_P(ButtonImage, LeavesRoomForBothCapsAndAMiddle)
{
    for (int scale : scales) {
        const Surface s = loadResource(GetParam(), scale);
        ASSERT_TRUE(s);
        // Compared in points: two 18-point caps and one point to stretch make 37, or 74 pixels at
        // scale 2.
        EXPECT_GE(widthOf(s) / double(scale), 2 * cap + 1) << "scale " << scale;
        EXPECT_GE(heightOf(s) / double(scale), 2 * cap + 1) << "scale " << scale;
    }
}

TEST_P(ButtonImage, IsARoundedRectangleWithAnOpaqueFace)
{
    for (int scale : scales) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        const Surface s = loadResource(GetParam(), scale);
        ASSERT_TRUE(s);
        const int w = widthOf(s), h = heightOf(s);
        // The four corner pixels must be nearly transparent while the middle of the top row is
        // nearly opaque, which together show rounded corners on a shape that reaches the image's
        // edge.
        for (auto [x, y] : { std::pair { 0, 0 }, { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 } })
            EXPECT_LT(pixelAt(s, x, y).a, 0.2) << "corner " << x << "," << y;
        EXPECT_GT(pixelAt(s, w / 2, 0).a, 0.9) << "top edge";
        const Middle m = middleOf(s, scale);
        // Exact equality holds only for a stored alpha of 255, since 255 / 255.0 is exactly 1. The
        // assertion ends the test at the first bad pixel instead of reporting thousands.
        for (int y = m.y0; y < m.y1; ++y)
            for (int x = m.x0; x < m.x1; ++x)
                ASSERT_EQ(pixelAt(s, x, y).a, 1.0) << "middle pixel " << x << "," << y;
    }
}

// Stretching repeats the middle columns across the width and the middle rows across the height; the
// picture only survives that when the middle is uniform along each stretched axis.
TEST_P(ButtonImage, MiddleIsUniformAlongBothStretchedAxes)
{
    for (int scale : scales) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        const Surface s = loadResource(GetParam(), scale);
        ASSERT_TRUE(s);
        const Middle m = middleOf(s, scale);
        // Covers every row, caps included, because the top and bottom edges are stretched sideways
        // too. For opaque pixels the 1.5/255 limit accepts one 8-bit step of rounding and rejects
        // two.
        for (int y = 0; y < heightOf(s); ++y)
            for (int x = m.x0; x < m.x1; ++x)
                ASSERT_LE(maxDifference(pixelAt(s, x, y), pixelAt(s, m.x0, y)), 1.5 / 255) << x << "," << y;
        // The same check turned round: every column, including those in the side caps, against its
        // own first middle row.
        for (int x = 0; x < widthOf(s); ++x)
            for (int y = m.y0; y < m.y1; ++y)
                ASSERT_LE(maxDifference(pixelAt(s, x, y), pixelAt(s, x, m.y0)), 1.5 / 255) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ButtonImage, testing::ValuesIn(buttonNames));

struct TitleCase {
    std::string button;
    Pixel title;
};

// GoogleTest picks this up to print the parameter; the button name identifies the case.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.button; }

class ButtonTitle : public testing::TestWithParam<TitleCase> { };

// The light green and orange faces stay light by design, which keeps white titles near 2:1; below
// that they wash out.
TEST_P(ButtonTitle, StaysReadableOnBothStates)
{
    for (const std::string& name : { GetParam().button, GetParam().button + "Highlight" }) {
        const Surface s = loadResource(name, 2);
        ASSERT_TRUE(s);
        const Middle m = middleOf(s, 2);
        // One pixel can stand for the face because the uniformity test holds the middle flat.
        // Against a white title, 2.0 means a relative luminance of at most 0.475, as 1.05 / 0.525
        // = 2.
        EXPECT_GE(contrastRatio(pixelAt(s, m.x0, m.y0), GetParam().title), 2.0) << name;
    }
}

const Pixel white { 1, 1, 1, 1 };
const Pixel black { 0, 0, 0, 1 };

INSTANTIATE_TEST_SUITE_P(All, ButtonTitle,
    testing::Values(TitleCase { "lightGreenButton", white }, TitleCase { "orangeButton", white },
        TitleCase { "blueButton", white }, TitleCase { "greyButton", black }),
    [](const auto& info) { return info.param.button; });

class PressedButton : public testing::TestWithParam<std::string> { };

TEST_P(PressedButton, IsVisiblyDarkerThanItsNormalState)
{
    for (int scale : scales) {
        const Surface normal = loadResource(GetParam(), scale);
        const Surface pressed = loadResource(GetParam() + "Highlight", scale);
        ASSERT_TRUE(normal && pressed);
        // The margin is on a 0 to 1 scale: a normal mean of 0.70 needs a pressed mean below 0.65.
        EXPECT_LT(meanMiddleLuminance(pressed, scale), meanMiddleLuminance(normal, scale) - 0.05)
            << "scale " << scale;
    }
}

INSTANTIATE_TEST_SUITE_P(All, PressedButton,
    testing::Values("lightGreenButton", "greyButton", "orangeButton", "blueButton"));

// ---- backdrop ----

// Tiled, the four quadrants of the tile make a checkerboard of two light tones: opposite quadrants
// alike, neighbours different, each quadrant one flat tone (a soft edge would show as a grid).
TEST(TransparentBackdrop, IsALightCheckerboardTile)
{
    for (int scale : scales) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        const Surface s = loadResource("TransparentBG", scale);
        ASSERT_TRUE(s);
        const int w = widthOf(s), h = heightOf(s);
        // Odd sizes could not be split into equal quadrants, and the halving below relies on it.
        ASSERT_TRUE(w % 2 == 0 && h % 2 == 0);
        // Maps any position to the top-left pixel of its quadrant: with a width of 16, x = 11
        // samples column 8.
        auto quadrantTone = [&](int x, int y) { return pixelAt(s, (x < w / 2 ? 0 : w / 2), (y < h / 2 ? 0 : h / 2)); };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Pixel p = pixelAt(s, x, y);
                ASSERT_EQ(p.a, 1.0) << x << "," << y;
                ASSERT_GE(p.luminance(), 0.8) << x << "," << y;
                ASSERT_EQ(maxDifference(p, quadrantTone(x, y)), 0.0) << x << "," << y;
            }
        }
        const Pixel topLeft = quadrantTone(0, 0), topRight = quadrantTone(w - 1, 0);
        EXPECT_EQ(maxDifference(topLeft, quadrantTone(w - 1, h - 1)), 0.0);
        EXPECT_EQ(maxDifference(topRight, quadrantTone(0, h - 1)), 0.0);
        // Without this, a tile of one flat tone would pass all the checks above.
        EXPECT_GE(std::abs(topLeft.luminance() - topRight.luminance()), 0.05);
    }
}

// ---- the generator ----

struct RunResult {
    int status;
    std::string output;
};

// Runs the command through the shell with standard error merged into the output, so error messages
// can be searched. The status is the exit code, or -1 when the pipe cannot be opened or the
// program does not exit normally.
RunResult run(const std::string& command)
{
    RunResult result { -1, {} };
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    // Reads to end of file before closing the pipe, so the program can finish writing; lines
    // longer than the buffer arrive in pieces and are joined by the append.
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    const int wait = pclose(pipe);
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return result;
}

// Single quotes keep a path with spaces as one shell argument.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Generator : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing program is
        // reported once, with its remedy.
        ASSERT_TRUE(fs::exists(generator)) << generator << " is missing: build tintwright-draw-resources";
    }

    testsupport::TemporaryFolder folder;
};

TEST_F(Generator, RedrawsExactlyTheCommittedImages)
{
    const fs::path out = folder / "drawn";
    const RunResult result = run(quoted(generator) + " " + quoted(out));
    ASSERT_EQ(result.status, 0) << result.output;

    std::set<std::string> expected, written;
    for (const std::string& name : allImageNames())
        for (int scale : scales)
            expected.insert(fileName(name, scale));
    for (const auto& entry : fs::directory_iterator(out))
        written.insert(entry.path().filename().string());
    // Comparing whole sets catches an extra file as well as a missing one: nine names at two
    // scales make 18 files.
    EXPECT_EQ(written, expected);

    for (const std::string& file : expected) {
        SCOPED_TRACE(file);
        const Surface drawn = loadPng(out / file);
        const Surface committed = loadPng(resourceFolder / file);
        ASSERT_TRUE(drawn && committed);
        ASSERT_EQ(widthOf(drawn), widthOf(committed));
        ASSERT_EQ(heightOf(drawn), heightOf(committed));
        // Another Cairo may round edges differently; a changed picture differs by far more.
        double total = 0;
        for (int y = 0; y < heightOf(drawn); ++y)
            for (int x = 0; x < widthOf(drawn); ++x)
                total += maxDifference(pixelAt(drawn, x, y), pixelAt(committed, x, y));
        // The limit is on the mean over all pixels. In a 74 by 74 image, 50 edge pixels each off
        // by 0.5 average about 0.0046 and pass under 0.0078, while a shift of 3/255 everywhere
        // fails.
        EXPECT_LT(total / (widthOf(drawn) * heightOf(drawn)), 2.0 / 255) << "committed image is stale: redraw it";
    }
}

struct BadRun {
    std::string label;
    std::string arguments; // relative to the test's folder, "" for none
    int status;
    std::string message;
};

void PrintTo(const BadRun& r, std::ostream* os) { *os << r.label; }

// Takes the parameter through WithParamInterface because Generator already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class GeneratorRefuses : public Generator, public testing::WithParamInterface<BadRun> { };

TEST_P(GeneratorRefuses, WithAClearMessage)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // generator runs.
    std::ofstream(folder / "plain-file") << "not a folder";
    const BadRun& bad = GetParam();
    // An empty entry passes no argument at all; joining it to the folder would instead name the
    // folder itself, a usable destination.
    const std::string arguments = bad.arguments.empty() ? "" : " " + quoted(folder / bad.arguments);
    const RunResult result = run(quoted(generator) + arguments);
    EXPECT_EQ(result.status, bad.status);
    EXPECT_NE(result.output.find(bad.message), std::string::npos) << result.output;
}

// Bad usage exits with 2 and an output folder that cannot be made with 1, both when the path is
// itself a file and when its parent is one.
INSTANTIATE_TEST_SUITE_P(All, GeneratorRefuses,
    testing::Values(BadRun { "NoFolder", "", 2, "usage: tintwright-draw-resources OUTPUT_FOLDER" },
        BadRun { "FolderIsAFile", "plain-file", 1, "cannot create" },
        BadRun { "FolderUnderAFile", "plain-file/inside", 1, "cannot create" }),
    [](const auto& info) { return info.param.label; });

}
