/*
 * Runs the gallery pane: a bar of buttons, the grid of themes, and the entry bar and notice that
 * take room at its foot when shown. Buttons and grid callbacks lead to the same action methods,
 * which work on the grid's chosen theme through ThemeLibrary or, where the editor is concerned,
 * through the host. After a change an action calls reload(), which reads the list afresh and sets
 * the button states, and then reports in the notice; a failure shows its message and leaves the
 * grid as it was.
 */
#include "panels/GalleryViewController.h"

#include "library/Presets.h"
#include "model/HexColor.h"
#include "model/ThemeLocations.h"
#include "panels/GalleryEntryBar.h"
#include "panels/GalleryGridView.h"
#include "panels/GalleryNotice.h"
#include "panels/GalleryPictures.h"
#include "panels/LivePreview.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <functional>

namespace tintwright {

namespace {

const ui::Color paneFill { 0.11, 0.11, 0.12, 1 };
const ui::Color buttonFill { 1, 1, 1, 0.14 };
const ui::Color buttonText { 1, 1, 1, 1 };
constexpr double unavailableAlpha = 0.4;
constexpr double barHeight = 28;
constexpr double buttonHeight = 20;
constexpr double buttonGap = 3;
constexpr double margin = 5;

std::shared_ptr<ui::Button> barButton(std::string_view title, std::function<void()> action)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setTitle(std::string(title), ui::ControlState::Normal);
    button->setTitleColor(buttonText, ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(10));
    button->setBackgroundColor(buttonFill);
    button->setCornerRadius(4);
    button->setClipsToBounds(true);
    button->addTarget([action = std::move(action)](ui::Control&) { action(); }, ui::ControlEvent::TouchUpInside);
    return button;
}

// A button that does nothing for the chosen theme shows faded, and takes no taps.
void setAvailable(ui::Button& button, bool available)
{
    button.setEnabled(available);
    button.setAlpha(available ? 1 : unavailableAlpha);
}

bool isDefault(const LibraryTheme& theme)
{
    return theme.name == ThemeLocations::defaultThemeName;
}

}

std::shared_ptr<GalleryViewController> GalleryViewController::initWithHost(GalleryHost& host, ThemeElementList catalogue,
    std::shared_ptr<LivePreview> live, double scale)
{
    return std::shared_ptr<GalleryViewController>(new GalleryViewController(host, std::move(catalogue), std::move(live), scale));
}

// m_pictures is built from m_live, as `live` has been moved from by then, so m_live has to be
// initialised first; the order of the member declarations decides that.
GalleryViewController::GalleryViewController(GalleryHost& host, ThemeElementList catalogue, std::shared_ptr<LivePreview> live,
    double scale)
    : m_host(host)
    , m_live(std::move(live))
    , m_pictures(std::make_unique<GalleryPictures>(std::move(catalogue), m_live, GalleryGridView::pictureSizeFor(width), scale))
{
}

// Defaulted here, where GalleryPictures is a complete type, as destroying m_pictures requires.
GalleryViewController::~GalleryViewController() = default;

void GalleryViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // The grid keeps a reference to the pictures, so m_pictures must outlive it.
    m_grid = std::make_shared<GalleryGridView>(*m_pictures);
    m_notice = std::make_shared<GalleryNotice>();
    m_entryBar = std::make_shared<GalleryEntryBar>();
    // The controller owns its views, so they may call back into it.
    m_grid->onChoiceChange = [this] { showButtonStates(); };
    m_grid->onOpen = [this] { openTheme(); };
    m_grid->onRename = [this] { renameTheme(); };
    m_grid->onDelete = [this] { deleteTheme(); };
    m_notice->onVisibilityChange = [this] { view()->setNeedsLayout(); };
    m_entryBar->onVisibilityChange = [this] {
        view()->setNeedsLayout();
        // The keyboard goes back to the tiles once the bar is put away.
        if (!m_entryBar->isAsking())
            m_grid->becomeFirstResponder();
    };
    if (m_live)
        m_live->addOnChange([this] { m_grid->openThemeChanged(); });
    m_newButton = barButton(newTitle, [this] { newTheme(); });
    m_duplicateButton = barButton(duplicateTitle, [this] { duplicateTheme(); });
    m_renameButton = barButton(renameTitle, [this] { renameTheme(); });
    m_deleteButton = barButton(deleteTitle, [this] { deleteTheme(); });
    m_openButton = barButton(openTitle, [this] { openTheme(); });

    const auto& root = view();
    root->setBackgroundColor(paneFill);
    for (const auto& button : { m_newButton, m_duplicateButton, m_renameButton, m_deleteButton, m_openButton })
        root->addSubview(button);
    root->addSubview(m_grid);
    root->addSubview(m_entryBar);
    root->addSubview(m_notice);
    // Comes last because it fills the grid and sets the states of the buttons, which must exist by
    // now.
    reload();
}

