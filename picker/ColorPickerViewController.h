#pragma once

#include "picker/ColorPickerViewDelegate.h"
#include "platform/colorwheel/ColorWheel.h"
#include "platform/graphics/Color.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace ui {
class BrightnessSlider;
class Button;
class OpacitySlider;
class View;
}

namespace tintwright {

// The screen on which the user chooses one element's colour: a wheel with brightness and opacity
// sliders, six presets, a patch showing the colour with a hex entry field on it, and Cancel, Remove
// Color and Select Color along the top. It holds one edit only and reports its outcome to `delegate`,
// which then takes the screen away; the screen never removes itself.
//
// Use: create, request view() (which builds the screen), set `delegate`, put the view in the window.
// The wheel reports its colour when it comes on screen; only then do the patch and field show it.
class ColorPickerViewController : public ui::ViewController,
                                  public ui::ColorWheelDelegate,
                                  public ui::TextFieldDelegate {
public:
    // Stores the starting colour and the element's table position; builds no views.
    static std::shared_ptr<ColorPickerViewController> initWithColorSectionAndRow(ui::Color color,
        int32_t section, int32_t row);
    ~ColorPickerViewController() override;

    // Receiver of the outcome. Non-owning: the owner (the editor) sets it before showing the screen
    // and outlives the screen.
    ColorPickerViewDelegate* delegate { nullptr };

    // The colour wheel (held in the phone's _colorPicker field).
    const std::shared_ptr<ui::ColorWheel>& wheel() const { return _colorPicker; }
    const std::shared_ptr<ui::BrightnessSlider>& brightnessSlider() const { return _brightnessSlider; }
    const std::shared_ptr<ui::OpacitySlider>& opacitySlider() const { return _opacitySlider; }
    const std::shared_ptr<ui::View>& colorPatch() const { return _colorPatch; }
    const std::shared_ptr<ui::TextField>& hexTextField() const { return _hexTextField; }
    int32_t selectedSection() const { return _selectedSection; }
    int32_t selectedRow() const { return _selectedRow; }
    ui::Color initialColor() const { return _initialColor; }

    // The colour last reported by the wheel; none until the first report.
    const std::optional<ui::Color>& color() const { return _color; }

    // The codec operations this screen uses (the same implementation as the editor's).
    static ui::Color colorFromHexString(std::string_view text);
    static double brightnessFromColor(const ui::Color& color);

    void viewDidLoad() override;
    // Return that no control took (on the wheel or a slider) chooses "Select Color". The screen holds the
    // keyboard focus while it shows, starting at the wheel.
    bool keyPressed(const ui::KeyPress& press) override;

    // The wheel's report: patch, sliders, text colour and text follow the wheel's colour.
    void colorPickerDidChangeSelection(ui::ColorWheel& wheel) override;

    // The hex entry field's rules.
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::Range range, std::string_view replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;

    // Button actions (the sender is ignored).
    void cancelButtonTap(ui::Control& sender);
    void removeButtonTap(ui::Control& sender);
    void saveButtonTap(ui::Control& sender);
    void selectBlack(ui::Control& sender);
    void selectWhite(ui::Control& sender);
    void selectRed(ui::Control& sender);
    void selectGreen(ui::Control& sender);
    void selectBlue(ui::Control& sender);
    void selectClear(ui::Control& sender);

private:
    ColorPickerViewController(ui::Color color, int32_t section, int32_t row);

    // The user edited the hex field: a whole code in it is told to the delegate as the colour shown
    // (what Return would commit), so that a preview can follow the typing.
    void hexTextDidChange();

    std::shared_ptr<ui::Button> _cancelButton;
    std::shared_ptr<ui::Button> _removeButton;
    std::shared_ptr<ui::Button> _saveButton;
    std::optional<ui::Color> _color;
    int32_t _selectedSection;
    int32_t _selectedRow;
    std::shared_ptr<ui::ColorWheel> _colorPicker;
    std::shared_ptr<ui::BrightnessSlider> _brightnessSlider;
    std::shared_ptr<ui::OpacitySlider> _opacitySlider;
    std::shared_ptr<ui::View> _colorPatch;
    ui::Color _initialColor;
    std::shared_ptr<ui::TextField> _hexTextField;
};

}
