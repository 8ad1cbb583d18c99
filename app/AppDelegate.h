#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <memory>

namespace tintwright {

// The application delegate: on launch it builds the one window and puts the editor, inside a
// navigation container, at its root. The other lifecycle callbacks do nothing.
class AppDelegate : public ui::ApplicationDelegate {
public:
    // A window over the main screen, white, made key and visible before it has a root controller;
    // then the editor (initFromAppDelegate) in a navigation controller as its root. Returns true.
    bool didFinishLaunchingWithOptions(ui::Application& application) override;

    const std::shared_ptr<ui::Window>& window() const { return _window; }
    void setWindow(std::shared_ptr<ui::Window> window) { _window = std::move(window); }

private:
    std::shared_ptr<ui::Window> _window;
};

}
