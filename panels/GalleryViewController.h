#pragma once

#include "library/ThemeLibrary.h"
#include "model/ThemeElement.h"
#include "panels/GalleryHost.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class Button;
}

namespace tintwright {

class GalleryEntryBar;
class GalleryGridView;
class GalleryNotice;
class GalleryPictures;
class LivePreview;

// The gallery of themes beside the preview: every theme of the library as a tile (GalleryGridView), and
// over them the actions on the chosen one. "New…" makes a theme from the catalogue's defaults, a preset
// or a colour, then asks its name; "Duplicate" copies the chosen theme under a free name; "Rename" (F2)
// asks the new name; "Delete" (the Delete key) moves the theme to the desktop's trash, with "Undo" in the
// notice that says so; "Open" (Return, a double click) opens it in the editor, asking first about
// unsaved choices as closing does. The default theme is never renamed or deleted, and the open one is not
// deleted. Every action goes through the library (ThemeLibrary), or through the host where the editor
// is concerned; what it could not do, the notice at the foot says, in the library's words.
class GalleryViewController : public ui::ViewController, public ui::ActionSheetDelegate {
public:
    static constexpr double width = 240;
    static constexpr std::string_view newTitle = "New…";
    static constexpr std::string_view duplicateTitle = "Duplicate";
    static constexpr std::string_view renameTitle = "Rename";
    static constexpr std::string_view deleteTitle = "Delete";
    static constexpr std::string_view openTitle = "Open";
    static constexpr std::string_view newSheetTitle = "New Theme";
    static constexpr std::string_view defaultsTitle = "Catalogue Defaults";
    static constexpr std::string_view fromColourTitle = "From a Colour…";
    static constexpr std::string_view cancelTitle = "Cancel";
    // The name a theme made from the catalogue's defaults starts with.
    static constexpr std::string_view newThemeName = "New Theme";
    static constexpr std::string_view startingColour = "#3478F6";

    // The host outlives the controller. `catalogue`: the records every theme's picture starts from;
    // `live`: the window's live preview, which draws the open theme; `scale`: the window's pixels a point.
    static std::shared_ptr<GalleryViewController> initWithHost(GalleryHost& host, ThemeElementList catalogue,
        std::shared_ptr<LivePreview> live, double scale);
    ~GalleryViewController() override;

    GalleryGridView& grid() const { return *m_grid; }
    GalleryNotice& notice() const { return *m_notice; }
    GalleryEntryBar& entryBar() const { return *m_entryBar; }
    const GalleryPictures& pictures() const { return *m_pictures; }

    // Lists the library again (after a change from outside: an import, another process), keeping the
    // choice, or choosing the theme named.
    void reload(std::optional<std::string> choose = std::nullopt);

    // The actions, as their buttons do them.
    void newTheme();
    void duplicateTheme();
    void renameTheme();
    void deleteTheme();
    void openTheme();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The "New…" sheet's choice.
    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, long buttonIndex) override;

private:
    GalleryViewController(GalleryHost& host, ThemeElementList catalogue, std::shared_ptr<LivePreview> live, double scale);

    // Makes the theme, then asks what to call it.
    void make(std::string_view startingName, const NewThemeSource& source);
    void askColour();
    void restore(const TrashedTheme& trashed);
    void showButtonStates();

    GalleryHost& m_host;
    std::shared_ptr<LivePreview> m_live;
    std::unique_ptr<GalleryPictures> m_pictures;
    std::shared_ptr<GalleryGridView> m_grid;
    std::shared_ptr<GalleryNotice> m_notice;
    std::shared_ptr<GalleryEntryBar> m_entryBar;
    std::shared_ptr<ui::Button> m_newButton;
    std::shared_ptr<ui::Button> m_duplicateButton;
    std::shared_ptr<ui::Button> m_renameButton;
    std::shared_ptr<ui::Button> m_deleteButton;
    std::shared_ptr<ui::Button> m_openButton;
    // The "New…" sheet's buttons: the defaults, the presets by name, the colour; the cancel button.
    std::vector<std::string> m_presetNames;
    long m_defaultsIndex { -1 };
    long m_firstPresetIndex { -1 };
    long m_colourIndex { -1 };
};

}
