#pragma once

#include "app/ChangedCopyQuestion.h"
#include "app/ChoiceHistory.h"
#include "app/CloseQuestion.h"
#include "app/SavedCopyWatch.h"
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
// window; both outlive it. Before every save, and when the window gains the focus again, it checks the
// saved copy on disk (SavedCopyWatch): one another process replaced since the editor loaded it is not
// saved over unseen, the question (ChangedCopyQuestion) asks what to do.
class DesktopSession {
public:
    DesktopSession(ui::Window& window, const std::shared_ptr<CustomViewController>& editor);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const ChoiceHistory& history() const { return *m_history; }

    // The window's close was asked for: true closes it now (nothing unsaved); otherwise the question
    // shows and its answer closes the window or keeps it. While a save is under way, the answer waits
    // for its outcome.
    bool shouldClose();
    void perform(ui::Shortcut shortcut);
    // The user came back to the window: the question about the saved copy, if it changed since it was
    // last checked and nothing lies over the editor.
    void windowDidGainFocus();

private:
    void showTitle();
    static void closeWindow();
    // The editor's save check: true when the saved copy is as the editor knows it; else the question.
    bool savedCopyUnchanged();
    // The question's answers.
    void reloadSavedCopy();
    void saveOverSavedCopy();

    ui::Window& m_window;
    CustomViewController& m_editor;
    // Shared, since the editor keeps them as weak listeners.
    std::shared_ptr<ChoiceHistory> m_history;
    std::shared_ptr<CloseQuestion> m_closeQuestion;
    std::shared_ptr<SavedCopyWatch> m_savedCopyWatch;
    std::unique_ptr<ChangedCopyQuestion> m_changedCopyQuestion;
};

}
