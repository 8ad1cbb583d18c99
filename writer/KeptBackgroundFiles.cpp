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

KeptBackgroundFiles::~KeptBackgroundFiles() = default;

core::FileError KeptBackgroundFiles::stage(mode_t mode)
{
    if (!m_original)
        return {};
    m_original->removeLeftovers();
    m_placement->removeLeftovers();
    if (auto error = m_original->stage(m_change.photo->original, mode))
        return error;
    return m_placement->stage(m_change.photo->placementJson(), mode);
}

core::FileError KeptBackgroundFiles::commit()
{
    if (m_change.kind == BackgroundChange::Kind::Remove) {
        if (!core::Files::entryExists(m_folder / BackgroundPhoto::placementFileName))
            return {};
        if (auto error = core::Files::rename(m_folder / BackgroundPhoto::placementFileName, m_aside))
            return error;
        m_movedAside = true;
        return {};
    }
    if (!m_original)
        return {};
    // The placement last: it names the original, so until it is in place the previous one still holds.
    if (auto error = m_original->commit())
        return error;
    if (auto error = m_placement->commit()) {
        if (auto undone = m_original->undo())
            core::log("Could not put the previous background photo back: {}", undone.reason());
        return error;
    }
    return {};
}

void KeptBackgroundFiles::undo()
{
    if (m_movedAside) {
        if (auto error = core::Files::rename(m_aside, m_folder / BackgroundPhoto::placementFileName))
            core::log("Could not put the background placement back at {}: {}", m_folder.string(), error.reason());
        m_movedAside = false;
    }
    if (!m_original)
        return;
    if (auto error = m_placement->undo())
        core::log("Could not put the previous background placement back: {}", error.reason());
    if (auto error = m_original->undo())
        core::log("Could not put the previous background photo back: {}", error.reason());
}

void KeptBackgroundFiles::finish()
{
    if (m_change.kind == BackgroundChange::Kind::Keep)
        return;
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
