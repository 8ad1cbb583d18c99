/*
 * Shows a root controller's view over the whole container with a bar above it. The root is both
 * held in m_root and added as a child controller; viewDidLoad puts its view and the bar into the
 * container, and viewDidLayoutSubviews sizes them.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

constexpr double barHeight = 44;
constexpr double statusBarHeight = 20;

}

std::shared_ptr<NavigationController> NavigationController::initWithRootViewController(std::shared_ptr<ViewController> root)
{
    auto navigation = std::make_shared<NavigationController>();
    navigation->m_root = root;
    // m_root already holds its own reference, so the parameter can be moved on.
    if (root)
        navigation->addChildViewController(std::move(root));
    return navigation;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    // The flag is kept because the bar does not exist before viewDidLoad, which applies it then.
    // The change is immediate whatever the second argument says.
    m_barHidden = hidden;
    if (m_bar)
        m_bar->setHidden(hidden);
}

void NavigationController::loadView()
{
    setView(std::make_shared<View>(Screen::mainScreen().bounds()));
}

void NavigationController::viewDidLoad()
{
    m_bar = std::make_shared<View>(Rect::null());
    m_bar->setBackgroundColor(Color::colorWithWhite(0.97, 0.9));
    m_bar->setHidden(m_barHidden);
    if (m_root) {
        const auto& rootView = m_root->view();
        rootView->setFrame(view()->bounds());
        view()->addSubview(rootView);
    }
    // Added after the root's view, so that the bar lies on top of it.
    view()->addSubview(m_bar);
}

void NavigationController::viewWillAppear(bool animated)
{
    if (m_root)
        m_root->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    if (m_root)
        m_root->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (m_root)
        m_root->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    if (m_root)
        m_root->viewDidDisappear(animated);
}

void NavigationController::viewDidLayoutSubviews()
{
    // The root controller's view fills the container; the bar lies over its top, under the status bar.
    Rect bounds = view()->bounds();
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setFrame(Rect(0, 0, bounds.width(), bounds.height()));
    // The bar spans y 20 to 64. It is made in viewDidLoad, which must therefore have run before
    // any layout.
    m_bar->setFrame(Rect(0, statusBarHeight, bounds.width(), barHeight));
}

}
