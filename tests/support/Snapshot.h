#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/PixelSampling.h"

#include <filesystem>
#include <memory>

namespace testsupport {

// A picture the test owns, sampled in points: what an application's key window shows, drawn now, or a
// PNG read back (a screenshot the program wrote).
class Snapshot {
public:
    // Draws the key window at the scale.
    explicit Snapshot(ui::Application& application, double scale = 2)
        : m_scale(scale)
    {
        ui::Rect bounds = application.keyWindow()->bounds();
        ui::Bitmap bitmap(static_cast<int>(bounds.width() * scale), static_cast<int>(bounds.height() * scale));
        application.render(bitmap, scale);
        m_picture = std::move(bitmap).intoImage(scale);
    }
    // Reads a PNG that was drawn at the scale; isValid says whether it could be read.
    Snapshot(const std::filesystem::path& png, double scale)
        : m_picture(ui::Image::fromPngFile(png, scale))
        , m_scale(scale)
    {
    }

    bool isValid() const { return m_picture != nullptr; }
    // The size in device pixels.
    int width() const { return m_picture->pixelWidth(); }
    int height() const { return m_picture->pixelHeight(); }

    // The pixel under a window point.
    Pixel at(ui::Point point) const { return pixelAtPoint(*m_picture, m_scale, point.x, point.y); }
    Pixel at(double x, double y) const { return pixelAtPoint(*m_picture, m_scale, x, y); }

private:
    std::shared_ptr<const ui::Image> m_picture;
    double m_scale;
};

}
