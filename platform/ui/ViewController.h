#pragma once

#include "platform/ui/Event.h"

#include <memory>
#include <vector>

namespace ui {

class NavigationController;
class View;

// Owns a root view, created on first access of view() (loadView, then viewDidLoad), and receives the
// lifecycle calls in the phone platform's order: viewDidLoad, viewWillAppear, layout passes
// (viewDidLayoutSubviews after each), viewDidAppear; viewWillDisappear when it leaves the screen.
// Controllers are held by std::shared_ptr; a parent owns its children, the parent pointer is a back
// reference.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return m_view != nullptr; }

    // Creates the root view: a plain view covering the main screen. Subclasses may replace it.
    virtual void loadView();
    void setView(std::shared_ptr<View> view);

    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool /*animated*/) { }
    virtual void viewDidAppear(bool /*animated*/) { }
    virtual void viewWillDisappear(bool /*animated*/) { }
    virtual void viewDidDisappear(bool /*animated*/) { }
    virtual void viewDidLayoutSubviews() { }
    // A key that the focused view inside the root view, and the views up to the root, left: true when
    // the controller used it (Return on a screen's own default action, say).
    virtual bool keyPressed(const KeyPress&) { return false; }

    // Containment.
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) { }
    virtual void didMoveToParentViewController(ViewController* /*parent*/) { }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return m_children; }
    ViewController* parentViewController() const { return m_parent; }
    // The nearest navigation controller among this controller and its ancestors, or null.
    NavigationController* navigationController() const;

private:
    std::shared_ptr<View> m_view;
    std::vector<std::shared_ptr<ViewController>> m_children;
    ViewController* m_parent { nullptr };
};

}
