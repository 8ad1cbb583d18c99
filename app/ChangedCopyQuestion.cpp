/*
 * Asks in an alert whether to reload the changed copy or save over it, and turns the button
 * pressed into one of two callbacks.
 */
#include "app/ChangedCopyQuestion.h"

#include "platform/ui/AlertView.h"

#include <string>

namespace tintwright {

ChangedCopyQuestion::~ChangedCopyQuestion()
{
    // The window may still hold the alert; it must not call back.
    if (auto alert = m_alert.lock())
        alert->setDelegate(nullptr);
}

void ChangedCopyQuestion::ask()
{
    if (auto shown = m_alert.lock(); shown && shown->isVisible())
        return;
    // The local pointer keeps the alert alive until it is shown, because m_alert does not own it.
    auto alert = std::make_shared<ui::AlertView>(std::string(title), std::string(message), std::string(cancelTitle));
    m_reloadIndex = alert->addButtonWithTitle(std::string(reloadTitle));
    m_saveOverIndex = alert->addButtonWithTitle(std::string(saveOverTitle));
    alert->setDelegate(this);
    alert->show();
    m_alert = alert;
}

void ChangedCopyQuestion::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    // Cancel matches neither index, so nothing is called.
    if (buttonIndex == m_reloadIndex)
        m_reload();
    else if (buttonIndex == m_saveOverIndex)
        m_saveOver();
}

}
