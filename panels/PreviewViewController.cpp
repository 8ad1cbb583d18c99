/*
 * Puts the preview page, its switches, the photo controls and two panels together and carries
 * their events to the live preview, the background session and the theme editor. The state stays
 * in those objects: a change of the live preview redraws the page and refreshes the controls and
 * panels from it. Theme changes, whether from a panel or a swatch, leave through `applyTheme`,
 * which whoever holds the controller may leave unset. The views are made in `viewDidLoad`, so
 * methods that use them need the view loaded first.
 */
#include "panels/PreviewViewController.h"

#include "palette/Vision.h"
#include "panels/BackgroundSession.h"
#include "panels/FixPanel.h"
#include "panels/GeneratePanel.h"
#include "panels/LivePreview.h"
#include "panels/PhotoSlider.h"
#include "panels/PhotoSwatches.h"
#include "panels/PortalFileChooser.h"
#include "panels/PreviewView.h"
#include "model/ThemeEditor.h"
#include "platform/core/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "preview/PageChrome.h"
#include "preview/PhotoTheme.h"
#include "preview/ThemeBindings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tintwright {

namespace {

const ui::Color chosenFill { 0, 0, 0, 0.75 };
const ui::Color otherFill { 1, 1, 1, 0.75 };
const ui::Color switchEdge { 0, 0, 0, 0.75 };
constexpr double switchHeight = 16;
constexpr double conversationWidth = 76;
constexpr double listWidth = 30;
constexpr double switchMargin = 4;
constexpr double photoWidth = 44;
constexpr double visionWidth = 70;
constexpr double slidersHeight = 44;
constexpr double swatchesHeight = 28;
constexpr double controlsHeight = slidersHeight + swatchesHeight;
const ui::Color controlsFill { 0, 0, 0, 0.6 };

std::shared_ptr<ui::Button> switchButton(std::string_view title, std::function<void()> action)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setTitle(std::string(title), ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(10));
    button->setCornerRadius(4);
    button->setClipsToBounds(true);
    button->addTarget([action = std::move(action)](ui::Control&) { action(); }, ui::ControlEvent::TouchUpInside);
    return button;
}

}

// Hands out a shared pointer because `choosePhoto` calls `shared_from_this`, which needs the
// controller to be owned by one.
std::shared_ptr<PreviewViewController> PreviewViewController::initWithLivePreview(std::shared_ptr<LivePreview> preview,
    std::weak_ptr<ThemeEditor> editor)
{
    return std::shared_ptr<PreviewViewController>(new PreviewViewController(std::move(preview), std::move(editor)));
}

PreviewViewController::PreviewViewController(std::shared_ptr<LivePreview> preview, std::weak_ptr<ThemeEditor> editor)
    : m_livePreview(std::move(preview))
    , m_editor(std::move(editor))
    , m_fileChooser(std::make_unique<PortalFileChooser>())
{
}

PreviewViewController::~PreviewViewController() = default;

void PreviewViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Made first, since the panel callbacks, `styleSwitch` and `showPhotoControls` all read it.
    m_previewView = std::make_shared<PreviewView>(m_livePreview);
    // The controller owns its views, so they may call back into it.
    m_previewView->onPartTapped = [this](std::string_view part) { openElementOfPart(part); };
    m_fixPanel = std::make_shared<FixPanel>(m_livePreview);
    m_fixPanel->apply = [this](const std::vector<KeyChange>& changes, std::optional<double> dim) {
        // Looked at when a change is applied, not now, so `applyTheme` may be set after the view
        // has loaded.
        if (applyTheme)
            applyTheme(changes, dim);
    };
    m_previewView->onBadgeTapped = [this](std::string_view part) {
        m_fixPanel->showPart(part);
        // Opened from the keyboard (the ring is on the page), the keys go on in the panel.
        if (m_previewView->showsFocusRing())
            m_fixPanel->focusFirstControl();
    };
    m_generatePanel = std::make_shared<GeneratePanel>(m_livePreview);
    // This copies the function, so it has to come after the fix panel's was set.
    m_generatePanel->apply = m_fixPanel->apply;
    m_generatePanel->editSeed = [this](std::string_view key) {
        auto editor = m_editor.lock();
        // False when the editor is gone or does not open that key.
        return editor && editor->editElementWithKey(key);
    };
    // The callback uses controls that are made further down, so nothing in this method may change
    // the live preview before they exist.
    m_livePreview->addOnChange([this] {
        m_previewView->setNeedsDisplay();
        showPhotoControls();
        m_fixPanel->refresh();
        m_generatePanel->refresh();
    });
    m_conversationButton = switchButton(conversationTitle, [this] { showPage(PreviewPage::Conversation); });
    m_listButton = switchButton(listTitle, [this] { showPage(PreviewPage::List); });
    m_photoButton = switchButton(photoTitle, [this] { choosePhoto(); });
    m_photoButton->setBackgroundColor(otherFill);
    m_photoButton->setTitleColor(switchEdge, ui::ControlState::Normal);
    m_visionButton = switchButton(Visions::title(m_livePreview->vision()), [this] { showNextVision(); });
    m_visionButton->setBackgroundColor(otherFill);
    m_visionButton->setTitleColor(switchEdge, ui::ControlState::Normal);
    styleSwitch();

    m_photoControls = std::make_shared<ui::View>();
    m_photoControls->setBackgroundColor(controlsFill);
    m_dimSlider = std::make_shared<PhotoSlider>(std::string(dimTitle), 0, PhotoPlacement::maximumDim);
    m_blurSlider = std::make_shared<PhotoSlider>(std::string(blurTitle), 0, PhotoPlacement::maximumBlur);
    // Without a background session the gesture callbacks stay empty, and the page then ignores
    // drags, the wheel and double taps. The lambdas copy the pointer instead of holding on to this
    // local reference.
    if (const auto& background = m_livePreview->background()) {
        m_previewView->onDrag = [background](ui::Point by) { background->pan(by); };
        m_previewView->onWheel = [background](double deltaY) {
            // 40 points count as one notch. A delta of -40 zooms by `zoomPerNotch`, 40 by its
            // inverse, and -20 by its square root, so scrolling there and back ends at the same
            // factor.
            background->zoom(std::pow(BackgroundSession::zoomPerNotch, -deltaY / 40));
        };
        m_previewView->onDoubleTap = [background] { background->resetPlacement(); };
        m_dimSlider->onChange = [background](double dim) { background->setDim(dim); };
        m_blurSlider->onChange = [background](double blur) { background->setBlur(blur); };
    }
    m_swatches = std::make_shared<PhotoSwatches>(std::string(swatchesTitle));
    m_swatches->onChoose = [this](const ui::Color& seed) { themeFromSwatch(seed); };
    m_photoControls->addSubview(m_swatches);
    m_photoControls->addSubview(m_dimSlider);
    m_photoControls->addSubview(m_blurSlider);
    // Needs the sliders and the swatches in place; it hides the row at once when there is no photo
    // yet.
    showPhotoControls();

    const auto& root = view();
    root->setBackgroundColor(ui::Color::blackColor());
    root->addSubview(m_previewView);
    root->addSubview(m_photoControls);
    root->addSubview(m_photoButton);
    root->addSubview(m_visionButton);
    root->addSubview(m_conversationButton);
    root->addSubview(m_listButton);
    root->addSubview(m_fixPanel);
    root->addSubview(m_generatePanel);
}

void PreviewViewController::viewDidLayoutSubviews()
{
    double width = view()->bounds().width();
    m_previewView->setFrame(ui::Rect(0, 0, previewPageSize.width, previewPageSize.height));
    // At the right end of the page's status bar, clear of its centred time.
    double y = (PageChrome::statusBarHeight - switchHeight) / 2;
    // In a view narrower than the page the switches follow the view's edge. With 300 points,
    // `right` is 296, the list button spans 266 to 296 and the conversation button 188 to 264.
    double right = std::min(width, previewPageSize.width) - switchMargin;
    m_listButton->setFrame(ui::Rect(right - listWidth, y, listWidth, switchHeight));
    m_conversationButton->setFrame(ui::Rect(right - listWidth - 2 - conversationWidth, y, conversationWidth, switchHeight));
    m_photoButton->setFrame(ui::Rect(switchMargin, y, photoWidth, switchHeight));
    // The photo button spans 4 to 48, so this one starts at 52, one margin further on.
    m_visionButton->setFrame(ui::Rect(switchMargin * 2 + photoWidth, y, visionWidth, switchHeight));
    // The sliders over the typing bar, which the photo does not reach; the swatches just above.
    m_photoControls->setFrame(ui::Rect(0, previewPageSize.height - controlsHeight, previewPageSize.width, controlsHeight));
    // On a page 400 wide the dim slider spans 8 to 196 and the blur slider 204 to 392: 8 points at
    // either side and 8 between them.
    double half = previewPageSize.width / 2;
    m_swatches->setFrame(ui::Rect(switchMargin * 2, 0, previewPageSize.width - switchMargin * 4, swatchesHeight));
    m_dimSlider->setFrame(ui::Rect(switchMargin * 2, swatchesHeight, half - switchMargin * 3, slidersHeight));
    m_blurSlider->setFrame(ui::Rect(half + switchMargin, swatchesHeight, half - switchMargin * 3, slidersHeight));
    // Centres the fix panel in the column to the right of the page. The generate panel starts at
    // the same x, but is placed from the bottom up while the fix panel hangs below the status
    // bar's height.
    double column = previewPageSize.width + (panelColumnWidth - FixPanel::width) / 2;
    m_fixPanel->setFrame(ui::Rect(column, PageChrome::statusBarHeight, FixPanel::width, FixPanel::height));
    m_generatePanel->setFrame(ui::Rect(column, previewPageSize.height - switchMargin * 2 - GeneratePanel::height,
        GeneratePanel::width, GeneratePanel::height));
}

