/*
 * Turns a property list file into a dictionary, lays that dictionary over the catalogue's records,
 * and renames a file that could not be read. A caller reads first, then either restores from the
 * result or moves the file aside. No state is kept between the calls; restore writes straight into
 * the shared records it is given.
 */
#include "model/SavedCopy.h"

#include "model/ThemeLocations.h"

#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

#include <string_view>

namespace tintwright {

namespace {

// Words two error codes for the user and leaves the rest to the system's own text.
std::string readProblem(const std::error_code& error)
{
    if (error == std::errc::file_too_large)
        return "larger than 16 MiB";
    if (error == std::errc::is_a_directory)
        return "not a file";
    return error.message();
}

}

std::filesystem::path SavedCopy::defaultPath()
{
    return ThemeLocations::current().savedCopy();
}

core::Result<std::optional<core::Value>> SavedCopy::read(const std::filesystem::path& path)
{
    // Absence is a success holding nothing, so a caller can tell a first start from a damaged
    // file.
    if (!core::Files::exists(path))
        return std::optional<core::Value>();
    auto bytes = core::Files::readFile(path, maxBytes);
    if (!bytes.ok())
        return bytes.failure().withMessage(readProblem(bytes.failure().code()));
    // Caught before parsing so that an empty file gets its own reason.
    if (bytes->empty())
        return core::Failure("the file is empty", path);
    auto value = core::PropertyList::fromBytes(*bytes);
    if (!value.ok())
        return core::Failure(value.failure().message(), path);
    if (!value->is_object())
        return core::Failure("not a dictionary", path);
    return std::optional<core::Value>(std::move(*value));
}

void SavedCopy::restore(const ThemeElementList& records, const core::Value& saved)
{
    if (!saved.is_object())
        return;
    for (const auto& record : records) {
        auto it = saved.find(record->key);
        if (it == saved.end())
            continue;
        const core::Value& value = *it;
        // Skipping null here also means a record's non-null value never turns null, so a later
        // restore still picks the same field.
        if (value.is_null() || value == "(null)" || value == "null")
            continue;
        if (!record->value.is_null())
            record->value = value;
        else if (value.is_string())
            record->color = value.get<std::string>();
    }
}

core::Result<std::filesystem::path> SavedCopy::moveAside(const std::filesystem::path& path)
{
    std::filesystem::path base = path;
    base += ".unreadable";
    for (unsigned attempt = 0;; ++attempt) {
        std::filesystem::path target = base;
        if (attempt > 0)
            target += "." + std::to_string(attempt);
        // The rename itself reports a taken name, so no separate existence check can go stale in
        // between.
        auto moved = core::Files::renameWithoutReplacing(path, target);
        if (moved.ok())
            return target;
        // Only a taken name leads to the next number; another failure would repeat for each name
        // and the loop would never end.
        if (moved.failure().code() != std::errc::file_exists)
            return std::move(moved).failure();
    }
}

}
