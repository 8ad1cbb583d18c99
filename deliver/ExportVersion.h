#pragma once

#include "platform/core/Result.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace tintwright {

// The Version of each exported package: the time of the export in UTC and a count for exports within one
// second, "2027.01.02.174512.0". A phone's package manager installs a package over an installed one only
// when its version is greater, so every export's is greater than the last one's, however close together
// two exports come and on whichever machine it is made (given clocks that agree), and greater than the
// counted "1.N" versions earlier exports had. The last version is kept with the theme's saved copy, under
// the device root; a clock that went back counts on from it.
class ExportVersion {
public:
    // <saved copy folder>/export-count
    static std::filesystem::path defaultCounterFile();

    // Takes the next version for an export at `now`: greater than the one the file holds (none, or an
    // unreadable one, counts as none), which it writes back (atomically).
    static core::Result<std::string> next(const std::filesystem::path& counterFile,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
};

}
