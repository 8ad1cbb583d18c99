#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tintwright {

// Replaces a file in two phases, so that the replacement can wait for other work and still be given up:
// stage() writes the new contents to a hidden file next to the target, flushed to disk and with its final
// mode; commit() renames it over the target in one step (the caller flushes the folder, with its other
// renames). Until then the old file stays as it was. A staged file that is never committed is removed when
// the object goes.
class StagedFile {
public:
    // A run cut short can leave a staged copy behind, which removeLeftovers() clears.
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    std::error_code stage(std::string_view contents, mode_t mode);
    std::error_code commit();

    // Removes staged copies of the target left by earlier runs. Other files of the folder stay.
    void removeLeftovers() const;

    // Set when stage() failed in giving the staged copy its mode, rather than in writing it.
    bool failedSettingMode() const { return m_failedSettingMode; }

private:
    std::string stagingPrefix() const;
    void discard();

    std::filesystem::path m_target;
    std::filesystem::path m_staged;
    bool m_failedSettingMode { false };
};

}