void GalleryViewController::viewDidLayoutSubviews()
{
    const auto& root = view();
    double paneWidth = root->bounds().width();
    double x = margin;
    double y = (barHeight - buttonHeight) / 2;
    for (const auto& button : { m_newButton, m_duplicateButton, m_renameButton, m_deleteButton, m_openButton }) {
        // Each button is as wide as its title plus 10: a title 30 wide gives 40, and the next
        // button starts at 5 + 40 + 3 = 48.
        double buttonWidth = button->titleLabel()->sizeThatFits({}).width + 10;
        button->setFrame(ui::Rect(x, y, buttonWidth, buttonHeight));
        x += buttonWidth + buttonGap;
    }
    // `bottom` moves up past each bar that shows, the notice lowest and the entry bar above it,
    // and the grid gets the rest. In a height of 400 with the notice alone, bottom is 368 and the
    // grid is 340 high.
    double bottom = root->bounds().height();
    if (!m_notice->isHidden()) {
        bottom -= GalleryNotice::height;
        m_notice->setFrame(ui::Rect(0, bottom, paneWidth, GalleryNotice::height));
    }
    if (m_entryBar->isAsking()) {
        bottom -= GalleryEntryBar::height;
        m_entryBar->setFrame(ui::Rect(0, bottom, paneWidth, GalleryEntryBar::height));
    }
    m_grid->setFrame(ui::Rect(0, barHeight, paneWidth, bottom - barHeight));
}

void GalleryViewController::reload(std::optional<std::string> choose)
{
    // Asking for the view loads it if need be, so that viewDidLoad() has made the grid and the
    // buttons used below.
    view();
    m_grid->setThemes(ThemeLibrary::list(), m_host.openThemeName());
    // After setThemes(), since the name may be new to the list. If it isn't there, the choice
    // setThemes() made stands.
    if (choose)
        m_grid->choose(*choose);
    showButtonStates();
}

// With no theme chosen, the four buttons that act on one are off. The default theme can't be
// renamed or deleted, and the open one can't be deleted or opened again. The host is asked for the
// open name here, so this has to run again whenever the choice or the open theme changes.
void GalleryViewController::showButtonStates()
{
    const LibraryTheme* chosen = m_grid->chosenTheme();
    bool open = chosen && chosen->name == m_host.openThemeName();
    setAvailable(*m_duplicateButton, chosen != nullptr);
    setAvailable(*m_renameButton, chosen && !isDefault(*chosen));
    setAvailable(*m_deleteButton, chosen && !isDefault(*chosen) && !open);
    setAvailable(*m_openButton, chosen && !open);
}

void GalleryViewController::newTheme()
{
    m_notice->dismiss();
    auto sheet = std::make_shared<ui::ActionSheet>(std::string(newSheetTitle), this);
    // The indexes are kept as the buttons are added, so clickedButtonAtIndex() can tell later what
    // was picked without relying on titles, which a preset could share.
    m_defaultsIndex = sheet->addButtonWithTitle(std::string(defaultsTitle));
    m_presetNames = Presets::names();
    // -1 stands for no presets, and keeps the range test in clickedButtonAtIndex() from matching.
    m_firstPresetIndex = -1;
    for (const auto& preset : m_presetNames) {
        long index = sheet->addButtonWithTitle(preset);
        if (m_firstPresetIndex < 0)
            m_firstPresetIndex = index;
    }
    m_colourIndex = sheet->addButtonWithTitle(std::string(fromColourTitle));
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(std::string(cancelTitle)));
    sheet->showInView(*view());
}

void GalleryViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long index)
{
    if (index == sheet.cancelButtonIndex())
        return;
    if (index == m_defaultsIndex) {
        make(newThemeName, NewThemeSource {});
    } else if (index == m_colourIndex) {
        askColour();
    } else if (m_firstPresetIndex >= 0 && index >= m_firstPresetIndex
        && index < m_firstPresetIndex + static_cast<long>(m_presetNames.size())) {
        // Preset buttons are added in a row, so the offset from the first is the place in
        // m_presetNames: with the first at 1 and three presets, index 3 gives the last, at 2.
        const auto& preset = m_presetNames[static_cast<std::size_t>(index - m_firstPresetIndex)];
        make(preset, NewThemeSource { preset, std::nullopt });
    }
}

