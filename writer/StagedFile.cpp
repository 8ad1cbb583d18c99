#include "writer/StagedFile.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "writer/DurableFiles.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace tintwright {

StagedFile::StagedFile(std::filesystem::path target)
    : m_target(std::move(target))
{
}

StagedFile::~StagedFile()
{
    discard();
}

std::string StagedFile::stagingPrefix() const
{
    return "." + m_target.filename().string() + ".saving-";
}

void StagedFile::discard()
{
    if (!m_staged.empty())
        ::unlink(m_staged.c_str());
    m_staged.clear();
}

std::error_code StagedFile::stage(std::string_view contents, mode_t mode)
{
    discard();
    m_failedSettingMode = false;
    static std::atomic<unsigned> counter { 0 };
    std::filesystem::path staged;
    std::error_code error;
    // The name is created exclusively: a leftover of the same name only costs another try.
    for (int attempt = 0; attempt < 100; ++attempt) {
        staged = m_target.parent_path()
            / fmt::format("{}{}-{}", stagingPrefix(), ::getpid(), counter.fetch_add(1));
        error = DurableFiles::writeNewFile(staged, contents);
        if (error != std::errc::file_exists)
            break;
    }
    if (error)
        return error;
    m_staged = staged;
    if ((error = DurableFiles::setMode(m_staged, mode))) {
        m_failedSettingMode = true;
        discard();
    }
    return error;
}

std::error_code StagedFile::commit()
{
    // rename() replaces the entry at the target itself: a link standing there is replaced, not followed.
    if (::rename(m_staged.c_str(), m_target.c_str()) != 0)
        return std::error_code(errno, std::generic_category());
    m_staged.clear();
    return {};
}

void StagedFile::removeLeftovers() const
{
    std::error_code error;
    std::string prefix = stagingPrefix();
    for (const auto& entry : std::filesystem::directory_iterator(m_target.parent_path(), error)) {
        if (!entry.path().filename().string().starts_with(prefix))
            continue;
        if (auto removed = core::Files::removeRecursively(entry.path()); !removed)
            core::log("{}", removed.message());
    }
}

}
