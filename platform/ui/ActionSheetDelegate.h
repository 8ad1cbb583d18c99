#pragma once

namespace ui {

class ActionSheet;

// Told which button of an action sheet the user tapped. The sheet has closed by then, so the delegate
// may show another.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet& actionSheet, long buttonIndex) = 0;
};

}
