/*
 * Builds a colour picking screen in code and keeps its parts in step. The wheel is the hub: the
 * presets, a committed hex entry and Select Color set its colour, and its report in
 * colorPickerDidChangeSelection then updates the patch, sliders and field and tells the delegate.
 * Typing takes a shorter way: a whole code goes straight to the delegate, while the wheel waits
 * for the end of editing. The handlers use the views without checking them, so viewDidLoad must
 * have run first.
 */
#include "picker/ColorPickerViewController.h"

#include "model/HexColor.h"
#include "picker/HexEntryRules.h"
#include "picker/StretchableButtonImage.h"
#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/colorwheel/OpacitySlider.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <string>

namespace tintwright {

namespace {

// The display height on which the wheel gets its large size.
constexpr double tallDisplayHeight = 568;

// Holds views, not copies, so the names must outlive it; the constants below point at string
// literals, which last as long as the program.
struct ButtonImages {
    std::string_view normal;
    std::string_view highlighted;
};

constexpr ButtonImages greyImages { "greyButton.png", "greyButtonHighlight.png" };
constexpr ButtonImages orangeImages { "orangeButton.png", "orangeButtonHighlight.png" };
constexpr ButtonImages lightGreenImages { "lightGreenButton.png", "lightGreenButtonHighlight.png" };
constexpr ButtonImages blueImages { "blueButton.png", "blueButtonHighlight.png" };

}

// The constructor is private, so std::make_shared cannot reach it. The screen must be owned by a
// shared_ptr all the same: viewDidLoad takes a weak reference to it, and with an empty one the
// buttons would do nothing.
std::shared_ptr<ColorPickerViewController> ColorPickerViewController::initWithColorSectionAndRow(ui::Color color,
    int32_t section, int32_t row)
{
    return std::shared_ptr<ColorPickerViewController>(new ColorPickerViewController(std::move(color), section, row));
}

ColorPickerViewController::ColorPickerViewController(ui::Color color, int32_t section, int32_t row)
    : _selectedSection(section)
    , _selectedRow(row)
    , _initialColor(std::move(color))
{
    core::notice("-[ColorPickerViewController initWithColorSectionAndRow:selectedSection:selectedRow:]");
}

ColorPickerViewController::~ColorPickerViewController()
{
    // The views may outlive the screen while someone else still holds them; they must not call back.
    if (_colorPicker)
        _colorPicker->setDelegate(nullptr);
    if (_hexTextField)
        _hexTextField->setDelegate(nullptr);
    core::notice("-[ColorPickerViewController dealloc]");
}

ui::Color ColorPickerViewController::colorFromHexString(std::string_view text)
{
    return HexColor::colorFromHexString(text);
}

double ColorPickerViewController::brightnessFromColor(const ui::Color& color)
{
    return HexColor::brightnessFromColor(color);
}

// Builds from top to bottom, as each frame starts from the bottom edge of the one above. The
// sliders are made after the wheel has been given its delegate, so the root must not come on
// screen before this returns: a report in between would reach sliders that do not exist yet.
void ColorPickerViewController::viewDidLoad()
{
    ui::View& root = *view();
    root.setBackgroundColor(ui::Color::whiteColor());
    root.setHoldsKeyboardFocus(true);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);

    // The display's height only chooses the wheel's size; the widths come from the root view. The
    // frames are worked out once, here, so the root needs its final width by now.
    const double H = ui::Screen::mainScreen().bounds().height();
    const double W = root.bounds().width();

