/*
 * Builds the running application at launch, then passes the platform's callbacks on to what it
 * built. The launch makes the editor first, hangs the listeners on it (save failures, background,
 * live preview), then makes the preview's window with the gallery, and last the desktop session.
 * Until then those members are null, so the callbacks that use them test them first. Dropped
 * themes and pasted share codes meet in importBeside, which runs the import and has the gallery
 * show the new theme.
 */
#include "app/AppDelegate.h"

#include "app/ImportCommand.h"
#include "app/WindowPlacementFile.h"
#include "deliver/ShareCode.h"
#include "editor/CustomViewController.h"
#include "model/ThemeLocations.h"
#include "model/ThemeModel.h"
#include "palette/Vision.h"
#include "panels/BackgroundSession.h"
#include "panels/GalleryViewController.h"
#include "panels/LivePreview.h"
#include "panels/PreviewViewController.h"
#include "panels/SidePanesController.h"
#include "photo/PhotoFormat.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

namespace tintwright {

namespace {

// Told by its first bytes, as the photo reader tells them.
bool isPhotoFile(const std::filesystem::path& path)
{
    // A dropped theme may be a folder, which has no leading bytes to read.
    if (core::Files::isFolder(path))
        return false;
    std::ifstream file(path, std::ios::binary);
    std::string head(32, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 32 bytes ends the read early, so the head is cut to what arrived: 10
    // bytes for a 10-byte file, none for one that could not be opened. Otherwise the zero padding
    // would be sniffed as content.
    head.resize(static_cast<size_t>(file.gcount()));
    return sniffPhotoFormat(head).has_value();
}

}

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application&)
{
    setWindow(std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds()));
    _window->setBackgroundColor(ui::Color::whiteColor());
    _window->makeKeyAndVisible();

    // The gallery draws every theme from records of its own: the editor changes its records in place.
    ThemeElementList galleryCatalogue;
    for (const auto& record : m_catalogue)
        galleryCatalogue.push_back(std::make_shared<ThemeElement>(*record));
    // The gallery's copies must be made before this line, which gives the records away and leaves
    // m_catalogue moved from.
    auto editor = CustomViewController::initFromAppDelegate(std::move(m_catalogue));
    m_editor = editor;
    _window->setRootViewController(ui::NavigationController::initWithRootViewController(editor));

    m_saveFailures = std::make_shared<SaveFailures>();
    editor->addListener(m_saveFailures);
    auto background = std::make_shared<BackgroundSession>(ThemeLocations::current().savedCopyFolder);
    editor->addListener(background);
    // The callback holds the session weakly, so the editor's copy of it does not keep the session
    // alive. Once the session is gone, a save leaves the background as it is.
    editor->setBackgroundForSave([weakBackground = std::weak_ptr<BackgroundSession>(background)] {
        auto session = weakBackground.lock();
        return session ? session->changeForSave() : BackgroundChange::keep();
    });
    m_livePreview = std::make_shared<LivePreview>(editor, background);
    editor->addListener(m_livePreview);
    // The window is exactly as wide as its two panes: with a pane of, say, 400 and a gallery of
    // 200 it is 600 wide, and the same pane width is given to the side panes below as the place to
    // divide it.
    m_previewWindow = std::make_shared<ui::Window>(
        ui::Rect(0, 0, PreviewViewController::paneSize.width + GalleryViewController::width, PreviewViewController::paneSize.height));
    m_previewWindow->setBackgroundColor(ui::Color::blackColor());
    m_previewController = PreviewViewController::initWithLivePreview(m_livePreview, editor);
    // m_themeInWindow goes to the gallery before it is attached, because attach needs the desktop
    // session, which is made further down.
    m_gallery = GalleryViewController::initWithHost(m_themeInWindow, std::move(galleryCatalogue), m_livePreview,
        ui::Screen::mainScreen().scale());
    m_previewWindow->setRootViewController(
        SidePanesController::initWithPanes(m_previewController, m_gallery, PreviewViewController::paneSize.width));
    m_previewWindow->makeVisibleBesideKeyWindow();
    m_desktopSession = std::make_unique<DesktopSession>(*_window, editor, std::move(background));
    // The local pointer to the background was moved into the desktop session just above, so the
    // background is reached through the live preview here.
    m_themeInWindow.attach(*editor, *m_desktopSession, *m_livePreview->background());
    // Both live as long as the delegate.
    m_previewController->applyTheme = [session = m_desktopSession.get()](const std::vector<KeyChange>& changes, std::optional<double> dim) {
        session->applyAsOneStep(changes, dim);
    };
    return true;
}

