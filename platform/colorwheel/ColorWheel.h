#pragma once

#include "platform/colorwheel/ColorWheelImage.h"
#include "platform/colorwheel/HsvColor.h"
#include "platform/ui/View.h"

namespace ui {

class ColorWheel;

// Told of every change of a wheel's selection, synchronously, on the main thread.
class ColorWheelDelegate {
public:
    virtual ~ColorWheelDelegate() = default;
    virtual void colorPickerDidChangeSelection(ColorWheel& wheel) = 0;
};

// A colour wheel: hue around the centre, saturation outwards, at the current brightness, with a small
// ring marking the selection. A touch (down and drag) moves the selection, kept within the disc.
//
// Reports: once a delegate is set, every change of the selection (touch, setSelectionColor,
// setBrightness, setOpacity) is reported once, before the call returns; and the wheel reports its
// selection each time it comes on screen: in the key window with a non-empty frame.
//
// By keyboard the wheel is a stop of the focus chain: Right and Left turn the selection's hue up and down
// by a degree, Up and Down move it outwards and inwards by a hundredth of the radius (ten times as far
// with Shift), reporting as a touch there does.
//
// A colour set from code is kept exactly as given and read back unchanged until a touch or a brightness
// or opacity change moves the selection; the hue, saturation and brightness coordinates only place the
// marker and turn touches and slider moves into colours.
class ColorWheel : public View {
public:
    explicit ColorWheel(Rect frame);
    std::string_view className() const override { return "ColorWheel"; }

    // Cropped (the default), the wheel is a disc; uncropped, its corners show the rim colours.
    bool cropToCircle() const { return m_cropToCircle; }
    void setCropToCircle(bool crop);

    Color selectionColor() const { return m_color; }
    // Components are clamped to 0...1; a pattern colour counts by its components only.
    void setSelectionColor(Color color);

    // The selection's brightness (HSV value) and opacity (its alpha), each from 0 to 1.
    double brightness() const { return m_hsv.value; }
    double opacity() const { return m_hsv.alpha; }
    // Used by the linked sliders: the selection keeps its hue and saturation (and its other component).
    void setBrightness(double brightness);
    void setOpacity(double opacity);

    // Non-owning; the delegate outlives the wheel (or clears itself first). Setting it reports nothing.
    void setDelegate(ColorWheelDelegate* delegate) { m_delegate = delegate; }
    ColorWheelDelegate* delegate() const { return m_delegate; }

    // Where the selection sits, in the wheel's bounds.
    Point selectionPoint() const;

    void setFrame(Rect frame) override;
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void draw(GraphicsContext& context) override;
    // The marker may sit on the rim, half over the edge.
    Rect inkBounds() const override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    bool canBecomeFirstResponder() const override { return true; }
    bool keyPressed(const KeyPress& press) override;
    void dumpProperties(core::Value& object) const override;

    // One arrow press: a degree of hue, a hundredth of saturation.
    static constexpr double hueStep = 1.0 / 360;
    static constexpr double saturationStep = 0.01;

private:
    // Moves the selection to the hue and saturation (at the current brightness and opacity), as a touch
    // there does: reports when anything changed.
    void select(HsvColor hsv);
    Point wheelCenter() const;
    double wheelRadius() const;
    void selectAt(Point windowPoint);
    void selectionDidChange();
    void updateOnScreen();

    Color m_color { Color::whiteColor() };
    HsvColor m_hsv { 0, 0, 1, 1 };
    bool m_cropToCircle { true };
    ColorWheelDelegate* m_delegate { nullptr };
    bool m_onScreen { false };
    ColorWheelImage m_image;
};

}
