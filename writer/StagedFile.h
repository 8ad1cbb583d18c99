#pragma once

#include "platform/core/Result.h"

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace tintwright {

// Replaces a file in two phases, so that the replacement can wait for other work and still be given up:
// stage() writes the new contents to a hidden file next to the target, flushed to disk and with its final
// mode; commit() renames it over the target in one step (the caller flushes the folder, with its other
// renames). Until then the old file stays as it was. The replaced file keeps a hidden second name until the
// object goes, so that undo() can put it back after a commit. A staged file that is never committed is
// removed when the object goes.
class StagedFile {
public:
    // A run cut short can leave a staged copy or a second name behind, which removeLeftovers() clears.
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    core::Result<void> stage(std::string_view contents, mode_t mode);
    core::Result<void> commit();
    // After a commit, puts the replaced file back at the target, or removes the target when nothing stood
    // there before.
    core::Result<void> undo();

    // Removes staged copies of the target left by earlier runs. Other files of the folder stay.
    void removeLeftovers() const;

    // Set when stage() failed in giving the staged copy its mode, rather than in writing it.
    bool failedSettingMode() const { return m_failedSettingMode; }

private:
    std::string stagingPrefix() const;
    void discard();

    std::filesystem::path m_target;
    std::filesystem::path m_staged;
    // The replaced file's second name while a commit can still be undone; empty when nothing was replaced.
    std::filesystem::path m_previous;
    bool m_committed { false };
    bool m_failedSettingMode { false };
};

}
