/*
 * Keeps the steps in one list with a position in it: undo and redo move the position and put the
 * records back through the caller's functions, while a new choice cuts off what lies beyond it.
 * The editor reports replayed choices like any others, so a flag keeps them from being recorded
 * again. Unsaved choices are found by comparing the position with that of the last save.
 */
#include "app/ChoiceHistory.h"

#include "model/SaveOutcome.h"

#include <cstddef>
#include <ranges>

namespace tintwright {

void ChoiceHistory::replay(const std::vector<ThemeElement>& records, std::optional<double> dim, const Apply& apply,
    const ApplyDim& applyDim)
{
    m_replaying = true;
    for (const auto& record : records)
        apply(record);
    if (dim)
        applyDim(*dim);
    m_replaying = false;
    m_didChange();
}

bool ChoiceHistory::undo(const Apply& apply, const ApplyDim& applyDim)
{
    if (!canUndo())
        return false;
    // The position moves before anything is applied, so a listener that asks during the replay
    // gets the new state.
    --m_position;
    // Copies: applying tells the listeners, and one of them may touch the history.
    const Step& step = m_steps[m_position];
    std::vector<ThemeElement> records;
    for (const auto& change : std::views::reverse(step.changes))
        records.push_back(change.before);
    std::optional<double> dim = step.dim ? std::optional(step.dim->before) : std::nullopt;
    replay(records, dim, apply, applyDim);
    return true;
}

bool ChoiceHistory::redo(const Apply& apply, const ApplyDim& applyDim)
{
    if (!canRedo())
        return false;
    const Step& step = m_steps[m_position];
    std::vector<ThemeElement> records;
    for (const auto& change : step.changes)
        records.push_back(change.after);
    std::optional<double> dim = step.dim ? std::optional(step.dim->after) : std::nullopt;
    ++m_position;
    replay(records, dim, apply, applyDim);
    return true;
}

void ChoiceHistory::asOneStep(const std::function<void()>& choices, std::optional<DimChange> dim)
{
    // While this is set, reported changes collect here instead of becoming steps of their own.
    m_gathering = Step {};
    choices();
    Step step = std::move(*m_gathering);
    m_gathering.reset();
    // A veil that ends where it began is dropped, so it cannot make a step by itself.
    if (dim && dim->before != dim->after)
        step.dim = dim;
    if (!step.changes.empty() || step.dim)
        addStep(std::move(step));
}

void ChoiceHistory::editorDidChangeElement(const ThemeElement& before, const ThemeElement& after)
{
    if (m_replaying || (before.color == after.color && before.value == after.value))
        return;
    if (m_gathering) {
        m_gathering->changes.push_back(Change { before, after });
        return;
    }
    addStep(Step { .changes = { Change { before, after } }, .dim = std::nullopt });
}

void ChoiceHistory::addStep(Step step)
{
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_position), m_steps.end());
    // After a save at position 3 and two undos to 1, a new choice removes the saved state for
    // good, so the choices count as unsaved until the next save. A save at 1 would still be
    // reachable and stays.
    if (m_savedPosition && *m_savedPosition > m_position)
        m_savedPosition.reset();
    m_steps.push_back(std::move(step));
    ++m_position;
    m_didChange();
}

void ChoiceHistory::editorDidReloadElements(const ThemeElementList&)
{
    m_steps.clear();
    m_position = 0;
    m_savedPosition = 0;
    m_didChange();
}

void ChoiceHistory::editorDidFinishSave(const SaveOutcome& outcome)
{
    if (!outcome.succeeded())
        return;
    m_savedPosition = m_position;
    m_didChange();
}

}
