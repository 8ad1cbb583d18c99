#include "app/DesktopSession.h"

#include "app/WindowTitle.h"
#include "editor/CustomViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace tintwright {

DesktopSession::DesktopSession(ui::Window& window, const std::shared_ptr<CustomViewController>& editor)
    : m_window(window)
    , m_editor(*editor)
    , m_history(std::make_shared<ChoiceHistory>([this] { showTitle(); }))
    , m_closeQuestion(std::make_shared<CloseQuestion>([this] { m_editor.save(); }, closeWindow))
{
    m_editor.addListener(m_history);
    m_editor.addListener(m_closeQuestion);
    showTitle();
}

void DesktopSession::closeWindow()
{
    if (auto* application = ui::Application::shared())
        application->close();
}

void DesktopSession::showTitle()
{
    core::Value name = m_editor.predefinedDict.value("name", core::Value());
    m_window.setTitle(WindowTitle::text(name.is_string() ? name.get<std::string>() : std::string(),
        m_history->hasUnsavedChoices()));
}

bool DesktopSession::shouldClose()
{
    // A save under way is never cut short: once it has finished, the close is decided on what it left
    // unsaved (nothing, when it succeeded).
    if (m_editor.isSaving()) {
        m_closeQuestion->afterSave([this] {
            if (shouldClose())
                closeWindow();
        });
        return false;
    }
    if (!m_history->hasUnsavedChoices())
        return true;
    m_closeQuestion->ask();
    return false;
}

void DesktopSession::perform(ui::Shortcut shortcut)
{
    if (shortcut == ui::Shortcut::Cancel) {
        // What shows on top answers: an alert (the close question over the picker, say) first.
        if (auto alert = ui::AlertView::topmostIn(m_window))
            alert->cancel();
        else
            m_editor.cancelChoice();
        return;
    }
    // The others act on the editor's own screen, never on what lies over it.
    if (!m_editor.isAtRest())
        return;
    auto apply = [this](const ThemeElement& record) { m_editor.applyChoice(record); };
    if (shortcut == ui::Shortcut::Save)
        m_editor.save();
    else if (shortcut == ui::Shortcut::Undo)
        m_history->undo(apply);
    else if (shortcut == ui::Shortcut::Redo)
        m_history->redo(apply);
}

}
