/*
 * Lays two child controllers' views side by side in one view: the first keeps the width given at
 * creation, the second takes what is left. Loading adds both as children, each layout pass sets
 * both frames anew from the current bounds, and the appearance calls are handed on to both, the
 * preview first.
 */
#include "panels/SidePanesController.h"

#include "platform/ui/View.h"

namespace tintwright {

std::shared_ptr<SidePanesController> SidePanesController::initWithPanes(std::shared_ptr<ui::ViewController> preview,
    std::shared_ptr<ui::ViewController> gallery, double previewWidth)
{
    return std::shared_ptr<SidePanesController>(new SidePanesController(std::move(preview), std::move(gallery), previewWidth));
}

SidePanesController::SidePanesController(std::shared_ptr<ui::ViewController> preview,
    std::shared_ptr<ui::ViewController> gallery, double previewWidth)
    : m_preview(std::move(preview))
    , m_gallery(std::move(gallery))
    , m_previewWidth(previewWidth)
{
}

void SidePanesController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    for (const auto& pane : { m_preview, m_gallery }) {
        addChildViewController(pane);
        view()->addSubview(pane->view());
        pane->didMoveToParentViewController(this);
    }
}

void SidePanesController::viewWillAppear(bool animated)
{
    m_preview->viewWillAppear(animated);
    m_gallery->viewWillAppear(animated);
}

void SidePanesController::viewDidAppear(bool animated)
{
    m_preview->viewDidAppear(animated);
    m_gallery->viewDidAppear(animated);
}

void SidePanesController::viewDidLayoutSubviews()
{
    ui::Rect bounds = view()->bounds();
    m_preview->view()->setFrame(ui::Rect(0, 0, m_previewWidth, bounds.height()));
    // With a preview width of 600 and bounds 1000 wide, the gallery starts at x = 600 and is 400
    // wide.
    m_gallery->view()->setFrame(ui::Rect(m_previewWidth, 0, bounds.width() - m_previewWidth, bounds.height()));
}

}
