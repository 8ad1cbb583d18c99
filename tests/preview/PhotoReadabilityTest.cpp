// Texts over the photo behind the conversation: the worst 5 % of the pixels under a text decide.

#include "palette/Contrast.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "preview/PhotoReadability.h"
#include "preview/ThemePreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

using tintwright::Contrast;
using tintwright::PhotoReadability;

// A placed photo of the whole page at 2 pixels a point: dark blue-grey, with a white patch, under a veil.
std::shared_ptr<ui::Image> photoWithPatch(ui::Rect patchInPoints, double dim = 0)
{
    ui::Bitmap bitmap(640, 1136);
    bitmap.draw(2, [&](ui::GraphicsContext& context) {
        context.paint(ui::Color(0x20 / 255.0, 0x28 / 255.0, 0x30 / 255.0, 1));
        context.fill(ui::Path().addRect(patchInPoints), ui::Color::whiteColor());
        context.paint(ui::Color(0, 0, 0, dim));
    });
    return std::move(bitmap).intoImage(2);
}

const ui::Rect frame(100, 70, 100, 20); // 200 x 40 pixels
const ui::Color white = ui::Color::whiteColor();

// Over the dark part white text reads at (1.05) / (L(#202830) + 0.05); a patch over less than 5 % of the
// frame leaves that the ratio, one over more brings it to the patch's 1:1.
TEST(PhotoReadability, TheWorstFivePercentOfThePixelsDecide)
{
    const double dark = Contrast::ratio(white, ui::Color(0x20 / 255.0, 0x28 / 255.0, 0x30 / 255.0, 1));
    ASSERT_GT(dark, 12);
    struct Case {
        const char* label;
        ui::Rect patch;
        double ratio;
    } cases[] = {
        { "no patch", { 0, 0, 0, 0 }, dark },
        // 4 % of the frame's pixels white: 95 % of them still beat the dark ratio.
        { "a patch of 4 %", { 100, 70, 4, 20 }, dark },
        // 6 % white: the worst 5 % lie on the patch.
        { "a patch of 6 %", { 100, 70, 6, 20 }, 1 },
        { "a patch beside the frame", { 0, 200, 320, 100 }, dark },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PhotoReadability::worstRatio(*photoWithPatch(c.patch), frame, white), c.ratio, 1e-6) << c.label;
}

// A white timestamp over the bright patch fails; the least veil that passes is the first step of 0.05 at
// which it does, and the one before it fails.
TEST(PhotoReadability, TheLeastVeilThatPasses)
{
    auto photo = photoWithPatch({ 90, 60, 140, 40 });
    ASSERT_FALSE(Contrast::passes(PhotoReadability::worstRatio(*photo, frame, white)));
    auto dim = PhotoReadability::dimThatPasses(*photo, frame, white, 0);
    ASSERT_TRUE(dim);
    // A white patch under a veil d is grey 1 - d: white text over it passes from d = 0.55 on.
    EXPECT_NEAR(*dim, 0.55, 1e-9);
    auto veiled = [&](double d) {
        double grey = 1 - d;
        return Contrast::ratio(white, ui::Color(grey, grey, grey, 1));
    };
    EXPECT_TRUE(Contrast::passes(veiled(*dim)));
    EXPECT_FALSE(Contrast::passes(veiled(*dim - PhotoReadability::dimStep)));
    // From the photo already veiled by 0.3 the answer is the same veil.
    auto veiledPhoto = photoWithPatch({ 90, 60, 140, 40 }, 0.3);
    EXPECT_NEAR(PhotoReadability::dimThatPasses(*veiledPhoto, frame, white, 0.3).value_or(-1), 0.55, 1e-9);
    // Black text passes over the patch as it is, and no veil brings it back over the dark.
    EXPECT_NEAR(PhotoReadability::dimThatPasses(*photo, frame, ui::Color::blackColor(), 0).value_or(-1), 0, 1e-9);
    EXPECT_FALSE(PhotoReadability::dimThatPasses(*photoWithPatch({}), frame, ui::Color::blackColor(), 0));
}

// The preview checks its timestamps over the photo, with the fixes a failing one has.
TEST(PhotoReadability, ThePreviewsTimestampsAreCheckedOverThePhoto)
{
    tintwright::ThemePreview preview(core::Value { { "timestamp-text-color", "#FFFFFFFF" } });
    auto timestamp = [&] {
        for (const auto& pair : preview.pairs())
            if (pair.part == "timestamp")
                return pair;
        throw std::runtime_error("no timestamp");
    };
    EXPECT_FALSE(timestamp().onPhoto);
    // A white patch under the first timestamp (at the top of the page, centred).
    preview.setBackgroundPhoto(photoWithPatch({ 80, 60, 160, 40 }));
    auto checked = timestamp();
    EXPECT_TRUE(checked.onPhoto);
    EXPECT_NEAR(checked.ratio, 1, 1e-6);
    EXPECT_FALSE(checked.passes());
    EXPECT_NEAR(checked.dimThatPasses.value_or(-1), 0.55, 1e-9);
    EXPECT_FALSE(checked.textThatPasses) << "neither black nor white reads over both the patch and the dark";

    preview.setBackgroundPhoto(photoWithPatch({ 0, 400, 320, 40 }));
    EXPECT_TRUE(timestamp().passes());
    EXPECT_GT(timestamp().ratio, 12);
}

// Measured as WCAG defines it, pixel by pixel: every pixel's colour and the text composited over it, the
// ratio of the two, and the one the worst 5 % lie at; over every value a component can take, for opaque and
// translucent texts, exactly.
TEST(PhotoReadability, IsTheWcagRatioOfEveryPixelUnderTheText)
{
    ui::Bitmap bitmap(640, 1136);
    std::mt19937 random(7);
    for (int y = 0; y < 1136; ++y) {
        std::uint32_t* row = bitmap.row(y);
        for (int x = 0; x < 640; ++x)
            row[x] = 0xff000000u | (random() & 0xffffffu);
    }
    std::shared_ptr<ui::Image> photo = std::move(bitmap).intoImage(2);
    auto byDefinition = [&](const ui::Color& text) {
        std::vector<double> ratios;
        for (int y = 140; y < 180; ++y) {
            const std::uint32_t* row = photo->row(y);
            for (int x = 200; x < 400; ++x) {
                ui::Color pixel((row[x] >> 16 & 0xff) / 255.0, (row[x] >> 8 & 0xff) / 255.0, (row[x] & 0xff) / 255.0, 1);
                ratios.push_back(Contrast::ratio(Contrast::compositeOver(text, pixel), pixel));
            }
        }
        auto worst = ratios.begin() + static_cast<std::ptrdiff_t>(std::floor(0.05 * static_cast<double>(ratios.size() - 1)));
        std::nth_element(ratios.begin(), worst, ratios.end());
        return *worst;
    };
    for (const ui::Color& text : { white, ui::Color(0.1, 0.6, 0.3, 1), ui::Color(0.9, 0.2, 0.5, 0.6), ui::Color(0, 0, 0, 0.25) })
        EXPECT_EQ(PhotoReadability::worstRatio(*photo, frame, text), byDefinition(text));
}

}
