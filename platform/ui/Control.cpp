#include "platform/ui/Control.h"

namespace ui {

void Control::addTarget(Action action, ControlEvent event)
{
    m_targets.push_back(Target { std::move(action), event });
}

void Control::sendActionsForControlEvent(ControlEvent event)
{
    // An action may drop the last reference to this control or add targets: both are kept safe.
    auto keep = weak_from_this().lock();
    // The loop runs over a copy because addTarget may reallocate m_targets under it; a target
    // added by an action first runs at the next send.
    auto targets = m_targets;
    for (auto& target : targets) {
        if (target.event == event)
            target.action(*this);
    }
}

void Control::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        m_tracking = false;
        setHighlighted(false);
        // A disabled control takes no keys either.
        resignFirstResponder();
    }
    setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

View* Control::hitTest(Point point)
{
    // A disabled control lets the touch go to what lies behind it.
    if (!m_enabled)
        return nullptr;
    return View::hitTest(point);
}

void Control::touchesBegan(const Touch&)
{
    if (!m_enabled)
        return;
    m_tracking = true;
    setHighlighted(true);
}

void Control::touchesMoved(const Touch& touch)
{
    if (!m_tracking)
        return;
    setHighlighted(pointInside(convertFromWindow(touch.locationInWindow)));
}

void Control::touchesEnded(const Touch& touch)
{
    if (!m_tracking)
        return;
    // Tracking and highlight are cleared before the actions run, so an action sees the control at
    // rest.
    m_tracking = false;
    setHighlighted(false);
    if (m_enabled && window() && pointInside(convertFromWindow(touch.locationInWindow)))
        sendActionsForControlEvent(ControlEvent::TouchUpInside);
}

void Control::touchesCancelled(const Touch&)
{
    m_tracking = false;
    setHighlighted(false);
}

void Control::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["enabled"] = m_enabled;
    object["highlighted"] = m_highlighted;
}

}
