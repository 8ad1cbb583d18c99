/*
 * Recognises what kind of theme source it was given and brings each kind to the same result: a
 * parsed property list plus the other files, with paths relative to the theme folder. A path to a
 * folder is read directly, while a file is loaded whole and told apart by its first bytes. Both
 * archive kinds end in `themeFromEntries`, which finds the theme folder among the entries; a .deb
 * is opened twice on the way, first the outer archive and then its data member. Nothing is written
 * to disk, and the result is complete only on success.
 */
#include "deliver/ThemeSource.h"

#include "deliver/ArchiveReader.h"
#include "model/ThemeLocations.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

#include <algorithm>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

DeliveryResult readPropertyList(std::string_view bytes, std::string_view what, core::Value& dictionary)
{
    auto value = core::PropertyList::fromBytes(bytes);
    // Unparsable bytes and a list whose top level is not a dictionary fail alike, and `dictionary`
    // is left untouched in both cases.
    if (!value || !value->is_object())
        return DeliveryResult::failure(std::string(what) + " is not a theme property list (a dictionary)");
    dictionary = std::move(*value);
    return DeliveryResult::success();
}

// The theme folder among an archive's entries: the folder of the shallowest Info.plist.
DeliveryResult themeFromEntries(std::vector<ThemeFile> entries, ImportedTheme& theme)
{
    // Points into `entries`, so that vector must not grow, shrink or be reordered while the
    // pointer is in use.
    const ThemeFile* propertyList = nullptr;
    std::optional<size_t> depth;
    for (const auto& entry : entries) {
        auto name = fs::path(entry.path).filename();
        if (entry.folder || name != ThemeLocations::propertyListName)
            continue;
        // Depth is the number of slashes in the path. "Tintwright/Info.plist" has depth 1 and wins
        // over "Tintwright/UIKit/Info.plist" with depth 2, while "a/Info.plist" and "b/Info.plist"
        // are both at depth 1 and the archive is refused.
        auto entryDepth = static_cast<size_t>(std::count(entry.path.begin(), entry.path.end(), '/'));
        if (depth && entryDepth == *depth)
            return DeliveryResult::failure("The archive holds more than one theme folder");
        if (!depth || entryDepth < *depth) {
            depth = entryDepth;
            propertyList = &entry;
        }
    }
    if (!propertyList)
        return DeliveryResult::failure("The archive holds no theme folder (no Info.plist)");

    std::string folder = fs::path(propertyList->path).parent_path().generic_string();
    // The slash at the end keeps a neighbour such as "Theme2/x.png" from matching the folder
    // "Theme". An Info.plist at the top of the archive gives an empty prefix, which every entry
    // matches.
    std::string prefix = folder.empty() ? "" : folder + "/";
    if (auto result = readPropertyList(propertyList->bytes, propertyList->path, theme.propertyList); !result)
        return result;

    theme.files.clear();
    for (auto& entry : entries) {
        // Leaves out the property list already parsed, entries outside the theme folder, and the
        // theme folder's own entry when it is written with a trailing slash, as its relative path
        // would be empty.
        if (&entry == propertyList || !entry.path.starts_with(prefix) || entry.path.size() == prefix.size())
            continue;
        theme.files.push_back({ entry.path.substr(prefix.size()), entry.folder, std::move(entry.bytes) });
    }
    return DeliveryResult::success();
}

DeliveryResult fromDeb(std::string_view bytes, ImportedTheme& theme)
{
    std::vector<ThemeFile> members;
    if (auto result = ArchiveReader::read(bytes, ArchiveReader::Format::Ar, members); !result)
        return result;
    // Matched by prefix because the ending names the compression, as in "data.tar.gz". The tar
    // format is asked for below whatever the ending is.
    auto data = std::find_if(members.begin(), members.end(),
        [](const ThemeFile& member) { return !member.folder && member.path.starts_with("data.tar"); });
    if (data == members.end())
        return DeliveryResult::failure("The package has no data.tar member");
    std::vector<ThemeFile> entries;
    if (auto result = ArchiveReader::read(data->bytes, ArchiveReader::Format::Tar, entries); !result)
        return result;
    return themeFromEntries(std::move(entries), theme);
}

}

DeliveryResult ThemeSource::fromBytes(std::string_view bytes, ImportedTheme& theme)
{
    if (bytes.starts_with("!<arch>\n"))
        return fromDeb(bytes, theme);
    // The first signature begins a zip's first entry; the second begins a zip without entries,
    // which is then refused for holding no theme folder and not as an unknown kind of file.
    if (bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06")) {
        std::vector<ThemeFile> entries;
        if (auto result = ArchiveReader::read(bytes, ArchiveReader::Format::Zip, entries); !result)
            return result;
        return themeFromEntries(std::move(entries), theme);
    }
    // A lone property list brings no other files, so those of a theme read earlier into the same
    // object must not remain.
    theme.files.clear();
    // Neither archive: what is left is a property list, or nothing a theme comes in.
    if (!readPropertyList(bytes, "The file", theme.propertyList))
        return DeliveryResult::failure("The file is no theme: not a property list holding a dictionary, nor a .deb "
                                       "or .zip archive");
    return DeliveryResult::success();
}

DeliveryResult ThemeSource::read(const fs::path& path, ImportedTheme& theme)
{
    std::error_code error;
    // Follows links, so a link to a regular file is imported like the file itself.
    auto status = fs::status(path, error);
    if (fs::is_directory(status)) {
        std::vector<ThemeFile> files;
        if (auto result = ThemeFiles::read(path, files); !result)
            return result;
        auto propertyList = std::find_if(files.begin(), files.end(),
            [](const ThemeFile& file) { return file.path == ThemeLocations::propertyListName; });
        if (propertyList == files.end())
            return DeliveryResult::failure("No Info.plist in " + path.string() + ": not a theme folder");
        if (auto result = readPropertyList(propertyList->bytes, (path / propertyList->path).string(), theme.propertyList); !result)
            return result;
        // Removed only after its bytes and path have been used, since erasing invalidates the
        // iterator. The remaining entries already have paths relative to the theme folder.
        files.erase(propertyList);
        theme.files = std::move(files);
        return DeliveryResult::success();
    }
    if (!fs::is_regular_file(status))
        return DeliveryResult::failure("Nothing to import at " + path.string());
    // The size is checked before the file is loaded, and the limit applies to a plain property
    // list as well as to archives.
    auto size = fs::file_size(path, error);
    if (error || size > ArchiveReader::maxTotalSize)
        return DeliveryResult::failure(path.string() + " is too large for a theme");
    auto bytes = core::Files::readFile(path);
    if (!bytes)
        return DeliveryResult::failure("Could not read " + path.string());
    // `fromBytes` sees only the content, so the path is put in front of its message here.
    if (auto result = fromBytes(*bytes, theme); !result)
        return DeliveryResult::failure(path.string() + ": " + result.message());
    return DeliveryResult::success();
}

}
