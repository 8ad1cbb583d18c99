/*
 * Takes a photo change through stage() and commit(), then either undo() or finish(). Choose works
 * through two StagedFile objects, Remove through one rename to m_aside, and Keep passes through
 * every step without touching a file. The two StagedFile pointers are set together, so a null
 * m_original stands for both being absent.
 */
#include "writer/KeptBackgroundFiles.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "writer/Leftovers.h"

namespace tintwright {

namespace fs = std::filesystem;

namespace {

constexpr PhotoFormat everyFormat[] = { PhotoFormat::Jpeg, PhotoFormat::Png, PhotoFormat::WebP, PhotoFormat::Heic };

}

KeptBackgroundFiles::KeptBackgroundFiles(fs::path folder, BackgroundChange change)
    : m_folder(std::move(folder))
    , m_change(std::move(change))
    , m_aside(m_folder / (".Background.json.removed"))
{
    if (m_change.kind == BackgroundChange::Kind::Choose) {
        m_original = std::make_unique<StagedFile>(m_folder / BackgroundPhoto::originalFileName(m_change.photo->format));
        m_placement = std::make_unique<StagedFile>(m_folder / BackgroundPhoto::placementFileName);
    }
}

// Destroying the staged files also deletes the previous versions they hold, so undo() has to come
// before this.
KeptBackgroundFiles::~KeptBackgroundFiles() = default;

core::Result<void> KeptBackgroundFiles::stage(mode_t mode)
{
    if (!m_original)
        return {};
    // Leftovers go first: they are found by name prefix, which the files staged below share.
    m_original->removeLeftovers();
    m_placement->removeLeftovers();
    TRY(m_original->stage(m_change.photo->original, mode));
    return m_placement->stage(m_change.photo->placementJson(), mode);
}

core::Result<void> KeptBackgroundFiles::commit()
{
    if (m_change.kind == BackgroundChange::Kind::Remove) {
        // With no placement there is nothing to move, and m_movedAside stays false, so undo() and
        // finish() pass over m_aside.
        if (!core::Files::entryExists(m_folder / BackgroundPhoto::placementFileName))
            return {};
        TRY(core::Files::rename(m_folder / BackgroundPhoto::placementFileName, m_aside));
        m_movedAside = true;
        return {};
    }
    if (!m_original)
        return {};
    // The placement last: it names the original, so until it is in place the previous one still holds.
    TRY(m_original->commit());
    // The original is taken back here at once; a later undo() does no harm, as a StagedFile that
    // is not committed ignores it.
    if (auto committed = m_placement->commit(); !committed.ok()) {
        if (auto undone = m_original->undo(); !undone.ok())
            core::log("Could not put the previous background photo back: {}", undone.failure().message());
        return committed;
    }
    return {};
}

void KeptBackgroundFiles::undo()
{
    if (m_movedAside) {
        if (auto moved = core::Files::rename(m_aside, m_folder / BackgroundPhoto::placementFileName); !moved.ok())
            core::log("Could not put the background placement back at {}: {}", m_folder.string(), moved.failure().message());
        m_movedAside = false;
    }
    if (!m_original)
        return;
    // Runs in the reverse order of commit(); a failure is logged and the other file is still
    // tried.
    if (auto undone = m_placement->undo(); !undone.ok())
        core::log("Could not put the previous background placement back: {}", undone.failure().message());
    if (auto undone = m_original->undo(); !undone.ok())
        core::log("Could not put the previous background photo back: {}", undone.failure().message());
}

void KeptBackgroundFiles::finish()
{
    if (m_change.kind == BackgroundChange::Kind::Keep)
        return;
    // Waits until now because undo() needs an older original of another format still in its place.
    // With a Png chosen, the Jpeg, WebP and Heic originals go; with no photo in the change, all
    // four do.
    for (PhotoFormat format : everyFormat) {
        if (m_change.photo && format == m_change.photo->format)
            continue;
        if (core::Files::entryExists(m_folder / BackgroundPhoto::originalFileName(format)))
            Leftovers::remove(m_folder / BackgroundPhoto::originalFileName(format));
    }
    if (m_movedAside)
        Leftovers::remove(m_aside);
}

}