void GalleryViewController::askColour()
{
    m_entryBar->ask("A colour to make a whole theme from (#RRGGBB):", std::string(startingColour), [this](const std::string& text) {
        // Checked before the text is converted below; returning false keeps the bar open for
        // another try.
        if (!HexColor::isColorCode(text)) {
            m_notice->show(fmt::format("{} is not a colour: give #RRGGBB or #RRGGBBAA", text));
            return false;
        }
        make(text, NewThemeSource { std::nullopt, HexColor::colorFromHexString(text) });
        // The bar now asks the new theme's name.
        return false;
    });
}

// Expects any starting name, taken or not, and settles on a free one. On success the new theme is
// already made when the rename question appears, so leaving that question unanswered keeps the
// theme under the name found here.
void GalleryViewController::make(std::string_view startingName, const NewThemeSource& source)
{
    auto name = ThemeLibrary::freeName(startingName);
    if (auto result = m_host.makeTheme(name, source); !result.ok()) {
        m_notice->show(result.failure().message());
        return;
    }
    // Chooses the new theme, which renameTheme() needs, as it acts on the chosen one.
    reload(name);
    m_notice->show(fmt::format("Made the theme \"{}\"", name));
    renameTheme();
}

void GalleryViewController::duplicateTheme()
{
    const LibraryTheme* chosen = m_grid->chosenTheme();
    if (!chosen)
        return;
    // Copied, because `chosen` points into the grid's list, which reload() replaces before the
    // name is used in the notice.
    std::string from = chosen->name;
    auto name = ThemeLibrary::freeName(from);
    if (auto result = ThemeLibrary::duplicate(from, name); !result.ok()) {
        m_notice->show(result.failure().message());
        return;
    }
    reload(name);
    m_notice->show(fmt::format("Duplicated \"{}\" as \"{}\"", from, name));
}

void GalleryViewController::renameTheme()
{
    const LibraryTheme* chosen = m_grid->chosenTheme();
    if (!chosen)
        return;
    std::string from = chosen->name;
    if (isDefault(*chosen)) {
        // The library says why not, as `tintwright rename` does.
        if (auto refused = ThemeLibrary::rename(from, from); !refused.ok())
            m_notice->show(refused.failure().message());
        return;
    }
    // The answer comes later, so the old name is captured by value. True puts the bar away, and
    // false leaves it asking after a refusal.
    m_entryBar->ask(fmt::format("Rename \"{}\" to:", from), from, [this, from](const std::string& to) {
        if (to == from)
            return true;
        // Which theme is open is looked up when the answer arrives, not when the question is put,
        // so the editor goes along if the theme was opened meanwhile.
        auto result = from == m_host.openThemeName() ? m_host.renameOpenTheme(to) : ThemeLibrary::rename(from, to);
        if (!result.ok()) {
            m_notice->show(result.failure().message());
            return false;
        }
        reload(to);
        m_notice->show(fmt::format("Renamed \"{}\" to \"{}\"", from, to));
        return true;
    });
}

void GalleryViewController::deleteTheme()
{
    const LibraryTheme* chosen = m_grid->chosenTheme();
    if (!chosen)
        return;
    std::string name = chosen->name;
    // The default theme passes this test even when open, so the answer for it comes from
    // ThemeLibrary::remove().
    if (name == m_host.openThemeName() && !isDefault(*chosen)) {
        m_notice->show(fmt::format("\"{}\" is open in the editor; open another theme before deleting it", name));
        return;
    }
    auto trashed = ThemeLibrary::remove(name);
    if (!trashed.ok()) {
        m_notice->show(trashed.failure().message());
        return;
    }
    // No name is given: the deleted theme is gone from the list, so the choice falls to the open
    // one.
    reload();
    // The trashed theme is captured by value, as Undo may be tapped long after this method has
    // returned. The notice holds it until it is dismissed or shows something else, and from then
    // on the gallery no longer offers to restore it.
    m_notice->show(fmt::format("Moved \"{}\" to the trash", name), [this, kept = trashed.value()] { restore(kept); });
}

// Runs from the Undo button once the notice has been dismissed, so success and failure each bring
// up a fresh one.
void GalleryViewController::restore(const TrashedTheme& trashed)
{
    if (auto result = ThemeLibrary::restore(trashed); !result.ok()) {
        m_notice->show(result.failure().message());
        return;
    }
    reload(trashed.name);
    m_notice->show(fmt::format("Restored \"{}\"", trashed.name));
}

void GalleryViewController::openTheme()
{
    const LibraryTheme* chosen = m_grid->chosenTheme();
    if (!chosen || chosen->name == m_host.openThemeName())
        return;
    std::string name = chosen->name;
    // The callback may run at once, later or not at all, so nothing is changed here beforehand.
    // When it runs, reload() marks the newly open tile and updates the buttons.
    m_host.openTheme(name, [this, name] { reload(name); });
}

}
