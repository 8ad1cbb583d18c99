/*
 * Keeps one continuation pending while an alert asks about unsaved choices, then runs or drops it
 * according to the button clicked. The discard button runs it at once; the save button leaves it
 * until editorDidFinishSave brings the outcome.
 */
#include "app/CloseQuestion.h"

#include "model/SaveOutcome.h"
#include "platform/ui/AlertView.h"

#include <string>
#include <utility>

namespace tintwright {

CloseQuestion::~CloseQuestion()
{
    // The window may still hold the alert; it must not call back.
    if (auto alert = m_alert.lock())
        alert->setDelegate(nullptr);
}

void CloseQuestion::askBefore(std::string_view shownMessage, std::function<void()> proceed)
{
    if (auto shown = m_alert.lock(); shown && shown->isVisible())
        return;
    m_proceed = std::move(proceed);
    auto alert = std::make_shared<ui::AlertView>(std::string(title), std::string(shownMessage), std::string(cancelTitle));
    m_saveIndex = alert->addButtonWithTitle(std::string(saveTitle));
    m_discardIndex = alert->addButtonWithTitle(std::string(discardTitle));
    alert->setDelegate(this);
    alert->show();
    m_alert = alert;
}

void CloseQuestion::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    if (buttonIndex == m_saveIndex) {
        // A save that did not start leaves the flag false, so the end of some later save does not
        // go on with this answer.
        m_proceedAfterSave = m_save();
    } else if (buttonIndex == m_discardIndex) {
        if (auto proceed = std::exchange(m_proceed, {}))
            proceed();
    }
}

void CloseQuestion::editorDidFinishSave(const SaveOutcome& outcome)
{
    if (auto then = std::exchange(m_afterSave, {})) {
        then();
        return;
    }
    if (!m_proceedAfterSave)
        return;
    m_proceedAfterSave = false;
    // Emptied even when the save failed, so that a later successful save cannot close the window
    // on an old answer.
    if (auto proceed = std::exchange(m_proceed, {}); proceed && outcome.succeeded())
        proceed();
}

}
