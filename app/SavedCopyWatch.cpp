/*
 * Compares the saved copy's bytes on disk with the remembered ones, reading the whole file at each
 * question. Learning replaces the remembered bytes and forgets the last change noticed; a failed
 * save does neither, so a change by another process stays visible.
 */
#include "app/SavedCopyWatch.h"

#include "model/SaveOutcome.h"
#include "platform/core/Files.h"

namespace tintwright {

SavedCopyWatch::SavedCopyWatch(std::filesystem::path savedCopy)
    : m_savedCopy(std::move(savedCopy))
{
    learn();
}

void SavedCopyWatch::watch(std::filesystem::path savedCopy)
{
    m_savedCopy = std::move(savedCopy);
    learn();
}

std::optional<std::string> SavedCopyWatch::read() const
{
    // A copy that cannot be read counts as none.
    auto contents = core::Files::readFile(m_savedCopy);
    if (!contents.ok())
        return std::nullopt;
    return std::move(*contents);
}

void SavedCopyWatch::learn()
{
    m_known = read();
    m_noticed.reset();
}

bool SavedCopyWatch::changedOnDisk()
{
    auto now = read();
    if (now == m_known)
        return false;
    m_noticed = std::move(now);
    return true;
}

bool SavedCopyWatch::changedOnDiskUnnoticed()
{
    auto now = read();
    // The outer optional tells "nothing noticed" from "noticed that the copy is gone". With A
    // known and B on disk, the first call gives true, the next false, and C then gives true.
    if (now == m_known || (m_noticed && *m_noticed == now))
        return false;
    m_noticed = std::move(now);
    return true;
}

void SavedCopyWatch::editorDidReloadElements(const ThemeElementList&)
{
    learn();
}

void SavedCopyWatch::editorDidFinishSave(const SaveOutcome& outcome)
{
    if (outcome.succeeded())
        learn();
}

}