void PreviewViewController::showPhotoControls()
{
    const auto& background = m_livePreview->background();
    // The session may be missing, so it is tested before it is asked for a photo. The list page
    // never shows the controls, even with a photo.
    bool shown = background && background->hasPhoto() && m_previewView->page() == PreviewPage::Conversation;
    m_photoControls->setHidden(!shown);
    if (!shown)
        return;
    // The session holds the true values; the sliders are set from it again on each refresh.
    m_dimSlider->setValue(background->placement().dim);
    m_blurSlider->setValue(background->placement().blur);
    std::vector<ui::Color> colors;
    for (const auto& swatch : background->swatches())
        colors.push_back(swatch.color);
    // This runs on every change of the preview, also while a swatch is pressed. The same colours
    // again leave the row untouched, so that press is not lost.
    m_swatches->setColors(std::move(colors));
}

void PreviewViewController::themeFromSwatch(const ui::Color& seed)
{
    auto editor = m_editor.lock();
    const auto& background = m_livePreview->background();
    // Checked before the theme is worked out, which would be wasted with nobody to take it.
    if (!editor || !background || !applyTheme)
        return;
    // The picture goes in without its present dim, and the theme comes back with a dim of its own,
    // which is applied together with the colour changes.
    auto theme = PhotoTheme::generate(editor->themeDictionary(), editor->elements(), seed, Harmony::Complementary,
        std::nullopt, background->placedPictureWithoutDim());
    applyTheme(theme.changes, theme.dim);
}

void PreviewViewController::usePhoto(const std::filesystem::path& path)
{
    const auto& background = m_livePreview->background();
    if (!background)
        return;
    auto chosen = background->choose(path);
    if (chosen.ok()) {
        // The photo controls show on this page only, so a photo chosen from the list page switches
        // over to it.
        showPage(PreviewPage::Conversation);
        return;
    }
    const auto& problem = chosen.failure().message();
    // The log gets the whole path, the alert only the file name. The page shown stays as it was.
    core::log("The photo {} was not used: {}", path.string(), problem);
    std::make_shared<ui::AlertView>(std::string(photoNotUsedTitle), path.filename().string() + ": " + problem, "OK")->show();
}

void PreviewViewController::choosePhoto()
{
    // The answer may come long after the controller is gone. A strong pointer would also keep it
    // alive through its own chooser, whose open request holds this callback.
    std::weak_ptr<PreviewViewController> weakSelf = std::static_pointer_cast<PreviewViewController>(shared_from_this());
    m_fileChooser->choosePhoto("Choose a Photo", [weakSelf](const PortalFileChooser::Answer& answer) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        switch (answer.kind) {
        case PortalFileChooser::Answer::Kind::Chosen:
            self->usePhoto(answer.path);
            break;
        // Closing the chooser is an ordinary choice: the present photo stays and no alert is
        // shown.
        case PortalFileChooser::Answer::Kind::Cancelled:
            break;
        case PortalFileChooser::Answer::Kind::NoPortal:
            core::log("No file chooser: {}", answer.why);
            std::make_shared<ui::AlertView>(std::string(noPortalTitle), std::string(noPortalMessage), "OK")->show();
            break;
        }
    });
}

void PreviewViewController::showPage(PreviewPage page)
{
    // Called only to have the view loaded, as `viewDidLoad` makes the members used below.
    view();
    // Comes before the two calls below, which both read the page back from the view.
    m_previewView->setPage(page);
    styleSwitch();
    showPhotoControls();
}

void PreviewViewController::showNextVision()
{
    const auto& all = Visions::all;
    auto at = std::find(all.begin(), all.end(), m_livePreview->vision());
    // After the last vision comes the first again; one that is not in the list also leads to the
    // first.
    Vision next = (at == all.end() || at + 1 == all.end()) ? all.front() : *(at + 1);
    m_livePreview->setVision(next);
    m_visionButton->setTitle(std::string(Visions::title(next)), ui::ControlState::Normal);
}

void PreviewViewController::styleSwitch()
{
    bool conversation = m_previewView->page() == PreviewPage::Conversation;
    // Exactly one of the two is chosen. On the conversation page its button is dark with a white
    // title, and the list button is pale with a dark one.
    for (auto& [button, chosen] : { std::pair { m_conversationButton, conversation }, std::pair { m_listButton, !conversation } }) {
        button->setBackgroundColor(chosen ? chosenFill : otherFill);
        button->setTitleColor(chosen ? ui::Color::whiteColor() : switchEdge, ui::ControlState::Normal);
    }
}

void PreviewViewController::openElementOfPart(std::string_view part)
{
    auto editor = m_editor.lock();
    if (!editor)
        return;
    // The keys are tried in the order the bindings give them, and the first one the editor opens
    // ends the search. If it opens none, the tap does nothing.
    for (auto key : ThemeBindings::keysOfPart(part)) {
        if (editor->editElementWithKey(key))
            return;
    }
}

}
