#pragma once

// The picker screen in a headless application, laid over a plain white screen the way the editor lays
// it over its own, with a delegate that records every message the picker sends.

#include "picker/ColorPickerViewController.h"
#include "picker/ColorPickerViewDelegate.h"
#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/colorwheel/ColorWheel.h"
#include "platform/colorwheel/OpacitySlider.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/support/Printing.h"
#include "tests/support/ViewSearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace picker_test {

// One message the picker sent.
struct Message {
    enum class Kind { NoChange, Color, NoColor };
    Kind kind;
    std::optional<ui::Color> color;
    int32_t section { 0 };
    int32_t row { 0 };
};

class RecordingPickerDelegate : public tintwright::ColorPickerViewDelegate {
public:
    void didChangeColorSectionAndRow(ui::Color color, int32_t section, int32_t row) override
    {
        colorChanges.push_back({ Message::Kind::Color, color, section, row });
    }
    void dismissWithNoChange() override { messages.push_back({ Message::Kind::NoChange, std::nullopt, 0, 0 }); }
    void dismissWithColorSectionAndRow(ui::Color color, int32_t section, int32_t row) override
    {
        messages.push_back({ Message::Kind::Color, color, section, row });
    }
    void dismissWithNoColorSectionAndRow(int32_t section, int32_t row) override
    {
        messages.push_back({ Message::Kind::NoColor, std::nullopt, section, row });
    }

    // The outcomes, one per button tap.
    std::vector<Message> messages;
    // The current colour as it changed, apart from the outcomes.
    std::vector<Message> colorChanges;
};

class PickerScreenTest : public testsupport::HeadlessScreenTest {
protected:
    void SetUp() override { launchOn({ 320, 568 }); }

    void TearDown() override
    {
        closePicker();
        HeadlessScreenTest::TearDown();
    }

    // Starts afresh on a screen of this size, with the shipped images at scale 2.
    void launchOn(ui::Size screen)
    {
        closePicker();
        ui::Image::setScreenScale(2);
        ui::Image::setResourceFolder(TW_SOURCE_DIR "/resources");
        HeadlessScreenTest::launchOn(screen);
    }

    // Created and built, delegate set, not yet on screen.
    tintwright::ColorPickerViewController& buildPicker(ui::Color color, int32_t section = 0, int32_t row = 0)
    {
        picker = tintwright::ColorPickerViewController::initWithColorSectionAndRow(color, section, row);
        picker->view();
        picker->delegate = &recorder;
        return *picker;
    }

    // Lays the built picker over the root screen, as the editor does; the wheel reports on coming on screen.
    void showPicker()
    {
        root().addSubview(picker->view());
        rootController().addChildViewController(picker);
        host->layout();
    }

    tintwright::ColorPickerViewController& openPicker(ui::Color color, int32_t section = 0, int32_t row = 0)
    {
        buildPicker(color, section, row);
        showPicker();
        return *picker;
    }

    // Takes the picker off the screen and drops it, as the editor's teardown does.
    void closePicker()
    {
        if (!picker)
            return;
        picker->view()->removeFromSuperview();
        picker->removeFromParentViewController();
        picker.reset();
    }

    ui::TextField& field() { return *picker->hexTextField(); }
    ui::ColorWheel& wheel() { return *picker->wheel(); }

    // The picker's button with this title (buttons are private to the picker: found in its view tree).
    std::shared_ptr<ui::Button> button(std::string_view title)
    {
        auto found = testsupport::findButton(*picker->view(), title);
        if (!found)
            ADD_FAILURE() << "no button titled " << title;
        return found;
    }

    static ui::Point centerInWindow(const ui::View& view) { return testsupport::centerOf(view.windowFrame()); }

    void tap(std::string_view buttonTitle) { host->tap(centerInWindow(*button(buttonTitle))); }

    // Gives the hex field the focus with the insertion point at the end of its text.
    void focusField()
    {
        host->tap(centerInWindow(field()));
        host->key(ui::Key::End);
    }

    // Focused and emptied (without the clear button).
    void focusEmptyField()
    {
        focusField();
        host->key(ui::Key::SelectAll);
        host->key(ui::Key::Backspace);
        ASSERT_EQ(field().text(), "");
    }

    // Declared first, so it outlives the picker that points to it.
    RecordingPickerDelegate recorder;
    std::shared_ptr<tintwright::ColorPickerViewController> picker;
};

// The colour the codec decodes from a byte: the byte over 255 in single precision.
inline double byteComponent(int byte)
{
    return static_cast<double>(static_cast<float>(byte) / 255.0f);
}

inline ui::Color colorFromBytes(int red, int green, int blue, int alpha)
{
    return ui::Color(byteComponent(red), byteComponent(green), byteComponent(blue), byteComponent(alpha));
}

}
