/*
 * Loads a controller's root view on demand and keeps the links between parent and child
 * controllers. The view and each child hold a raw pointer back to the controller, so setView, the
 * containment methods and the destructor change the owning and the back reference together.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    // A superview may keep the view alive longer than the controller, so its pointer back is
    // cleared, unless another controller has since taken the view.
    if (m_view && m_view->viewController() == this)
        m_view->setViewController(nullptr);
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

const std::shared_ptr<View>& ViewController::view()
{
    if (!m_view) {
        loadView();
        if (!m_view)
            setView(std::make_shared<View>(Screen::mainScreen().bounds()));
        // m_view is set by now, so an override that calls view() gets it back instead of loading
        // again.
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    setView(std::make_shared<View>(Screen::mainScreen().bounds()));
}

void ViewController::setView(std::shared_ptr<View> view)
{
    if (m_view && m_view->viewController() == this)
        m_view->setViewController(nullptr);
    m_view = std::move(view);
    if (m_view)
        m_view->setViewController(this);
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child)
{
    if (!child || child.get() == this || child->m_parent == this)
        return;
    // Leaves any earlier parent first, so that two parents do not both list the child.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void ViewController::removeFromParentViewController()
{
    ViewController* parent = m_parent;
    if (!parent)
        return;
    // The parent's list may hold the last reference.
    auto keep = weak_from_this().lock();
    m_parent = nullptr;
    std::erase_if(parent->m_children, [this](const auto& child) { return child.get() == this; });
    didMoveToParentViewController(nullptr);
}

NavigationController* ViewController::navigationController() const
{
    for (const ViewController* controller = this; controller; controller = controller->m_parent) {
        if (auto* navigation = dynamic_cast<const NavigationController*>(controller))
            return const_cast<NavigationController*>(navigation);
    }
    return nullptr;
}

}
