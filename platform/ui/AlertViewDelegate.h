#pragma once

namespace ui {

class AlertView;

// Told which button closed an alert.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // The alert has closed; `buttonIndex` as AlertView numbers its buttons (0: the cancel button).
    virtual void clickedButtonAtIndex(AlertView& alertView, long buttonIndex) = 0;
};

}
