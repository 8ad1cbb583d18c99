/*
 * Moves the replacement onto the target by one of three roads: a plain rename when the target is
 * vacant, an exchange, or two renames through asidePath(). swap() notes the road taken in
 * m_swapped, m_exchanged and m_displaced, and undo() reads them to pick the renames that reverse
 * it.
 */
#include "writer/FolderSwap.h"

#include "platform/core/Files.h"
#include "platform/core/SystemCalls.h"

#include <cerrno>

namespace tintwright {

namespace {

// Whether renameat2 cannot do what its flags ask on this file system, so that a plain rename must do.
bool flagsUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

}

FolderSwap::FolderSwap(std::filesystem::path replacement, std::filesystem::path target, Method method)
    : m_replacement(std::move(replacement))
    , m_target(std::move(target))
    , m_method(method)
{
}

std::filesystem::path FolderSwap::asidePath(const std::filesystem::path& replacement)
{
    // The suffix joins the last name without a separator, so /t/new gives /t/new.old, a sibling
    // and not a child.
    std::filesystem::path aside = replacement;
    aside += ".old";
    return aside;
}

bool FolderSwap::isAsidePath(const std::filesystem::path& path)
{
    return path.filename().string().ends_with(".old");
}

core::Result<void> FolderSwap::swap()
{
    if (!core::Files::entryExists(m_target)) {
        // Not replacing keeps an entry that appeared meanwhile from being replaced unseen.
        if (auto moved = core::Files::renameWithoutReplacing(m_replacement, m_target); !moved.ok()) {
            // Only a missing feature leads on to the plain rename; an entry that has turned up at
            // the target ends the swap with the error.
            if (!flagsUnsupported(moved.failure().code().value()))
                return moved;
            TRY(core::Files::rename(m_replacement, m_target));
        }
        m_displaced.clear();
        m_swapped = true;
        m_exchanged = false;
        return {};
    }
    if (m_method == Method::Exchange) {
        if (core::SystemCalls::rename(m_replacement, m_target, RENAME_EXCHANGE) == 0) {
            m_displaced = m_replacement;
            m_swapped = true;
            m_exchanged = true;
            return {};
        }
        if (!flagsUnsupported(errno))
            return core::Failure::fromErrno(m_replacement);
    }
    return moveAside();
}

core::Result<void> FolderSwap::moveAside()
{
    std::filesystem::path aside = asidePath(m_replacement);
    TRY(core::Files::rename(m_target, aside));
    if (auto moved = core::Files::rename(m_replacement, m_target); !moved.ok()) {
        // Failing too, this leaves the old entry aside, where the next save puts it back.
        (void)core::Files::rename(aside, m_target);
        return moved;
    }
    m_displaced = aside;
    m_swapped = true;
    m_exchanged = false;
    return {};
}

core::Result<void> FolderSwap::undo()
{
    if (!m_swapped)
        return {};
    // A second exchange reverses the first. After plain renames the replacement must leave the
    // target before the old entry can return; an empty m_displaced means the target was vacant,
    // and it is left so.
    if (m_exchanged) {
        if (core::SystemCalls::rename(m_replacement, m_target, RENAME_EXCHANGE) != 0)
            return core::Failure::fromErrno(m_replacement);
    } else {
        TRY(core::Files::rename(m_target, m_replacement));
        if (!m_displaced.empty())
            TRY(core::Files::rename(m_displaced, m_target));
    }
    m_displaced.clear();
    m_swapped = false;
    return {};
}

}
