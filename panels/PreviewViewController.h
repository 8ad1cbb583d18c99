#pragma once

#include "platform/ui/ViewController.h"
#include "preview/PreviewPart.h"

#include <memory>
#include <string_view>

namespace ui {
class Button;
}

namespace tintwright {

class CustomViewController;
class LivePreview;
class PreviewView;

// The screen beside the editor: one page of the live preview at the phone's size, with a switch
// between the conversation and the conversation list in the page's status bar. It redraws when the
// live preview changes, and a tap on a part of the page opens, in the editor, the first element that
// colours or shapes the part (CustomViewController::editElementWithKey).
class PreviewViewController : public ui::ViewController {
public:
    static constexpr std::string_view conversationTitle = "Conversation";
    static constexpr std::string_view listTitle = "List";

    // Both are kept: the editor non-owning (it lives for the whole run), the live preview shared with
    // whoever registered it as the editor's listener.
    static std::shared_ptr<PreviewViewController> initWithLivePreview(std::shared_ptr<LivePreview> preview,
        std::weak_ptr<CustomViewController> editor);

    const std::shared_ptr<PreviewView>& previewView() const { return m_previewView; }
    // The page shown; the switch's button of that page shows as chosen.
    void showPage(PreviewPage page);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    PreviewViewController(std::shared_ptr<LivePreview> preview, std::weak_ptr<CustomViewController> editor);
    void openElementOfPart(std::string_view part);
    void styleSwitch();

    std::shared_ptr<LivePreview> m_livePreview;
    std::weak_ptr<CustomViewController> m_editor;
    std::shared_ptr<PreviewView> m_previewView;
    std::shared_ptr<ui::Button> m_conversationButton;
    std::shared_ptr<ui::Button> m_listButton;
};

}
