#pragma once

#include "platform/ui/DimmingOverlay.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Button;
class Label;

// A modal alert: dims the whole key window and shows a centred box with a bold title, a wrapped message
// and one button per title. The cancel button closes it. While it shows, the window holds it as its
// topmost child and nothing under it takes touches.
class AlertView : public DimmingOverlay {
public:
    AlertView(std::string title, std::string message, std::string cancelButtonTitle);
    ~AlertView() override;
    std::string_view className() const override { return "AlertView"; }

    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }

    // Shows the alert over the key window.
    void show();
    void dismiss();

    void layoutSubviews() override;
    void dumpProperties(core::Value& object) const override;

private:
    std::string m_title;
    std::string m_message;
    std::shared_ptr<View> m_box;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_messageLabel;
    std::vector<std::shared_ptr<Button>> m_buttons;
    // Hairlines above the buttons, one per button.
    std::vector<std::shared_ptr<View>> m_separators;
};

}
