#pragma once

#include "app/DesktopSession.h"
#include "app/SaveFailures.h"
#include "app/ThemeInWindow.h"
#include "library/ThemeInUse.h"
#include "library/ThemeLibrary.h"
#include "model/ThemeElement.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>

namespace tintwright {

class CustomViewController;
class GalleryViewController;
class LivePreview;
class PreviewViewController;

// The application delegate: on launch it builds the window and puts the editor, inside a navigation
// container, at its root, with its desktop habits (DesktopSession), and beside it the window of the live
// preview, which follows the editor, with the gallery of themes at its right. The other lifecycle
// callbacks do nothing.
class AppDelegate : public ui::ApplicationDelegate {
public:
    // `catalogue`: the records the editor shows (ElementCatalogue::readFile). `mark`: the open theme's
    // (ThemeInUse), which moves with the theme the gallery opens.
    explicit AppDelegate(ThemeElementList catalogue, std::optional<ThemeInUse> mark = std::nullopt)
        : m_catalogue(std::move(catalogue))
        , m_themeInWindow(std::move(mark))
    {
    }

    // A window over the main screen, white, made key and visible before it has a root controller;
    // then the editor (initFromAppDelegate) in a navigation controller as its root. Returns true.
    bool didFinishLaunchingWithOptions(ui::Application& application) override;

    // A theme folder, Info.plist, .deb or .zip dropped onto the window: imported as `tintwright import`
    // does, a new theme beside the others, which the gallery then shows chosen; a photo goes behind the
    // conversation.
    void openFile(ui::Application& application, const std::filesystem::path& path) override;
    // A share code pasted where no text field has the focus: added as a new theme, as `tintwright import
    // CODE` does, and shown chosen in the gallery; one that cannot be read is refused with an alert saying
    // why. Other text is left alone.
    void pasteText(ui::Application& application, const std::string& text) override;

    // Both pages of the live preview side by side, at the main screen's scale, as the vision named by its
    // lower-case name (Visions::named) sees them.
    bool writePreviewPng(ui::Application& application, std::ostream& output, std::string_view vision) override;
    // True once a save of the run has ended "Not Saved".
    bool workFailed(ui::Application& application) override;
    // Closing, shortcuts and the return of the focus, as DesktopSession handles them; the gallery lists
    // the library again as the focus comes back, for what other programs changed meanwhile.
    bool applicationShouldClose(ui::Application& application) override;
    void performShortcut(ui::Application& application, ui::Shortcut shortcut) override;
    void windowDidGainFocus(ui::Application& application) override;
    // The placement kept in WindowPlacementFile::defaultPath().
    std::optional<ui::WindowPlacement> savedWindowPlacement(ui::Application& application) override;
    void windowPlacementDidChange(ui::Application& application, const ui::WindowPlacement& placement) override;

    // Made at launch.
    DesktopSession* desktopSession() const { return m_desktopSession.get(); }
    const std::shared_ptr<LivePreview>& livePreview() const { return m_livePreview; }

    const std::shared_ptr<ui::Window>& window() const { return _window; }
    void setWindow(std::shared_ptr<ui::Window> window) { _window = std::move(window); }
    // The preview's window, beside the editor's: the preview's page, then the gallery at its right.
    const std::shared_ptr<ui::Window>& previewWindow() const { return m_previewWindow; }
    // Made at launch.
    const std::shared_ptr<PreviewViewController>& previewController() const { return m_previewController; }
    const std::shared_ptr<GalleryViewController>& gallery() const { return m_gallery; }

private:
    // Lists the library again, with the theme an import made (the one not there before) chosen.
    // Imports a theme beside the others (the open one stays as it is) and shows it chosen in the gallery.
    void importBeside(const std::function<int(const ThemeElementList&)>& import);

    ThemeElementList m_catalogue; // handed to the editor at launch
    std::shared_ptr<ui::Window> _window; // the phone's one property, under its name
    // The navigation controller owns the editor.
    std::weak_ptr<CustomViewController> m_editor;
    // Shared with the preview's screen; the editor holds it as a listener only.
    std::shared_ptr<LivePreview> m_livePreview;
    std::shared_ptr<ui::Window> m_previewWindow;
    std::shared_ptr<PreviewViewController> m_previewController;
    std::shared_ptr<GalleryViewController> m_gallery;
    ThemeInWindow m_themeInWindow;
    std::unique_ptr<DesktopSession> m_desktopSession;
    // The editor holds it as a listener only.
    std::shared_ptr<SaveFailures> m_saveFailures;
};

}
