#include "panels/PreviewViewController.h"

#include "panels/LivePreview.h"
#include "panels/PreviewView.h"
#include "editor/CustomViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "preview/PageChrome.h"
#include "preview/ThemeBindings.h"

#include <algorithm>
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

std::shared_ptr<PreviewViewController> PreviewViewController::initWithLivePreview(std::shared_ptr<LivePreview> preview,
    std::weak_ptr<CustomViewController> editor)
{
    return std::shared_ptr<PreviewViewController>(new PreviewViewController(std::move(preview), std::move(editor)));
}

PreviewViewController::PreviewViewController(std::shared_ptr<LivePreview> preview, std::weak_ptr<CustomViewController> editor)
    : m_livePreview(std::move(preview))
    , m_editor(std::move(editor))
{
}

void PreviewViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    m_previewView = std::make_shared<PreviewView>(m_livePreview);
    // The controller owns its views, so they may call back into it.
    m_previewView->onPartTapped = [this](std::string_view part) { openElementOfPart(part); };
    m_livePreview->setOnChange([weakView = std::weak_ptr<PreviewView>(m_previewView)] {
        if (auto view = weakView.lock())
            view->setNeedsDisplay();
    });
    m_conversationButton = switchButton(conversationTitle, [this] { showPage(PreviewPage::Conversation); });
    m_listButton = switchButton(listTitle, [this] { showPage(PreviewPage::List); });
    styleSwitch();

    const auto& root = view();
    root->setBackgroundColor(ui::Color::blackColor());
    root->addSubview(m_previewView);
    root->addSubview(m_conversationButton);
    root->addSubview(m_listButton);
}

void PreviewViewController::viewDidLayoutSubviews()
{
    double width = view()->bounds().width();
    m_previewView->setFrame(ui::Rect(0, 0, previewPageSize.width, previewPageSize.height));
    // At the right end of the page's status bar, clear of its centred time.
    double y = (PageChrome::statusBarHeight - switchHeight) / 2;
    double right = std::min(width, previewPageSize.width) - switchMargin;
    m_listButton->setFrame(ui::Rect(right - listWidth, y, listWidth, switchHeight));
    m_conversationButton->setFrame(ui::Rect(right - listWidth - 2 - conversationWidth, y, conversationWidth, switchHeight));
}

void PreviewViewController::showPage(PreviewPage page)
{
    view();
    m_previewView->setPage(page);
    styleSwitch();
}

void PreviewViewController::styleSwitch()
{
    bool conversation = m_previewView->page() == PreviewPage::Conversation;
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
    for (auto key : ThemeBindings::keysOfPart(part)) {
        if (editor->editElementWithKey(key))
            return;
    }
}

}
