#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Label;
}

namespace tintwright {

// A labelled slider of the photo controls beside the preview ("Dim", "Blur"): a track from the minimum at
// its left end to the maximum at its right, and a knob at the value. A touch on the track moves the knob
// there, and dragging moves it on; each change tells `onChange`. By keyboard it is a stop of the focus
// chain: Left and Right move the knob by a hundredth of the range (a tenth with Shift), as a drag does.
class PhotoSlider : public ui::View {
public:
    static constexpr double labelWidth = 34;

    PhotoSlider(std::string title, double minimum, double maximum);
    std::string_view className() const override { return "PhotoSlider"; }

    double value() const { return m_value; }
    // Within the range; tells no one.
    void setValue(double value);

    std::function<void(double value)> onChange;

    void layoutSubviews() override;
    void draw(ui::GraphicsContext& context) override;
    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;
    bool canBecomeFirstResponder() const override { return true; }
    bool keyPressed(const ui::KeyPress& press) override;
    void dumpProperties(core::Value& object) const override;

private:
    ui::Rect track() const;
    void slideTo(const ui::Touch& touch);
    // Moves the knob as the user does: `onChange` hears of a change.
    void slideToValue(double value);

    std::shared_ptr<ui::Label> m_label;
    double m_minimum;
    double m_maximum;
    double m_value;
};

}
