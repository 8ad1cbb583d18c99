#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class Label;
}

namespace tintwright {

// A line at the foot of the gallery saying what the last action did or why it could not ("Deleted
// \"Night\"", "A theme named \"Day\" exists already"), with "Undo" beside it when the action can be taken
// back. It goes after a while, or when the next action shows its own.
class GalleryNotice : public ui::View {
public:
    static constexpr std::string_view undoTitle = "Undo";
    static constexpr double height = 32;
    static constexpr double shownSeconds = 10;

    GalleryNotice();
    ~GalleryNotice() override;
    std::string_view className() const override { return "GalleryNotice"; }

    // `undo` empty: no Undo button.
    void show(std::string message, std::function<void()> undo = {});
    void dismiss();
    const std::string& message() const;

    // Called when the notice comes or goes, so the screen can make room for it.
    std::function<void()> onVisibilityChange;

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::Button> m_undoButton;
    std::function<void()> m_undo;
    std::optional<ui::Application::TimerId> m_timer;
};

}
