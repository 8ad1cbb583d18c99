#pragma once

#include "platform/ui/ViewController.h"

#include <memory>

namespace tintwright {

// The window beside the editor: the live preview's screen at its page's width, and at its right the
// gallery of themes, each the view of its own child controller, which it passes the appearance calls on to.
class SidePanesController : public ui::ViewController {
public:
    static std::shared_ptr<SidePanesController> initWithPanes(std::shared_ptr<ui::ViewController> preview,
        std::shared_ptr<ui::ViewController> gallery, double previewWidth);

    const std::shared_ptr<ui::ViewController>& preview() const { return m_preview; }
    const std::shared_ptr<ui::ViewController>& gallery() const { return m_gallery; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    SidePanesController(std::shared_ptr<ui::ViewController> preview, std::shared_ptr<ui::ViewController> gallery,
        double previewWidth);

    std::shared_ptr<ui::ViewController> m_preview;
    std::shared_ptr<ui::ViewController> m_gallery;
    double m_previewWidth;
};

}
