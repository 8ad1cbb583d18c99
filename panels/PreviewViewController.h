#pragma once

#include "platform/ui/ViewController.h"
#include "preview/PreviewPart.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {
class Button;
class Color;
class View;
}

namespace tintwright {

class FixPanel;
class GeneratePanel;
struct KeyChange;
class LivePreview;
class PhotoSlider;
class PhotoSwatches;
class PortalFileChooser;
class PreviewView;
class ThemeEditor;

// The screen beside the editor: one page of the live preview at the phone's size, with a switch
// between the conversation and the conversation list in the page's status bar. It redraws when the
// live preview changes, and a tap on a part of the page opens, in the editor, the first element that
// colours or shapes the part (ThemeEditor::editElementWithKey).
//
// The photo behind the conversation (the live preview's BackgroundSession) is chosen with "Photo…" at the
// status bar's left, through the desktop's file chooser, or dropped onto the window; on the conversation
// page a drag pans it, the wheel zooms it and a double tap puts it back to just covering the screen, and
// the "Dim" and "Blur" sliders over the typing bar veil and blur it. Above them, the photo's six dominant
// colours: a click on one generates the whole theme from it (PhotoTheme), with the veil its texts need.
//
// Beside the page, a column of panels: a click on a badge opens the fix panel (FixPanel) on its text; below
// it, the "Generate" panel (GeneratePanel) makes a whole theme from the seed colour.
class PreviewViewController : public ui::ViewController {
public:
    static constexpr std::string_view conversationTitle = "Conversation";
    static constexpr std::string_view listTitle = "List";
    static constexpr std::string_view photoTitle = "Photo…";
    static constexpr std::string_view dimTitle = "Dim";
    static constexpr std::string_view blurTitle = "Blur";
    static constexpr std::string_view noPortalTitle = "No File Chooser";
    static constexpr std::string_view noPortalMessage = "No file chooser answers here: drop a photo onto the preview instead.";
    static constexpr std::string_view photoNotUsedTitle = "Photo Not Used";
    static constexpr std::string_view swatchesTitle = "Theme";
    // The page and the column of panels beside it.
    static constexpr double panelColumnWidth = 216;
    static constexpr ui::Size paneSize { previewPageSize.width + panelColumnWidth, previewPageSize.height };

    // Both are kept: the editor non-owning (it lives for the whole run), the live preview shared with
    // whoever registered it as the editor's listener.
    static std::shared_ptr<PreviewViewController> initWithLivePreview(std::shared_ptr<LivePreview> preview,
        std::weak_ptr<ThemeEditor> editor);

    ~PreviewViewController() override;

    const std::shared_ptr<PreviewView>& previewView() const { return m_previewView; }
    const std::shared_ptr<FixPanel>& fixPanel() const { return m_fixPanel; }
    const std::shared_ptr<GeneratePanel>& generatePanel() const { return m_generatePanel; }
    // The page shown; the switch's button of that page shows as chosen.
    void showPage(PreviewPage page);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // A photo file handed to the window (dropped): it goes behind the conversation, or an alert says why not.
    void usePhoto(const std::filesystem::path& path);
    // "Photo…": the desktop's file chooser; where no portal answers, an alert says to drop the file instead.
    void choosePhoto();

    // Applies a theme's colours and the veil it needs (none: the veil stays), as one undoable step (a theme
    // generated at a swatch's click, a fix); set by whoever keeps the undo history (DesktopSession).
    std::function<void(const std::vector<KeyChange>& changes, std::optional<double> dim)> applyTheme;

private:
    PreviewViewController(std::shared_ptr<LivePreview> preview, std::weak_ptr<ThemeEditor> editor);
    void openElementOfPart(std::string_view part);
    void showNextVision();
    void styleSwitch();
    // The sliders show the placement while there is a photo, and hide without one.
    void showPhotoControls();
    void themeFromSwatch(const ui::Color& seed);

    std::shared_ptr<LivePreview> m_livePreview;
    std::weak_ptr<ThemeEditor> m_editor;
    std::shared_ptr<PreviewView> m_previewView;
    std::shared_ptr<ui::Button> m_conversationButton;
    std::shared_ptr<ui::Button> m_listButton;
    std::shared_ptr<ui::Button> m_photoButton;
    // Shows the kind of vision the page is drawn as; a tap takes the next.
    std::shared_ptr<ui::Button> m_visionButton;
    std::shared_ptr<ui::View> m_photoControls;
    std::shared_ptr<PhotoSlider> m_dimSlider;
    std::shared_ptr<PhotoSlider> m_blurSlider;
    std::shared_ptr<PhotoSwatches> m_swatches;
    std::unique_ptr<PortalFileChooser> m_fileChooser;
    std::shared_ptr<FixPanel> m_fixPanel;
    std::shared_ptr<GeneratePanel> m_generatePanel;
};

}
