/*
 * Keeps each choice as a before and after pair, with a position that moves along the list. Undo
 * steps back and applies `before`, redo applies `after` and steps forward, and comparing the
 * position with the saved one tells whether anything is unsaved.
 */
#include "app/ChoiceHistory.h"

#include "writer/SaveOutcome.h"

#include <cstddef>

namespace tintwright {

void ChoiceHistory::replay(const ThemeElement& record, const Apply& apply)
{
    // Applying makes the editor report a change. Without the flag that report would be recorded as
    // a new choice and cut off the steps still to redo.
    m_replaying = true;
    apply(record);
    m_replaying = false;
    m_didChange();
}

bool ChoiceHistory::undo(const Apply& apply)
{
    if (!canUndo())
        return false;
    --m_position;
    // A copy: applying tells the listeners, and one of them may touch the history.
    ThemeElement record = m_steps[m_position].before;
    replay(record, apply);
    return true;
}

bool ChoiceHistory::redo(const Apply& apply)
{
    if (!canRedo())
        return false;
    ThemeElement record = m_steps[m_position].after;
    ++m_position;
    replay(record, apply);
    return true;
}

void ChoiceHistory::editorDidChangeElement(const ThemeElement& before, const ThemeElement& after)
{
    if (m_replaying || (before.color == after.color && before.value == after.value))
        return;
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_position), m_steps.end());
    // Saved at 3 and undone to 1, a new choice cuts steps 2 and 3 away. If 3 were kept, one more
    // choice would reach it again and pass for saved.
    if (m_savedPosition && *m_savedPosition > m_position)
        m_savedPosition.reset();
    m_steps.push_back(Step { before, after });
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
