#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <vector>

namespace ui {

enum class ControlEvent { TouchUpInside, ValueChanged, EditingChanged };

// A view that sends actions to targets on control events, and has enabled and highlighted states.
// An action is a callable; whoever adds it states the lifetime of what it captures (typically the
// owning controller, which outlives its views).
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    using View::View;

    void addTarget(Action action, ControlEvent event);
    void sendActionsForControlEvent(ControlEvent event);

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    // An enabled control is a stop of the focus chain.
    bool canBecomeFirstResponder() const override { return m_enabled; }

    // Tracks a touch: highlighted while the touch is inside, touch-up-inside fires when it ends inside
    // while enabled. A disabled control takes no touches.
    View* hitTest(Point point) override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

    void dumpProperties(core::Value& object) const override;

private:
    struct Target {
        Action action;
        ControlEvent event;
    };
    std::vector<Target> m_targets;
    bool m_enabled { true };
    bool m_highlighted { false };
    // A touch that began on this control is being followed.
    bool m_tracking { false };
};

}
