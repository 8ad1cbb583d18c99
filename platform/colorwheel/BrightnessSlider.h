#pragma once

#include "platform/colorwheel/ColorSlider.h"

namespace ui {

// Sets the linked wheel's brightness. Its track runs from black to the wheel's hue and saturation at
// full brightness.
class BrightnessSlider : public ColorSlider {
public:
    explicit BrightnessSlider(Rect frame);
    std::string_view className() const override { return "BrightnessSlider"; }

protected:
    double componentOf(const ColorWheel& wheel) const override;
    void setComponentOf(ColorWheel& wheel, double value) const override;
    void drawTrack(GraphicsContext& context, Rect track, const ColorWheel* wheel) const override;
};

}
