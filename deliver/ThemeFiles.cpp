/*
 * Turns a theme folder on disk into a flat, sorted list of entries held in memory, and decides
 * which links may be part of it. readSaved checks for the property list and hands over to read,
 * which walks the tree and puts each link's target to staysInside. The first entry that cannot be
 * read ends the walk with a failure, so a caller never gets a list cut short by an error.
 */
#include "deliver/ThemeFiles.h"

#include "model/ThemeLocations.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <system_error>

namespace tintwright {

namespace fs = std::filesystem;

core::Result<std::vector<ThemeFile>> ThemeFiles::read(const fs::path& folder)
{
    std::vector<ThemeFile> files;
    std::error_code error;
    // symlink_status does not follow links, so a theme folder that is itself a link is refused, as
    // is a missing one.
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return core::Failure("No theme folder at " + folder.string(), folder);

    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error);
    // An increment that fails also ends the loop, so the error has to be looked at after it to
    // tell a failure from a finished walk.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        auto status = it->symlink_status(error);
        if (error)
            break;
        std::string relative = it->path().lexically_relative(folder).generic_string();
        if (fs::is_directory(status)) {
            files.push_back({ relative, true, {}, {} });
        } else if (fs::is_regular_file(status)) {
            // The size is asked for before the read, so that an oversized file is refused without
            // being loaded.
            auto size = it->file_size(error);
            if (error)
                break;
            if (size > maxFileSize)
                return core::Failure(it->path().string() + " is too large for a theme file", it->path());
            auto bytes = core::Files::readFile(it->path());
            if (!bytes.ok())
                return bytes.failure().withMessage("Could not read " + it->path().string());
            files.push_back({ relative, false, std::move(*bytes), {} });
        } else if (fs::is_symlink(status)) {
            auto target = fs::read_symlink(it->path(), error);
            if (error)
                break;
            if (staysInside(relative, target.string()))
                files.push_back({ relative, false, {}, target.string() });
            else
                core::log("Left out {}: a link to {}, outside the theme folder", it->path().string(), target.string());
        }
    }
    if (error)
        return core::Failure(error, folder).after("Could not read");

    // Sorted by path, a folder comes before what it holds ("UIKit" < "UIKit/a").
    std::sort(files.begin(), files.end(), [](const ThemeFile& a, const ThemeFile& b) { return a.path < b.path; });
    return files;
}

bool ThemeFiles::staysInside(std::string_view linkPath, std::string_view target)
{
    if (target.empty() || target.front() == '/')
        return false;
    // Only leading ".." parts, each climbing out of a folder the link lies in: a ".." after another part
    // could climb back out through a link ("l/../x" with l pointing to ".").
    auto depth = static_cast<long>(std::count(linkPath.begin(), linkPath.end(), '/'));
    bool climbing = true;
    for (const auto& part : fs::path(std::string(target))) {
        if (part == "..") {
            // For a link at "UIKit/a" the depth starts at 1: "../b" brings it to 0 and passes,
            // "../../b" brings it to -1 and is refused. "x/../b" is refused as well, because
            // climbing ended at "x".
            if (!climbing || --depth < 0)
                return false;
        } else if (part != "." && !part.empty()) {
            climbing = false;
        }
    }
    return true;
}

core::Result<std::vector<ThemeFile>> ThemeFiles::readSaved(const fs::path& folder)
{
    if (!core::Files::exists(folder / ThemeLocations::propertyListName))
        return core::Failure("No saved theme at " + folder.string() + " yet: save it in the editor first", folder);
    return read(folder);
}

}
