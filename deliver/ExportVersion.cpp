/*
 * Issues package versions that rise from one call to the next on the same counter file. next()
 * turns the time into a stamp, compares it with the one read back from the file, and raises the
 * count when the clock has not moved past it. The new version is written before it is returned, so
 * a failed write issues none.
 */
#include "deliver/ExportVersion.h"

#include "model/ThemeLocations.h"
#include "platform/core/Files.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <optional>

namespace tintwright {

namespace {

// "2027.01.02.174512": fixed width, so that two stamps compare as texts as they do as times.
constexpr size_t stampLength = 17;

struct Issued {
    std::string stamp;
    std::uint64_t count;
};

// The version the file holds, when it is one this class wrote.
std::optional<Issued> lastIssued(const std::filesystem::path& counterFile)
{
    auto text = core::Files::readFile(counterFile);
    // The shortest text accepted has 19 characters: the stamp, a "." and one digit. A counted
    // version such as "1.7" is shorter and so reads as none.
    if (!text.ok() || text->size() < stampLength + 2 || (*text)[stampLength] != '.')
        return std::nullopt;
    Issued issued { text->substr(0, stampLength), 0 };
    const char* start = text->data() + stampLength + 1;
    const char* end = text->data() + text->size();
    // Parsing stops at the newline that next() writes after the count.
    auto [stop, error] = std::from_chars(start, end, issued.count);
    if (error != std::errc() || stop == start)
        return std::nullopt;
    return issued;
}

}

std::filesystem::path ExportVersion::defaultCounterFile()
{
    return ThemeLocations::current().savedCopyFolder / "export-count";
}

core::Result<std::string> ExportVersion::next(const std::filesystem::path& counterFile,
    std::chrono::system_clock::time_point now)
{
    Issued next { fmt::format("{:%Y.%m.%d.%H%M%S}", std::chrono::time_point_cast<std::chrono::seconds>(now)), 0 };
    // With "2027.01.02.174512.0" in the file, an export in that second, or with the clock back at
    // 174510, gets "2027.01.02.174512.1"; one at 174513 starts again at ".0".
    if (auto last = lastIssued(counterFile); last && last->stamp >= next.stamp)
        next = { last->stamp, last->count + 1 };
    auto version = fmt::format("{}.{}", next.stamp, next.count);
    TRY(core::Files::createFolders(counterFile.parent_path(), 0755).after("Could not create"));
    TRY(core::Files::writeAtomically(counterFile, version + "\n").after("Could not write"));
    return version;
}

}
