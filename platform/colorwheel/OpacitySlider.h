#pragma once

#include "platform/colorwheel/ColorSlider.h"

namespace ui {

// Sets the linked wheel's opacity. Its track runs from transparent to the wheel's colour made opaque,
// over a checkerboard that shows the transparency.
class OpacitySlider : public ColorSlider {
public:
    explicit OpacitySlider(Rect frame);
    std::string_view className() const override { return "OpacitySlider"; }

protected:
    double componentOf(const ColorWheel& wheel) const override;
    void setComponentOf(ColorWheel& wheel, double value) const override;
    void drawTrack(GraphicsContext& context, Rect track, const ColorWheel* wheel) const override;
};

}
