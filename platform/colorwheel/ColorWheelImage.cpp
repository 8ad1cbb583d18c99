/*
 * Renders the wheel in two stages so that a brightness change skips the trigonometry. image()
 * rebuilds the full-brightness pixels when the pixel size, scale or cropping differs, then derives
 * the finished picture from them when the brightness differs or no picture is held. Otherwise it
 * returns the picture from the last call.
 */
#include "platform/colorwheel/ColorWheelImage.h"

#include "platform/colorwheel/HsvColor.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

double ColorWheelImage::hueAtOffset(double dx, double dy)
{
    // dy is negated because it points down: straight below the centre, atan2(-1, 0) gives -0.25 of
    // a turn, returned as 0.75.
    double hue = std::atan2(-dy, dx) / (2 * std::numbers::pi);
    return hue < 0 ? hue + 1 : hue;
}

std::shared_ptr<Image> ColorWheelImage::image(Size size, double scale, double brightness, bool cropToCircle)
{
    // Rounding up, with a minimum of one pixel, keeps the radius at least 0.5, so the later
    // division by it is never by zero.
    Key key { std::max(1, static_cast<int>(std::ceil(size.width * scale))),
        std::max(1, static_cast<int>(std::ceil(size.height * scale))), scale, cropToCircle };
    brightness = std::clamp(brightness, 0.0, 1.0);
    if (!m_fullBrightness || !(key == m_key)) {
        m_key = key;
        renderFullBrightness(key.pixelWidth, key.pixelHeight, cropToCircle);
        // Dropped even if the brightness is unchanged, since it was made from the old pixels.
        m_image.reset();
    }
    if (!m_image || brightness != m_brightness)
        renderAtBrightness(brightness);
    return m_image;
}

static uint32_t premultipliedPixel(double red, double green, double blue, double alpha)
{
    // Colour is multiplied by alpha before rounding: pure red at half coverage gives 0x80800000.
    auto channel = [alpha](double c) { return static_cast<uint32_t>(std::lround(c * alpha * 255)); };
    return (static_cast<uint32_t>(std::lround(alpha * 255)) << 24) | (channel(red) << 16) | (channel(green) << 8)
        | channel(blue);
}

void ColorWheelImage::renderFullBrightness(int width, int height, bool cropToCircle)
{
    m_fullBrightness = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
    double cx = width / 2.0;
    double cy = height / 2.0;
    double radius = std::min(width, height) / 2.0;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = m_fullBrightness.get() + static_cast<size_t>(y) * width;
        double dy = y + 0.5 - cy;
        for (int x = 0; x < width; ++x) {
            double dx = x + 0.5 - cx;
            double distance = std::hypot(dx, dy);
            // The rim is smoothed over one pixel when cropped.
            double coverage = cropToCircle ? std::clamp(radius - distance + 0.5, 0.0, 1.0) : 1.0;
            if (coverage <= 0) {
                row[x] = 0;
                continue;
            }
            double r, g, b;
            // Uncropped corners lie beyond the radius; the cap gives them the rim colour.
            hueSaturationToRgb(hueAtOffset(dx, dy), std::min(distance / radius, 1.0), r, g, b);
            row[x] = premultipliedPixel(r, g, b, coverage);
        }
    }
}

void ColorWheelImage::renderAtBrightness(double brightness)
{
    int width = m_key.pixelWidth;
    int height = m_key.pixelHeight;
    Bitmap bitmap(width, height);
    if (!bitmap.isValid()) {
        // With no picture held, the next call to image() tries again.
        m_image.reset();
        return;
    }
    // Brightness scales the colour channels linearly; alpha (the rim's coverage) stays.
    uint32_t factor = static_cast<uint32_t>(std::lround(brightness * 256));
    for (int y = 0; y < height; ++y) {
        const uint32_t* source = m_fullBrightness.get() + static_cast<size_t>(y) * width;
        uint32_t* target = bitmap.row(y);
        for (int x = 0; x < width; ++x) {
            uint32_t p = source[x];
            // At brightness 1 the factor is 256 and 255 stays 255 (255 * 256 >> 8); at 0.5 the
            // factor 128 gives 127.
            uint32_t red = (((p >> 16) & 0xFF) * factor) >> 8;
            uint32_t green = (((p >> 8) & 0xFF) * factor) >> 8;
            uint32_t blue = ((p & 0xFF) * factor) >> 8;
            target[x] = (p & 0xFF000000u) | (std::min(red, 255u) << 16) | (std::min(green, 255u) << 8)
                | std::min(blue, 255u);
        }
    }
    m_brightness = brightness;
    m_image = std::move(bitmap).intoImage(m_key.scale, "ColorWheel");
}

}
