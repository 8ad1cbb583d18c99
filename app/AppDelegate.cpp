#include "app/AppDelegate.h"

#include "editor/CustomViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace tintwright {

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application&)
{
    setWindow(std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds()));
    _window->setBackgroundColor(ui::Color::whiteColor());
    _window->makeKeyAndVisible();

    auto editor = CustomViewController::initFromAppDelegate();
    _window->setRootViewController(ui::NavigationController::initWithRootViewController(editor));
    return true;
}

}
