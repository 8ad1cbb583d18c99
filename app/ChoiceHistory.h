#pragma once

#include "model/EditorListener.h"
#include "model/ThemeElement.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tintwright {

// The choices made in the editor, in order, for undo and redo, and where the last successful save left
// them, so that the window knows whether there are choices not yet saved. Fed by the editor as one of
// its listeners; a choice that changes nothing (the same colour or option again) is no step.
class ChoiceHistory : public EditorListener {
public:
    // Puts a record's choice back into the editor (CustomViewController::applyChoice).
    using Apply = std::function<void(const ThemeElement& record)>;

    // `didChange` is called after every change of what undo, redo or hasUnsavedChoices answer.
    explicit ChoiceHistory(std::function<void()> didChange) : m_didChange(std::move(didChange)) { }

    // Whether the choices differ from those the last successful save wrote (or, before any, from those
    // at launch or at the last import).
    bool hasUnsavedChoices() const { return m_savedPosition != m_position; }
    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < m_steps.size(); }

    // Applies the record as it was before the last step (undo) or after the next one (redo); false, and
    // nothing applied, when there is none.
    bool undo(const Apply& apply);
    bool redo(const Apply& apply);

    void editorDidChangeElement(const ThemeElement& before, const ThemeElement& after) override;
    // New records: an empty history, with the imported choices counting as saved.
    void editorDidReloadElements(const ThemeElementList& elements) override;
    // A successful save makes the present choices the saved ones.
    void editorDidFinishSave(const SaveOutcome& outcome) override;

private:
    struct Step {
        ThemeElement before;
        ThemeElement after;
    };

    void replay(const ThemeElement& record, const Apply& apply);

    std::function<void()> m_didChange;
    std::vector<Step> m_steps;
    // How many steps are applied now: m_steps[0, m_position) are done, the rest can be redone.
    std::size_t m_position { 0 };
    // The position the last save wrote; none once a new choice has cut that position away.
    std::optional<std::size_t> m_savedPosition { 0 };
    // Set while a step is put back, whose own change report is no new step.
    bool m_replaying { false };
};

}
