#include "writer/StagedFile.h"

#include "platform/core/Files.h"
#include "writer/Leftovers.h"

#include <fmt/format.h>

#include <atomic>
#include <unistd.h>
#include <utility>

namespace tintwright {


StagedFile::StagedFile(std::filesystem::path target)
    : m_target(std::move(target))
{
}

StagedFile::~StagedFile()
{
    // After a commit m_staged is empty, so this leaves the new file at the target untouched.
    discard();
    if (!m_previous.empty())
        Leftovers::remove(m_previous);
}

std::string StagedFile::stagingPrefix() const
{
    // For a target named "a.plist" this gives ".a.plist.saving-", the start of both staged and
    // second names.
    return "." + m_target.filename().string() + ".saving-";
}

void StagedFile::discard()
{
    // What cannot be removed now is a leftover, which the next save clears.
    if (!m_staged.empty())
        (void)core::Files::removeRecursively(m_staged);
    m_staged.clear();
}

core::Result<void> StagedFile::stage(std::string_view contents, mode_t mode)
{
    discard();
    m_failedSettingMode = false;
    static std::atomic<unsigned> counter { 0 };
    std::filesystem::path staged;
    core::Result<void> written;
    // The name is created exclusively: a leftover of the same name only costs another try.
    for (int attempt = 0; attempt < 100; ++attempt) {
        staged = m_target.parent_path()
            / fmt::format("{}{}-{}", stagingPrefix(), ::getpid(), counter.fetch_add(1));
        written = core::Files::writeNewFile(staged, contents);
        if (written.ok() || written.failure().code() != std::errc::file_exists)
            break;
    }
    TRY(std::move(written));
    m_staged = staged;
    auto changed = core::Files::setMode(m_staged, mode);
    if (!changed.ok()) {
        m_failedSettingMode = true;
        discard();
    }
    return changed;
}

core::Result<void> StagedFile::commit()
{
    // A folder at the target is not replaced by the rename, so it needs no second name.
    if (core::Files::entryExists(m_target) && !core::Files::isFolder(m_target)) {
        std::filesystem::path previous = m_staged;
        previous += ".previous";
        TRY(core::Files::linkOrCopy(m_target, previous));
        m_previous = previous;
    }
    // The rename replaces the entry at the target itself: a link standing there is replaced, not followed.
    if (auto renamed = core::Files::rename(m_staged, m_target); !renamed.ok()) {
        if (!m_previous.empty())
            Leftovers::remove(std::exchange(m_previous, {}));
        return renamed;
    }
    m_staged.clear();
    m_committed = true;
    return {};
}

core::Result<void> StagedFile::undo()
{
    if (!m_committed)
        return {};
    TRY(m_previous.empty() ? core::Files::removeRecursively(m_target) : core::Files::rename(m_previous, m_target));
    m_previous.clear();
    m_committed = false;
    return {};
}

void StagedFile::removeLeftovers() const
{
    for (const auto& leftover : Leftovers::find(m_target.parent_path(), stagingPrefix()))
        Leftovers::remove(leftover);
}

}
