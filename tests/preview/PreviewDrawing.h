#pragma once

// Preview pictures drawn from a theme dictionary at scale 2, and the pixels two of them differ in.

#include "preview/PreviewPicture.h"
#include "preview/ThemePreview.h"
#include "tests/support/PixelSampling.h"

#include <string_view>
#include <vector>

namespace preview_test {

constexpr double scale = 2;

inline tintwright::PreviewPicture draw(const core::Value& theme,
    tintwright::ThemePreview::Pages pages = tintwright::ThemePreview::Pages::Both)
{
    tintwright::ThemePreview preview(theme);
    return tintwright::PreviewPicture(preview, pages, scale);
}

struct PixelPoint {
    int x;
    int y;
};

// The device pixels whose colour differs between two pictures of the same size.
inline std::vector<PixelPoint> changedPixels(const tintwright::PreviewPicture& a, const tintwright::PreviewPicture& b)
{
    std::vector<PixelPoint> changed;
    const ui::Bitmap& first = a.bitmap();
    const ui::Bitmap& second = b.bitmap();
    for (int y = 0; y < first.pixelHeight(); ++y) {
        for (int x = 0; x < first.pixelWidth(); ++x) {
            if (first.row(y)[x] != second.row(y)[x])
                changed.push_back({ x, y });
        }
    }
    return changed;
}

// Whether the device pixel lies within the frame (points), grown by `margin` points.
inline bool within(PixelPoint pixel, const ui::Rect& frame, double margin = 0)
{
    double x = pixel.x / scale, y = pixel.y / scale, side = 1 / scale;
    return x + side > frame.minX() - margin && x < frame.maxX() + margin && y + side > frame.minY() - margin
        && y < frame.maxY() + margin;
}

inline std::vector<ui::Rect> framesOf(const tintwright::PreviewPicture& picture, std::string_view part)
{
    std::vector<ui::Rect> frames;
    for (const auto& drawn : picture.parts()) {
        if (drawn.name == part)
            frames.push_back(drawn.frame);
    }
    return frames;
}

}
