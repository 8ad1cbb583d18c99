#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>

namespace ui {

class Image;

// The picture of the colour wheel: hue around the centre, saturation from the centre (0) to the rim (1),
// all at one brightness. Redrawing every pixel is costly, so the picture is kept between frames: the
// full-brightness pixels are computed once per size, and scaled once per brightness.
class ColorWheelImage {
public:
    // The picture for a wheel of `size` points at `scale` pixels per point. When cropped, pixels
    // outside the disc are transparent; otherwise they show the rim colour of their angle.
    std::shared_ptr<Image> image(Size size, double scale, double brightness, bool cropToCircle);

    // The hue at an offset (dx right, dy down) from the centre: red at the right, rising anticlockwise
    // (yellow above-right, green above-left, cyan left, blue below-left, magenta below-right).
    static double hueAtOffset(double dx, double dy);

private:
    void renderFullBrightness(int pixelWidth, int pixelHeight, bool cropToCircle);
    void renderAtBrightness(double brightness);

    struct Key {
        int pixelWidth { 0 };
        int pixelHeight { 0 };
        double scale { 0 };
        bool cropToCircle { false };
        bool operator==(const Key&) const = default;
    };
    Key m_key;
    // Premultiplied ARGB32 pixels at brightness 1, m_key.pixelWidth wide (no row padding).
    std::unique_ptr<uint32_t[]> m_fullBrightness;
    double m_brightness { -1 };
    std::shared_ptr<Image> m_image;
};

}
