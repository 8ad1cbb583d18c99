/*
 * Reads a counter from a file, adds one, stores it and gives it out as a version.
 */
#include "deliver/ExportVersion.h"

#include "model/ThemeLocations.h"
#include "platform/core/Files.h"

#include <charconv>
#include <cstdint>

namespace tintwright {

std::filesystem::path ExportVersion::defaultCounterFile()
{
    return ThemeLocations::current().savedCopyFolder / "export-count";
}

DeliveryResult ExportVersion::next(const std::filesystem::path& counterFile, std::string& version)
{
    std::uint64_t count = 0;
    if (auto text = core::Files::readFile(counterFile)) {
        // Parsing stops at the newline: "7\n" gives 7, and the version becomes 1.8. Without a
        // usable number the count starts at 0, giving 1.1.
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), count);
        if (error != std::errc())
            count = 0;
    }
    ++count;
    if (auto error = core::Files::createFolders(counterFile.parent_path(), 0755))
        return DeliveryResult::from("Could not create", error);
    // The version is set only after the count is stored.
    if (auto error = core::Files::writeAtomically(counterFile, std::to_string(count) + "\n"))
        return DeliveryResult::from("Could not write", error);
    version = "1." + std::to_string(count);
    return DeliveryResult::success();
}

}
