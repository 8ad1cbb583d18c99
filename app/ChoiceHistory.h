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
// its listeners; a choice that changes nothing (the same colour or option again) is no step. Several
// choices made together (a whole theme generated at one click) are one step, and a step may also move the
// veil over the photo behind the conversation.
class ChoiceHistory : public EditorListener {
public:
    // Puts a record's choice back into the editor (CustomViewController::applyChoice).
    using Apply = std::function<void(const ThemeElement& record)>;
    // Sets the veil over the photo (BackgroundSession::setDim).
    using ApplyDim = std::function<void(double dim)>;

    // The veil a step moved, from and to.
    struct DimChange {
        double before { 0 };
        double after { 0 };
    };

    // `didChange` is called after every change of what undo, redo or hasUnsavedChoices answer.
    explicit ChoiceHistory(std::function<void()> didChange) : m_didChange(std::move(didChange)) { }

    // Whether the choices differ from those the last successful save wrote (or, before any, from those
    // at launch or at the last import).
    bool hasUnsavedChoices() const { return m_savedPosition != m_position; }
    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < m_steps.size(); }

    // Applies the records as they were before the last step (undo) or after the next one (redo), and its
    // veil; false, and nothing applied, when there is none.
    bool undo(const Apply& apply, const ApplyDim& applyDim);
    bool redo(const Apply& apply, const ApplyDim& applyDim);

    // Runs `choices`: every change of a record it makes, with the veil's change when given, is one step
    // (none when nothing changed).
    void asOneStep(const std::function<void()>& choices, std::optional<DimChange> dim);

    void editorDidChangeElement(const ThemeElement& before, const ThemeElement& after) override;
    // New records: an empty history, with the imported choices counting as saved.
    void editorDidReloadElements(const ThemeElementList& elements) override;
    // A successful save makes the present choices the saved ones.
    void editorDidFinishSave(const SaveOutcome& outcome) override;

private:
    struct Change {
        ThemeElement before;
        ThemeElement after;
    };
    struct Step {
        // In the order they were made; undone in the reverse order.
        std::vector<Change> changes;
        std::optional<DimChange> dim;
    };

    void addStep(Step step);
    void replay(const std::vector<ThemeElement>& records, std::optional<double> dim, const Apply& apply, const ApplyDim& applyDim);

    std::function<void()> m_didChange;
    std::vector<Step> m_steps;
    // How many steps are applied now: m_steps[0, m_position) are done, the rest can be redone.
    std::size_t m_position { 0 };
    // The position the last save wrote; none once a new choice has cut that position away.
    std::optional<std::size_t> m_savedPosition { 0 };
    // Set while a step is put back, whose own change reports are no new step.
    bool m_replaying { false };
    // The step asOneStep gathers, while it runs.
    std::optional<Step> m_gathering;
};

}
