#pragma once

// The picker screen in a headless application, laid over a plain white screen the way the editor lays
// it over its own, with a delegate that records every message the picker sends.

#include "picker/ColorPickerViewController.h"
#include "picker/ColorPickerViewDelegate.h"
#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/colorwheel/ColorWheel.h"
#include "platform/colorwheel/OpacitySlider.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace ui {

inline void PrintTo(const Color& color, std::ostream* out)
{
    *out << std::setprecision(17) << "(" << color.red() << ", " << color.green() << ", " << color.blue() << ", " << color.alpha() << ")";
}

}

namespace pickertest {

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
    void dismissWithNoChange() override { messages.push_back({ Message::Kind::NoChange, std::nullopt, 0, 0 }); }
    void dismissWithColorSectionAndRow(ui::Color color, int32_t section, int32_t row) override
    {
        messages.push_back({ Message::Kind::Color, color, section, row });
    }
    void dismissWithNoColorSectionAndRow(int32_t section, int32_t row) override
    {
        messages.push_back({ Message::Kind::NoColor, std::nullopt, section, row });
    }

    std::vector<Message> messages;
};

// Launches into a key window whose root screen is plain white, standing in for the editor.
class HostAppDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application&) override
    {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        root = std::make_shared<ui::ViewController>();
        root->view()->setBackgroundColor(ui::Color::whiteColor());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return true;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

class PickerScreenTest : public ::testing::Test {
protected:
    void SetUp() override { launchOn({ 320, 568 }); }

    void TearDown() override
    {
        closePicker();
        host.reset();
        ui::Screen::mainScreen().configure({ 320, 568 }, 2);
    }

    void launchOn(ui::Size screen)
    {
        closePicker();
        host.reset();
        ui::Screen::mainScreen().configure(screen, 2);
        ui::Image::setScreenScale(2);
        ui::Image::setResourceFolder(TW_SOURCE_DIR "/resources");
        appDelegate = std::make_shared<HostAppDelegate>();
        host = std::make_unique<ui::HeadlessHost>(appDelegate);
        host->launch();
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
        appDelegate->root->view()->addSubview(picker->view());
        appDelegate->root->addChildViewController(picker);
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
    ui::ColorWheel& wheel() { return *picker->colorPicker(); }

    // The picker's button with this title (buttons are private to the picker: found in its view tree).
    std::shared_ptr<ui::Button> button(std::string_view title)
    {
        for (const auto& view : picker->view()->subviews()) {
            auto button = std::dynamic_pointer_cast<ui::Button>(view);
            if (button && button->currentTitle() == title)
                return button;
        }
        ADD_FAILURE() << "no button titled " << title;
        return nullptr;
    }

    static ui::Point centerInWindow(const ui::View& view)
    {
        ui::Rect frame = view.windowFrame();
        return { frame.midX(), frame.midY() };
    }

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
    std::shared_ptr<HostAppDelegate> appDelegate;
    std::unique_ptr<ui::HeadlessHost> host;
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
