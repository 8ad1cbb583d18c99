#pragma once

#include "model/ThemeElement.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <memory>

namespace tintwright {

class CustomViewController;

// The application delegate: on launch it builds the one window and puts the editor, inside a
// navigation container, at its root. The other lifecycle callbacks do nothing.
class AppDelegate : public ui::ApplicationDelegate {
public:
    // `catalogue`: the records the editor shows (ElementCatalogue::readFile).
    explicit AppDelegate(ThemeElementList catalogue) : _catalogue(std::move(catalogue)) { }

    // A window over the main screen, white, made key and visible before it has a root controller;
    // then the editor (initFromAppDelegate) in a navigation controller as its root. Returns true.
    bool didFinishLaunchingWithOptions(ui::Application& application) override;

    // A theme folder, Info.plist, .deb or .zip dropped onto the window: imported as `tintwright import`
    // does, then shown by the editor.
    void openFile(ui::Application& application, const std::filesystem::path& path) override;

    const std::shared_ptr<ui::Window>& window() const { return _window; }
    void setWindow(std::shared_ptr<ui::Window> window) { _window = std::move(window); }

private:
    ThemeElementList _catalogue; // handed to the editor at launch
    std::shared_ptr<ui::Window> _window;
    // The navigation controller owns the editor.
    std::weak_ptr<CustomViewController> _editor;
};

}
