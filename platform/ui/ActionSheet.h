#pragma once

#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/DimmingOverlay.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class ActionSheetOptionList;
class Button;
class Label;

// A choice sheet: shown over a whole window, which it dims, with a panel at the bottom holding its
// title and its buttons in the order they were added, the cancel button last and set apart. A tap on a
// button closes the sheet, then reports the button's index to the delegate. When the rows are too many
// for the window, the options scroll between the title and the cancel button, which stays in view. While it shows, the
// window's content under it takes no touches (a tap on the dimmed part does nothing).
class ActionSheet : public DimmingOverlay {
public:
    // The delegate is non-owning and outlives the sheet while it shows.
    ActionSheet(std::string title, ActionSheetDelegate* delegate);
    ~ActionSheet() override;
    std::string_view className() const override { return "ActionSheet"; }

    const std::string& title() const { return m_title; }
    ActionSheetDelegate* delegate() const { return m_delegate; }

    // Appends a button; returns its index, counting from 0.
    long addButtonWithTitle(std::string title);
    long numberOfButtons() const { return static_cast<long>(m_buttons.size()); }
    // The button's title; empty for an index that names no button.
    std::string buttonTitleAtIndex(long buttonIndex) const;
    // -1 (the default) when no button is the cancel button.
    long cancelButtonIndex() const { return m_cancelButtonIndex; }
    void setCancelButtonIndex(long buttonIndex);

    // Shows the sheet over the whole of the view's window (the key window when the view has none) as
    // the window's topmost child.
    void showInView(View& view);

    // Closes the sheet and reports the index to the delegate, as a tap on that button does.
    void dismissWithClickedButtonIndex(long buttonIndex);

    // Up and Down move the focus between the buttons as they are shown (the options, then the cancel
    // button), scrolling the options to show it.
    bool keyPressed(const KeyPress& press) override;

    void layoutSubviews() override;
    void draw(GraphicsContext& context) override;
    // Adds "title".
    void dumpProperties(core::Value& object) const override;

private:
    // The buttons as shown, top to bottom.
    std::vector<Button*> shownButtons() const;
    // Puts the option buttons into the scrolling list, or back among the sheet's own subviews.
    void placeButtons(bool scrolls);

    // The panels' frames as the last layout placed them: the title and other buttons, and the cancel
    // button's own (empty without a cancel button).
    Rect m_mainPanel;
    Rect m_cancelPanel;

    std::string m_title;
    ActionSheetDelegate* m_delegate;
    std::shared_ptr<Label> m_titleLabel;
    // In the sheet only while the options scroll.
    std::shared_ptr<ActionSheetOptionList> m_optionList;
    std::vector<std::shared_ptr<Button>> m_buttons;
    std::vector<std::string> m_buttonTitles;
    long m_cancelButtonIndex { -1 };
};

}
