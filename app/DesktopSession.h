#pragma once

#include "app/ChangedCopyQuestion.h"
#include "app/ChoiceHistory.h"
#include "app/CloseQuestion.h"
#include "app/SavedCopyWatch.h"
#include "platform/ui/Event.h"
#include "preview/ThemeFixes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {
class Window;
}

namespace tintwright {

class BackgroundSession;
class CustomViewController;

// The editor's desktop habits: undo and redo of choices, the unsaved mark in the window's title, the
// question before a window with unsaved choices (a photo behind the conversation among them) closes, and the keyboard shortcuts (Ctrl+S saves as
// "Save Theme" does, Ctrl+Z and Ctrl+Shift+Z or Ctrl+Y undo and redo, Escape answers an alert as its cancel
// button would, or else cancels the picker or the choice sheet). Made at launch, once the editor is in the
// window; both outlive it. Before every save, and when the window gains the focus again, it checks the
// saved copy on disk (SavedCopyWatch): one another process replaced since the editor loaded it is not
// saved over unseen, the question (ChangedCopyQuestion) asks what to do.
class DesktopSession {
public:
    // The photo's session (BackgroundSession) may be null: only the editor's choices count then.
    DesktopSession(ui::Window& window, const std::shared_ptr<CustomViewController>& editor,
        std::shared_ptr<BackgroundSession> background);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const ChoiceHistory& history() const { return *m_history; }

    // The window's close was asked for: true closes it now (nothing unsaved); otherwise the question
    // shows and its answer closes the window or keeps it. While a save is under way, the answer waits
    // for its outcome.
    bool shouldClose();
    // Goes on with `proceed` once no choice is left unsaved, as closing does: at once when there is none,
    // else after the question (with this message) has been answered "Save" and the save succeeded, or
    // "Don't Save"; never after "Cancel". While a save is under way, decided on what it left unsaved.
    void proceedWhenSaved(std::string_view message, std::function<void()> proceed);
    // The window has another theme open, or its theme has a new name: the saved copy watched is the
    // theme's (ThemeLocations::current()), the title names it.
    void themeDidChange();
    void perform(ui::Shortcut shortcut);
    // The user came back to the window: the question about the saved copy, if it changed since it was
    // last checked and nothing lies over the editor.
    void windowDidGainFocus();
    // Gives the records of these keys the colours and the photo the veil (none: it stays), as one step of
    // the history; nothing while the editor is not at rest.
    void applyAsOneStep(const std::vector<KeyChange>& changes, std::optional<double> dim);

private:
    void showTitle();
    bool hasUnsavedChanges() const;
    static void closeWindow();
    // The editor's save check: true when the saved copy is as the editor knows it; else the question.
    bool savedCopyUnchanged();
    // The question's answers.
    void reloadSavedCopy();
    void saveOverSavedCopy();

    ui::Window& m_window;
    CustomViewController& m_editor;
    std::shared_ptr<BackgroundSession> m_background;
    // Shared, since the editor keeps them as weak listeners.
    std::shared_ptr<ChoiceHistory> m_history;
    std::shared_ptr<CloseQuestion> m_closeQuestion;
    std::shared_ptr<SavedCopyWatch> m_savedCopyWatch;
    std::unique_ptr<ChangedCopyQuestion> m_changedCopyQuestion;
};

}
