#pragma once

#include "deliver/DeliveryResult.h"

#include <filesystem>
#include <string>

namespace tintwright {

// The Version of each exported package: "1.N", N counting exports. A phone's package manager installs a
// package over an installed one only when its version is greater, so every export takes the next number,
// however close together two exports come. The count is a file kept with the saved copy, under the device
// root, so it follows the theme it numbers; a clock would repeat or go back.
class ExportVersion {
public:
    // <saved copy folder>/export-count
    static std::filesystem::path defaultCounterFile();

    // Takes the next number: reads the count (none or an unreadable one counts as 0), writes it back one
    // higher (atomically) and gives the version for it.
    static DeliveryResult next(const std::filesystem::path& counterFile, std::string& version);
};

}
