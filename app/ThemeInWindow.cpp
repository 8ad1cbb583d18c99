/*
 * Moves the window from one theme to another by changing the program-wide selection and then
 * letting the mark, the photo session, the desktop session and the editor follow it. Opening goes
 * through the session's question about unsaved work first; renaming drops the mark, renames, and
 * selects whichever name holds afterwards. The selection has to change before the followers are
 * told, since they are given what is current.
 */
#include "app/ThemeInWindow.h"

#include "app/CloseQuestion.h"
#include "app/DesktopSession.h"
#include "app/NewTheme.h"
#include "editor/CustomViewController.h"
#include "library/ThemeLibrary.h"
#include "model/ThemeLocations.h"
#include "model/ThemeModel.h"
#include "panels/BackgroundSession.h"
#include "platform/core/Log.h"
#include "platform/ui/AlertView.h"

#include <fmt/format.h>

namespace tintwright {

namespace {

constexpr std::string_view notOpenedTitle = "Theme Not Opened";

void tellNotOpened(const std::string& message)
{
    core::log("{}", message);
    std::make_shared<ui::AlertView>(std::string(notOpenedTitle), message, "OK")->show();
}

}

void ThemeInWindow::attach(CustomViewController& editor, DesktopSession& session, BackgroundSession& background)
{
    m_editor = &editor;
    m_session = &session;
    m_background = &background;
}

std::string ThemeInWindow::openThemeName() const
{
    return ThemeLocations::selected();
}

void ThemeInWindow::openTheme(const std::string& name, std::function<void()> opened)
{
    if (!m_session)
        return;
    // The closure owns copies of the name and the callback, so it may run after this call has
    // returned. The theme is looked up only then, because it may have been deleted or renamed
    // while the question stood open.
    m_session->proceedWhenSaved(CloseQuestion::openMessage, [this, name, opened = std::move(opened)] {
        auto found = ThemeLibrary::find(name);
        if (!found) {
            tellNotOpened(fmt::format("No theme named \"{}\" is there any more", name));
            return;
        }
        switchTo(*found);
        if (opened)
            opened();
    });
}

void ThemeInWindow::switchTo(const std::string& name)
{
    // Read before anything is changed, so that a failure leaves the selection, the mark and the
    // editor with the theme already open.
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        tellNotOpened(fmt::format("\"{}\" was not opened: {}", name, catalogue.failure().message()));
        return;
    }
    m_editor->cancelChoice();
    ThemeLocations::select(name);
    followSelection();
    core::notice("Theme folder: {}", ThemeLocations::current().themeFolder.string());
    m_editor->reloadFromSavedCopy(std::move(*catalogue));
}

void ThemeInWindow::followSelection()
{
    auto locations = ThemeLocations::current();
    // The old mark is let go before the new one is taken, so that the window never holds two.
    m_mark.reset();
    m_mark = ThemeInUse::mark(locations);
    if (m_background)
        m_background->setSavedCopyFolder(locations.savedCopyFolder);
    if (m_session)
        m_session->themeDidChange();
}

core::Result<void> ThemeInWindow::makeTheme(const std::string& name, const NewThemeSource& source)
{
    bool made = false;
    return NewTheme::make(name, source, TRY(ThemeModel::readDefaultCatalogue()), made);
}

core::Result<void> ThemeInWindow::renameOpenTheme(const std::string& to)
{
    std::string from = openThemeName();
    // The window's own mark would hold the rename off.
    m_mark.reset();
    auto result = ThemeLibrary::rename(from, to);
    auto renamed = result.ok() ? ThemeLibrary::find(to) : std::nullopt;
    // Empty after a failed rename, so the old name is selected again and followSelection marks
    // that theme anew. After a successful one the library's own spelling of the new name is used,
    // and the editor is told it.
    ThemeLocations::select(renamed.value_or(from));
    if (m_editor && renamed)
        m_editor->themeDidTakeName(*renamed);
    followSelection();
    return result;
}

}
