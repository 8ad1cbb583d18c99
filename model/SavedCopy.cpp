/*
 * Reads the property list of saved settings, lays it over the catalogue's records and sets an
 * unreadable file aside. The dictionary from read() is what restore() takes, while a non-empty
 * problem marks a file for moveAside(). Failures come back as texts or error codes, and nothing
 * here logs.
 */
#include "model/SavedCopy.h"

#include "model/ThemeLocations.h"

#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

#include <string_view>

namespace tintwright {

namespace {

// The text reaches the user through SavedCopyRecovery's alert. The 16 MiB named here has to follow
// maxBytes.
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

SavedCopy::Contents SavedCopy::read(const std::filesystem::path& path)
{
    if (!core::Files::exists(path))
        return {};
    std::string bytes;
    if (auto error = core::Files::readFile(path, maxBytes, bytes))
        return { std::nullopt, readProblem(error.code()) };
    if (bytes.empty())
        return { std::nullopt, "the file is empty" };
    auto value = core::PropertyList::fromBytes(bytes);
    if (!value)
        return { std::nullopt, "not a property list, or cut short" };
    if (!value->is_object())
        return { std::nullopt, "not a dictionary" };
    return { std::move(value), {} };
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
        if (value.is_null() || value == "(null)" || value == "null")
            continue;
        // The catalogue's value picks the target: a record with value "1" and saved "2" ends with
        // value "2", while one with a null value and saved "#FF0000FF" gets that text as its
        // color.
        if (!record->value.is_null())
            record->value = value;
        else if (value.is_string())
            record->color = value.get<std::string>();
    }
}

std::filesystem::path SavedCopy::moveAside(const std::filesystem::path& path, std::error_code& error)
{
    std::filesystem::path base = path;
    base += ".unreadable";
    for (unsigned attempt = 0;; ++attempt) {
        std::filesystem::path target = base;
        if (attempt > 0)
            target += "." + std::to_string(attempt);
        // Only a taken name continues the loop: with ".unreadable" present, attempt 1 tries
        // ".unreadable.1". Success and other errors both end it.
        error = core::Files::renameWithoutReplacing(path, target).code();
        if (error != std::errc::file_exists)
            return error ? std::filesystem::path() : target;
    }
}

}
