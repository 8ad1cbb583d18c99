#pragma once

#include "model/EditorListener.h"
#include "platform/ui/AlertViewDelegate.h"

#include <functional>
#include <memory>
#include <string_view>

namespace ui {
class AlertView;
}

namespace tintwright {

// The question put when the window is closed with choices not yet saved. "Save" saves and closes the
// window once that save has succeeded (a failed save shows its own alert and the window stays); "Don't
// Save" closes it and writes nothing; "Cancel" keeps it. Opening another theme asks it too, and goes on
// as closing would. Told of save outcomes as an editor listener.
class CloseQuestion : public ui::AlertViewDelegate, public EditorListener {
public:
    static constexpr std::string_view title = "Save changes to the theme?";
    static constexpr std::string_view message = "Choices made since the last save are lost if you close without saving.";
    static constexpr std::string_view openMessage = "Choices made since the last save are lost if you open another theme without saving.";
    static constexpr std::string_view saveTitle = "Save";
    static constexpr std::string_view discardTitle = "Don't Save";
    static constexpr std::string_view cancelTitle = "Cancel";

    // `save` starts the editor's save (CustomViewController::save), saying whether it started (a question
    // about the saved copy may hold it back, and the window then stays); `close` closes the window.
    CloseQuestion(std::function<bool()> save, std::function<void()> close)
        : m_save(std::move(save))
        , m_close(std::move(close))
    {
    }
    ~CloseQuestion() override;

    // Shows the question over the key window, unless it shows already.
    void ask() { askBefore(message, m_close); }
    // The same question with another message, going on with `proceed` instead of closing the window.
    void askBefore(std::string_view message, std::function<void()> proceed);
    // Calls `then` once the save under way has finished (after the other listeners have been told).
    void afterSave(std::function<void()> then) { m_afterSave = std::move(then); }

    void clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) override;

    void editorDidFinishSave(const SaveOutcome& outcome) override;

private:
    std::function<bool()> m_save;
    std::function<void()> m_close;
    // The alert while it shows (the window holds it).
    std::weak_ptr<ui::AlertView> m_alert;
    long m_saveIndex { -1 };
    long m_discardIndex { -1 };
    // What "Save" (once saved) and "Don't Save" go on with.
    std::function<void()> m_proceed;
    // Set from "Save" until that save has finished.
    bool m_proceedAfterSave { false };
    std::function<void()> m_afterSave;
};

}
