#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/DimmingOverlay.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Button;
class Label;
class Window;

// A modal alert: dims the whole key window and shows a centred box with a bold title, a wrapped message
// and one button per title: the cancel button (index 0) and those added after it (1, 2, ...), the cancel
// button shown last. A tap on any button closes the alert, then tells the delegate its index. While it
// shows, the window holds it as its topmost child and nothing under it takes touches.
class AlertView : public DimmingOverlay {
public:
    // What its texts are set in: the title and the buttons, and the message.
    static constexpr Font titleFont = Font::boldSystemFontOfSize(17);
    static constexpr Font messageFont = Font::systemFontOfSize(13);

    AlertView(std::string title, std::string message, std::string cancelButtonTitle);
    ~AlertView() override;
    std::string_view className() const override { return "AlertView"; }

    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }

    // Appends a button; returns its index.
    long addButtonWithTitle(std::string title);
    // Non-owning; it outlives the alert while it shows. None by default.
    void setDelegate(AlertViewDelegate* delegate) { m_delegate = delegate; }

    // Shows the alert over the key window.
    void show();
    void dismiss();

    // The alert the window shows topmost, if the topmost child is one.
    static std::shared_ptr<AlertView> topmostIn(const Window& window);
    // Answers the alert as its cancel button would (Escape on a desktop); an alert without one but with a
    // single button takes that button. An alert with several buttons and no cancel button waits for a
    // choice.
    void cancel();

    // Left and Right (Up and Down alike) move the focus between the buttons as they are shown; the
    // focus comes first to the cancel button, else the first one.
    bool keyPressed(const KeyPress& press) override;

    void layoutSubviews() override;
    void dumpProperties(core::Value& object) const override;

private:
    void addButton(std::string title);
    void buttonTapped(long buttonIndex);

    AlertViewDelegate* m_delegate { nullptr };
    std::string m_title;
    std::string m_message;
    std::shared_ptr<View> m_box;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_messageLabel;
    // In index order; the cancel button (when there is one) first.
    std::vector<std::shared_ptr<Button>> m_buttons;
    bool m_hasCancelButton { false };
    // Hairlines above the buttons, one per button.
    std::vector<std::shared_ptr<View>> m_separators;
};

}
