#include "writer/FolderSwap.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace tintwright {

namespace {

std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

std::error_code renameEntry(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    return {};
}

bool entryExists(const std::filesystem::path& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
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
    std::filesystem::path aside = replacement;
    aside += ".old";
    return aside;
}

bool FolderSwap::isAsidePath(const std::filesystem::path& path)
{
    return path.filename().string().ends_with(".old");
}

std::error_code FolderSwap::swap()
{
    if (!entryExists(m_target)) {
        // RENAME_NOREPLACE keeps an entry that appeared meanwhile from being replaced unseen.
        if (::renameat2(AT_FDCWD, m_replacement.c_str(), AT_FDCWD, m_target.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                return lastError();
            if (auto error = renameEntry(m_replacement, m_target))
                return error;
        }
        m_displaced.clear();
        m_swapped = true;
        m_exchanged = false;
        return {};
    }
    if (m_method == Method::Exchange) {
        if (::renameat2(AT_FDCWD, m_replacement.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) == 0) {
            m_displaced = m_replacement;
            m_swapped = true;
            m_exchanged = true;
            return {};
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return lastError();
    }
    return moveAside();
}

std::error_code FolderSwap::moveAside()
{
    std::filesystem::path aside = asidePath(m_replacement);
    if (auto error = renameEntry(m_target, aside))
        return error;
    if (auto error = renameEntry(m_replacement, m_target)) {
        renameEntry(aside, m_target);
        return error;
    }
    m_displaced = aside;
    m_swapped = true;
    m_exchanged = false;
    return {};
}

std::error_code FolderSwap::undo()
{
    if (!m_swapped)
        return {};
    if (m_exchanged) {
        if (::renameat2(AT_FDCWD, m_replacement.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) != 0)
            return lastError();
    } else {
        if (auto error = renameEntry(m_target, m_replacement))
            return error;
        if (!m_displaced.empty()) {
            if (auto error = renameEntry(m_displaced, m_target))
                return error;
        }
    }
    m_displaced.clear();
    m_swapped = false;
    return {};
}

}
