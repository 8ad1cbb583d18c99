#pragma once

#include "app/ChoiceHistory.h"
#include "app/CloseQuestion.h"
#include "platform/ui/Event.h"

#include <memory>

namespace ui {
class Window;
}

namespace tintwright {

class CustomViewController;

// The editor's desktop habits: undo and redo of choices, the unsaved mark in the window's title, the
// question before a window with unsaved choices closes, and the keyboard shortcuts (Ctrl+S saves as
// "Save Theme" does, Ctrl+Z and Ctrl+Shift+Z or Ctrl+Y undo and redo, Escape answers an alert as its cancel
// button would, or else cancels the picker or the choice sheet). Made at launch, once the editor is in the
// window; both outlive it.
class DesktopSession {
public:
    DesktopSession(ui::Window& window, const std::shared_ptr<CustomViewController>& editor);
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const ChoiceHistory& history() const { return *m_history; }

    // The window's close was asked for: true closes it now (nothing unsaved); otherwise the question
    // shows and its answer closes the window or keeps it. While a save is under way, the answer waits
    // for its outcome.
    bool shouldClose();
    void perform(ui::Shortcut shortcut);

private:
    void showTitle();
    static void closeWindow();

    ui::Window& m_window;
    CustomViewController& m_editor;
    // Shared, since the editor keeps them as weak listeners.
    std::shared_ptr<ChoiceHistory> m_history;
    std::shared_ptr<CloseQuestion> m_closeQuestion;
};

}