    // Actions reach the screen through a weak reference: a button kept alive elsewhere after the
    // screen is gone does nothing.
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    // Turns a handler into a button action. The locked pointer also keeps the screen alive until
    // the handler returns, even if the delegate lets go of it meanwhile. The cast is needed
    // because the weak reference is to the base class.
    auto action = [weakSelf](void (ColorPickerViewController::*handler)(ui::Control&)) {
        return [weakSelf, handler](ui::Control& sender) {
            if (auto self = weakSelf.lock())
                (static_cast<ColorPickerViewController&>(*self).*handler)(sender);
        };
    };
    // Gives back a button that belongs to no view yet; the caller adds it and may set a title
    // colour.
    auto makeButton = [&](ui::Rect frame, std::string title, ButtonImages images, double fontSize,
                          void (ColorPickerViewController::*handler)(ui::Control&)) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(frame);
        button->setBackgroundImage(StretchableButtonImage::named(images.normal), ui::ControlState::Normal);
        button->setBackgroundImage(StretchableButtonImage::named(images.highlighted), ui::ControlState::Highlighted);
        button->setTitle(std::move(title), ui::ControlState::Normal);
        button->titleLabel()->setFont(ui::Font::systemFontOfSize(fontSize));
        button->addTarget(action(handler), ui::ControlEvent::TouchUpInside);
        return button;
    };

    _cancelButton = makeButton({ 5, 20, 90, 40 }, "Cancel", greyImages, 15, &ColorPickerViewController::cancelButtonTap);
    _cancelButton->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
    root.addSubview(_cancelButton);

    // Half of the 108 points lie on each side of the middle. At a width of 320 the button runs
    // from 106 to 214, which leaves 11 points to Cancel (ending at 95) and to Select Color
    // (starting at 225).
    _removeButton = makeButton({ W / 2 - 54, 20, 108, 40 }, "Remove Color", orangeImages, 15,
        &ColorPickerViewController::removeButtonTap);
    _removeButton->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    root.addSubview(_removeButton);

    _saveButton = makeButton({ W - 95, 20, 90, 40 }, "Select Color", lightGreenImages, 15,
        &ColorPickerViewController::saveButtonTap);
    _saveButton->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    root.addSubview(_saveButton);

    // No colour of its own until the wheel first reports.
    _colorPatch = std::make_shared<ui::View>(ui::Rect(0, _saveButton->frame().maxY() + 10, W, 40));
    root.addSubview(_colorPatch);

    _hexTextField = std::make_shared<ui::TextField>(ui::Rect(0, 0, W, 40));
    _hexTextField->setTextAlignment(ui::TextAlignment::Center);
    // Stands only until the wheel's first report replaces it.
    _hexTextField->setText("#FFFFFFFF");
    _hexTextField->setFont(ui::Font::systemFontOfSize(18));
    _hexTextField->setAutocapitalizationType(ui::TextAutocapitalizationType::AllCharacters);
    _hexTextField->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    _hexTextField->setBorderStyle(ui::TextBorderStyle::None);
    _hexTextField->setDelegate(this);
    // The controller owns the field.
    _hexTextField->addTarget([this](ui::Control&) { hexTextDidChange(); }, ui::ControlEvent::EditingChanged);
    _colorPatch->addSubview(_hexTextField);

    // The buttons end at 60 and the patch covers 70 to 110. On a display 568 high the wheel then
    // covers 120 to 430, the sliders start at 440 and 480, and the presets cover 518 to 548. With
    // the small wheel the presets end at 478.
    const double patchBottom = _colorPatch->frame().maxY();
    // An exact match and not a minimum: any other height, a greater one included, gets the 240
    // point wheel.
    ui::Rect wheelFrame = H == tallDisplayHeight ? ui::Rect(W / 2 - 155, patchBottom + 10, 310, 310)
                                                 : ui::Rect(W / 2 - 120, patchBottom + 10, 240, 240);
    _colorPicker = std::make_shared<ui::ColorWheel>(wheelFrame);
    // The colour goes in before the screen listens, so building reports nothing.
    _colorPicker->setCropToCircle(false);
    _colorPicker->setSelectionColor(_initialColor);
    _colorPicker->setDelegate(this);
    root.addSubview(_colorPicker);
    root.setPreferredFocusView(_colorPicker);

    // This is the wheel's right edge, not its width, and it serves as the sliders' width. At a
    // width of 320 the small wheel covers 40 to 280, so R is 280 and the sliders run from 20 to
    // 300.
    const double R = wheelFrame.maxX();
    _brightnessSlider = std::make_shared<ui::BrightnessSlider>(ui::Rect(W / 2 - R / 2, wheelFrame.maxY() + 10, R, 30));
    // The plain pointer shares no ownership. _colorPicker keeps the wheel alive and, being
    // declared before both sliders, is released after them.
    _brightnessSlider->setColorWheel(_colorPicker.get());
    root.addSubview(_brightnessSlider);

    _opacitySlider = std::make_shared<ui::OpacitySlider>(
        ui::Rect(W / 2 - R / 2, _brightnessSlider->frame().maxY() + 10, R, 30));
    _opacitySlider->setColorWheel(_colorPicker.get());
    root.addSubview(_opacitySlider);

    struct Preset {
        std::string_view title;
        void (ColorPickerViewController::*handler)(ui::Control&);
    };
    const Preset presets[] = {
        { "Black", &ColorPickerViewController::selectBlack },
        { "White", &ColorPickerViewController::selectWhite },
        { "Red", &ColorPickerViewController::selectRed },
        { "Green", &ColorPickerViewController::selectGreen },
        { "Blue", &ColorPickerViewController::selectBlue },
        { "Clear", &ColorPickerViewController::selectClear },
    };
    // Six buttons of 50 points at steps of 52 cover 4 to 314, which just fits a width of 320. A
    // seventh would not.
    ui::Rect presetFrame(4, _opacitySlider->frame().maxY() + 8, 50, 30);
    for (const Preset& preset : presets) {
        // Presets keep the button's default title colour (white).
        root.addSubview(makeButton(presetFrame, std::string(preset.title), blueImages, 12, preset.handler));
        presetFrame = presetFrame.offsetBy(52, 0);
    }
}

// The button is passed only because the handler takes a sender. Any other key is reported as not
// handled.
bool ColorPickerViewController::keyPressed(const ui::KeyPress& press)
{
    if (press.key != ui::Key::Return)
        return false;
    saveButtonTap(*_saveButton);
    return true;
}

