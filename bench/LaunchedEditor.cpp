/*
 * Reaches the editor through the window's navigation controller; casting to references makes a
 * controller of another type throw std::bad_cast.
 */
#include "bench/LaunchedEditor.h"

#include "app/AppDelegate.h"
#include "editor/CustomViewController.h"
#include "platform/ui/NavigationController.h"

namespace bench {

tintwright::CustomViewController& launchedEditor(tintwright::AppDelegate& delegate)
{
    auto& navigation = dynamic_cast<ui::NavigationController&>(*delegate.window()->rootViewController());
    return dynamic_cast<tintwright::CustomViewController&>(*navigation.topViewController());
}

}
