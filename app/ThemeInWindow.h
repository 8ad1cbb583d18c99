#pragma once

#include "library/ThemeInUse.h"
#include "panels/GalleryHost.h"

#include <functional>
#include <optional>
#include <string>

namespace tintwright {

class BackgroundSession;
class CustomViewController;
class DesktopSession;

// The theme the window has open, and the gallery's way to another: it holds the open theme's mark
// (ThemeInUse), so that no other process renames or deletes it meanwhile, and moves the editor, its
// desktop habits and the photo behind the conversation to the theme the gallery opens or renames.
class ThemeInWindow : public GalleryHost {
public:
    // `mark`: the open theme's, taken before the window opened.
    explicit ThemeInWindow(std::optional<ThemeInUse> mark) : m_mark(std::move(mark)) { }

    // What it moves along, made at launch; each lives as long as the window.
    void attach(CustomViewController& editor, DesktopSession& session, BackgroundSession& background);

    std::string openThemeName() const override;
    void openTheme(const std::string& name, std::function<void()> opened) override;
    core::Result<void> makeTheme(const std::string& name, const NewThemeSource& source) override;
    core::Result<void> renameOpenTheme(const std::string& to) override;

private:
    // The theme the library spells `name` becomes the open one: the editor shows its saved choices.
    void switchTo(const std::string& name);
    // The mark moves to the theme now selected, and what follows the theme learns where it lies.
    void followSelection();

    std::optional<ThemeInUse> m_mark;
    CustomViewController* m_editor { nullptr };
    DesktopSession* m_session { nullptr };
    BackgroundSession* m_background { nullptr };
};

}
