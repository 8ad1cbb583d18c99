#pragma once

#include "platform/ui/ViewController.h"

#include <memory>

namespace ui {

// A container that shows its root controller full-screen under a 44-point bar; the bar can be hidden
// (the application always hides it). It forwards the appearance calls to its root controller.
class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> initWithRootViewController(std::shared_ptr<ViewController> root);

    const std::shared_ptr<ViewController>& topViewController() const { return m_root; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<ViewController> m_root;
    std::shared_ptr<View> m_bar;
    bool m_barHidden { false };
};

}