// Runs for changes made in code as well as by the user's hand. The delegate is told last, so by
// then color() and the views already hold the new colour.
void ColorPickerViewController::colorPickerDidChangeSelection(ui::ColorWheel& wheel)
{
    ui::Color color = wheel.selectionColor();
    _color = color;
    _colorPatch->setBackgroundColor(color);
    _brightnessSlider->setValue(wheel.brightness());
    _opacitySlider->setValue(wheel.opacity());
    // The field lies on the patch, so its text colour has to change with the colour behind it.
    _hexTextField->setTextColor(HexColor::textColorForBrightness(brightnessFromColor(color)));
    _hexTextField->setText(HexColor::hexStringForColor(color));
    if (delegate)
        delegate->didChangeColorSectionAndRow(color, _selectedSection, _selectedRow);
}

// The rules judge the edit against the text as it is before the change; hexTextDidChange sees the
// text afterwards. Fields other than the hex field are not restricted.
bool ColorPickerViewController::shouldChangeCharactersInRange(ui::TextField& field, ui::Range range,
    std::string_view replacement)
{
    if (&field != _hexTextField.get())
        return true;
    HexEntryRules::Verdict verdict = HexEntryRules::filterEdit(field.text(), range.location, range.length, replacement);
    // The replacement text has to be in the field before the verdict goes back, since the verdict
    // is about the edit itself.
    if (verdict.textToSetFirst)
        field.setText(*verdict.textToSetFirst);
    return verdict.accept;
}

// An unfinished code tells the delegate nothing, so the last colour it heard of stands until the
// code is whole. _color is left alone too and stays the wheel's last report.
void ColorPickerViewController::hexTextDidChange()
{
    // Only the delegate hears of it: the wheel, the sliders and the patch follow the code once it is
    // committed, as before.
    if (auto code = HexEntryRules::wholeCode(_hexTextField->text()); code && delegate)
        delegate->didChangeColorSectionAndRow(colorFromHexString(*code), _selectedSection, _selectedRow);
}

// Return in the field thus commits the colour but keeps the screen open, unlike the Return that
// reaches keyPressed.
bool ColorPickerViewController::textFieldShouldReturn(ui::TextField&)
{
    // Losing the focus commits the entry (textFieldDidEndEditing); return itself does nothing more.
    _hexTextField->resignFirstResponder();
    return false;
}

// The wheel's report writes its colour back into the field, so the user's text is replaced by the
// code in the form hexStringForColor gives it.
void ColorPickerViewController::textFieldDidEndEditing(ui::TextField& field)
{
    _colorPicker->setSelectionColor(colorFromHexString(HexEntryRules::codeToCommit(field.text())));
}

// Colours already told through didChangeColorSectionAndRow are not taken back here; this call is
// the delegate's only sign that they do not count.
void ColorPickerViewController::cancelButtonTap(ui::Control&)
{
    if (delegate)
        delegate->dismissWithNoChange();
}

// Sends just the element's position, since the outcome is that it has no colour of its own. The
// wheel and _color stay as they are.
void ColorPickerViewController::removeButtonTap(ui::Control&)
{
    if (delegate)
        delegate->dismissWithNoColorSectionAndRow(_selectedSection, _selectedRow);
}

void ColorPickerViewController::saveButtonTap(ui::Control&)
{
    // The field's text counts even when it was typed and never committed.
    ui::Color typed = colorFromHexString(_hexTextField->text());
    // The delegate therefore hears of the colour as a change first and as the final choice after
    // that. The dismissal comes last, as the delegate may release the screen while handling it.
    _colorPicker->setSelectionColor(typed);
    // The wheel reported synchronously, so _color is its rendering of the typed colour.
    if (delegate)
        delegate->dismissWithColorSectionAndRow(_color.value_or(typed), _selectedSection, _selectedRow);
}

// Like the other presets, this only sets the wheel; the rest follows from its report, and the
// screen stays open.
void ColorPickerViewController::selectBlack(ui::Control&)
{
    _colorPicker->setSelectionColor(ui::Color(0, 0, 0, 1));
}

void ColorPickerViewController::selectWhite(ui::Control&)
{
    _colorPicker->setSelectionColor(ui::Color(1, 1, 1, 1));
}

void ColorPickerViewController::selectRed(ui::Control&)
{
    _colorPicker->setSelectionColor(ui::Color(1, 0, 0, 1));
}

void ColorPickerViewController::selectGreen(ui::Control&)
{
    _colorPicker->setSelectionColor(ui::Color(0, 1, 0, 1));
}

void ColorPickerViewController::selectBlue(ui::Control&)
{
    _colorPicker->setSelectionColor(ui::Color(0, 0, 1, 1));
}

// Differs from Black by its alpha alone. It chooses a fully transparent colour, whereas Remove
// Color reports that there is none.
void ColorPickerViewController::selectClear(ui::Control&)
{
    _colorPicker->setSelectionColor(ui::Color(0, 0, 0, 0));
}

}
