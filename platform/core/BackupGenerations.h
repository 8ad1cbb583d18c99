#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <string_view>

namespace core {

// Earlier versions of a file kept beside it, newest first: NAME.previous, then NAME.previous.1 up to
// NAME.previous.9, ten in all. Keeping one more moves each older by one place, and the oldest goes.
class BackupGenerations {
public:
    static constexpr int count = 10;

    explicit BackupGenerations(std::filesystem::path file) : m_file(std::move(file)) { }

    // Generation 0 is NAME.previous, the newest; generation N is NAME.previous.N.
    std::filesystem::path generation(int index) const;

    // Keeps `contents` as the newest generation. The older ones move first, each in one rename, so a run
    // cut short leaves a gap in the numbers, never a version lost but the oldest.
    Result<void> keep(std::string_view contents) const;

private:
    std::filesystem::path m_file;
};

}
