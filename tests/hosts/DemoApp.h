#pragma once

// A small demo screen for driving the hosts: a label, a button, a toolbar and an alert the button
// shows, plus a probe view that records what input reaches it.

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hosts_test {

// The root view's colour, easy to find in a screenshot.
inline const ui::Color backgroundColor { 1, 0, 0, 1 };
inline constexpr ui::Rect labelFrame { 20, 40, 280, 30 };
inline constexpr ui::Rect buttonFrame { 20, 100, 120, 44 };

class DemoViewController : public ui::ViewController {
public:
    void viewDidLoad() override;

    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::Button> button;
    std::shared_ptr<ui::Toolbar> toolbar;
    // What the button does; by default it shows the demo alert.
    std::function<void()> buttonAction;
    int buttonTaps { 0 };
};

class DemoDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application& application) override;
    void applicationWillTerminate(ui::Application&) override { ++terminations; }
    bool applicationShouldClose(ui::Application&) override
    {
        ++closeRequests;
        return closes;
    }
    void performShortcut(ui::Application&, ui::Shortcut shortcut) override { shortcuts.push_back(shortcut); }
    void pasteText(ui::Application&, const std::string& text) override { pastes.push_back(text); }
    std::optional<ui::WindowPlacement> savedWindowPlacement(ui::Application&) override { return placement; }
    void windowPlacementDidChange(ui::Application&, const ui::WindowPlacement& where) override { reportedPlacement = where; }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<DemoViewController> controller;
    int launches { 0 };
    int terminations { 0 };
    // Whether a request to close the window is granted at once.
    bool closes { true };
    int closeRequests { 0 };
    std::vector<ui::Shortcut> shortcuts;
    // The texts pasted where no view took them.
    std::vector<std::string> pastes;
    // Where the window is to open, and where the host said it was at the end.
    std::optional<ui::WindowPlacement> placement;
    std::optional<ui::WindowPlacement> reportedPlacement;
};

// Records every touch, wheel turn, key and text it receives, with the clock time of each.
class ProbeView : public ui::View {
public:
    using View::View;

    struct Event {
        std::string kind;
        ui::Point point;
        double time;
        std::string text;
        ui::Key key { ui::Key::Return };
        bool shift { false };
        double deltaY { 0 };
    };

    bool canBecomeFirstResponder() const override { return true; }
    void touchesBegan(const ui::Touch& touch) override { record("down", touch.locationInWindow); }
    void touchesMoved(const ui::Touch& touch) override { record("move", touch.locationInWindow); }
    void touchesEnded(const ui::Touch& touch) override { record("up", touch.locationInWindow); }
    void scrollWheel(double deltaY) override;
    bool keyPressed(const ui::KeyPress& press) override;
    void textInput(std::string_view text) override;

    std::vector<Event> events;
    // The clipboard's text when each key arrived.
    std::vector<std::string> clipboardAtKey;

private:
    void record(std::string kind, ui::Point point);
};

}