bool AppDelegate::writePreviewPng(ui::Application&, std::ostream& output, std::string_view vision)
{
    // Before the launch there is nothing to draw, which is reported as false; an unknown vision
    // name is an exception instead.
    if (!m_livePreview)
        return false;
    // An empty name means the vision the live preview shows at the moment, not normal vision.
    auto seenAs = vision.empty() ? std::optional(m_livePreview->vision()) : Visions::named(vision);
    if (!seenAs)
        throw std::invalid_argument(fmt::format("unknown vision {:?} (kinds: {})", vision, Visions::acceptedNames()));
    return m_livePreview->writePng(output, ui::Screen::mainScreen().scale(), *seenAs);
}

bool AppDelegate::workFailed(ui::Application&)
{
    return m_saveFailures && m_saveFailures->any();
}

bool AppDelegate::applicationShouldClose(ui::Application&)
{
    // With no session there is nobody to object, so the window may close.
    return !m_desktopSession || m_desktopSession->shouldClose();
}

void AppDelegate::performShortcut(ui::Application&, ui::Shortcut shortcut)
{
    if (m_desktopSession)
        m_desktopSession->perform(shortcut);
}

void AppDelegate::windowDidGainFocus(ui::Application&)
{
    if (m_desktopSession)
        m_desktopSession->windowDidGainFocus();
    if (m_gallery)
        m_gallery->reload();
}

std::optional<ui::WindowPlacement> AppDelegate::savedWindowPlacement(ui::Application&)
{
    return WindowPlacementFile(WindowPlacementFile::defaultPath()).read();
}

void AppDelegate::windowPlacementDidChange(ui::Application&, const ui::WindowPlacement& placement)
{
    WindowPlacementFile(WindowPlacementFile::defaultPath()).write(placement);
}

void AppDelegate::openFile(ui::Application&, const std::filesystem::path& path)
{
    // A photo goes behind the conversation; anything else is a theme to import.
    if (isPhotoFile(path)) {
        if (m_previewController)
            m_previewController->usePhoto(path);
        return;
    }
    importBeside([&](const ThemeElementList& catalogue) { return importTheme(path, stdout, catalogue); });
}

void AppDelegate::importBeside(const std::function<int(const ThemeElementList&)>& import)
{
    // Read once: the import's report comes from it.
    auto catalogue = ThemeModel::readDefaultCatalogue();
    // A catalogue that cannot be read stops the import before it starts; the reason goes to the
    // log only.
    if (!catalogue.ok()) {
        core::log("Nothing imported: {}", catalogue.failure().message());
        return;
    }
    // A new theme beside the others, as `tintwright import` makes it: the open one stays as it is.
    auto before = ThemeLibrary::list();
    // The list of themes must be taken before the import runs, as it is the only way to tell
    // afterwards which theme is new. A status other than 0 means the import failed, and the
    // gallery is left as it was.
    if (import(*catalogue) != 0 || !m_gallery)
        return;
    std::optional<std::string> made;
    // Themes are compared by name: with A and B before and A, B and C after, C is chosen. If
    // several names are new, the last in the list wins; if none is, the gallery reloads with no
    // theme named.
    for (const auto& theme : ThemeLibrary::list()) {
        auto known = std::find_if(before.begin(), before.end(), [&](const LibraryTheme& old) { return old.name == theme.name; });
        if (known == before.end())
            made = theme.name;
    }
    m_gallery->reload(made);
}

void AppDelegate::pasteText(ui::Application&, const std::string& text)
{
    // Ordinary text on the clipboard ends here silently, so only something that resembles a code
    // can raise the alert.
    if (!ShareCode::looksLikeCode(text))
        return;
    // Refused in the window as well as in the log, since nothing else would show the user why.
    if (auto decoded = ShareCode::decode(text); !decoded.ok()) {
        core::log("Nothing imported: {}", decoded.failure().message());
        std::make_shared<ui::AlertView>("Share Code Refused", decoded.failure().message(), "OK")->show();
        return;
    }
    // The decoding above serves only as a test; the import is given the text itself.
    importBeside([&](const ThemeElementList& catalogue) { return importShareCode(text, stdout, catalogue); });
}

}
