#pragma once

#include "platform/ui/Control.h"

#include <memory>

namespace ui {

class ColorWheel;

// A horizontal slider from 0 to 1 linked to a colour wheel: a coloured track with a round thumb.
// Dragging (or touching the track) moves the thumb continuously; each change sets the linked wheel's
// component (the wheel then reports) and sends ValueChanged. Setting the value from code only moves
// the thumb. By keyboard, Left and Right move it by 1 % (10 % with Shift), as a drag there does. The
// track shows the wheel's current colour; subclasses say which component they control
// and paint the track.
class ColorSlider : public Control {
public:
    explicit ColorSlider(Rect frame);

    // The link is non-owning and ends by itself when the wheel is destroyed (the wheel must be held by
    // a std::shared_ptr, as every view is). Linking takes the wheel's current component as the value.
    void setColorWheel(ColorWheel* wheel);
    // The linked wheel, or null.
    ColorWheel* colorWheel() const;

    double value() const { return m_value; }
    // Clamped to 0...1; triggers nothing.
    void setValue(double value);

    // Where the thumb's centre travels, in the slider's bounds.
    double trackMinX() const;
    double trackMaxX() const;

    void draw(GraphicsContext& context) override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    bool keyPressed(const KeyPress& press) override;
    void dumpProperties(core::Value& object) const override;

protected:
    // The component this slider controls.
    virtual double componentOf(const ColorWheel& wheel) const = 0;
    virtual void setComponentOf(ColorWheel& wheel, double value) const = 0;
    // Paints the track's fill over `track` (the context is already clipped to its rounded shape).
    // `wheel` may be null.
    virtual void drawTrack(GraphicsContext& context, Rect track, const ColorWheel* wheel) const = 0;

private:
    double thumbRadius() const;
    void trackTo(Point windowPoint);
    // Moves the thumb to the value (clamped) as the user does: the wheel follows, ValueChanged is sent.
    void slideTo(double value);

    std::weak_ptr<View> m_wheel;
    double m_value { 0 };
};

}
