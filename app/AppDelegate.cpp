#include "app/AppDelegate.h"

#include "app/ImportCommand.h"
#include "editor/CustomViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace tintwright {

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application&)
{
    setWindow(std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds()));
    _window->setBackgroundColor(ui::Color::whiteColor());
    _window->makeKeyAndVisible();

    auto editor = CustomViewController::initFromAppDelegate(std::move(_catalogue));
    _editor = editor;
    _window->setRootViewController(ui::NavigationController::initWithRootViewController(editor));
    return true;
}

void AppDelegate::openFile(ui::Application&, const std::filesystem::path& path)
{
    if (importTheme(path, stdout) != 0)
        return;
    if (auto editor = _editor.lock())
        editor->reloadFromSavedCopy();
}

}
