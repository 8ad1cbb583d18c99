#include "deliver/ThemeSource.h"

#include "deliver/ArchiveReader.h"
#include "model/SavedCopy.h"
#include "model/ThemeLocations.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

#include <algorithm>
#include <iterator>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

core::Result<core::Value> readPropertyList(std::string_view bytes, std::string_view what)
{
    // The editor reads no larger saved copy at start; an import of one would leave it nothing to open.
    if (bytes.size() > SavedCopy::maxBytes)
        return core::Failure(std::string(what) + " is larger than 16 MiB, more than the editor reads");
    auto value = core::PropertyList::fromBytes(bytes);
    if (!value.ok() || !value->is_object())
        return core::Failure(std::string(what) + " is not a theme property list (a dictionary)");
    return value;
}

// What macOS leaves in the archives people share: "__MACOSX/" with AppleDouble copies, "._*" files beside
// each file, and ".DS_Store"; none of it belongs to a theme.
bool isMacOsLeftover(std::string_view path)
{
    for (const auto& part : fs::path(std::string(path))) {
        auto name = part.native();
        if (name == "__MACOSX" || name == ".DS_Store" || name.starts_with("._"))
            return true;
    }
    return false;
}

void dropMacOsLeftovers(std::vector<ThemeFile>& entries)
{
    std::erase_if(entries, [](const ThemeFile& entry) { return isMacOsLeftover(entry.path); });
}

bool isInside(std::string_view path, std::string_view folder)
{
    return folder.empty() || (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

std::string quotedList(const std::vector<std::string>& folders)
{
    std::string text;
    for (const auto& folder : folders)
        text += (text.empty() ? "\"" : ", \"") + (folder.empty() ? std::string(".") : folder) + "\"";
    return text;
}

// The theme folder among an archive's entries: a folder holding an Info.plist that lies in no other such
// folder (one inside a theme is the theme's own file). Where there are several, the one under a
// "biteThemes" folder, where the phone looks, is the theme; otherwise the archive is ambiguous.
core::Result<std::string> themeFolderOf(const std::vector<ThemeFile>& entries)
{
    std::vector<std::string> folders;
    for (const auto& entry : entries) {
        if (entry.isFile() && fs::path(entry.path).filename() == ThemeLocations::propertyListName)
            folders.push_back(fs::path(entry.path).parent_path().generic_string());
    }
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> outermost;
    for (const auto& folder : folders) {
        if (std::none_of(outermost.begin(), outermost.end(), [&](const std::string& outer) { return isInside(folder, outer); }))
            outermost.push_back(folder);
    }
    if (outermost.empty())
        return core::Failure("The archive holds no theme folder (no Info.plist)");
    std::vector<std::string> onPhone;
    std::copy_if(outermost.begin(), outermost.end(), std::back_inserter(onPhone),
        [](const std::string& folder) { return fs::path(folder).parent_path().filename() == "biteThemes"; });
    const auto& candidates = onPhone.empty() ? outermost : onPhone;
    if (candidates.size() > 1)
        return core::Failure("The archive holds more than one theme folder: " + quotedList(candidates));
    return candidates.front();
}

// The theme among an archive's entries: its folder's property list and the rest of its folder. Entries
// outside the theme folder are no part of the theme and are ignored; a link inside it must point inside it.
core::Result<ImportedTheme> themeFromEntries(std::vector<ThemeFile> entries)
{
    dropMacOsLeftovers(entries);
    auto folder = TRY(themeFolderOf(entries));
    std::string prefix = folder.empty() ? "" : folder + "/";
    ImportedTheme theme;
    theme.folderName = fs::path(folder).filename().string();
    auto propertyListPath = prefix + std::string(ThemeLocations::propertyListName);

    for (auto& entry : entries) {
        if (!isInside(entry.path, folder))
            continue;
        if (entry.path == propertyListPath) {
            theme.propertyList = TRY(readPropertyList(entry.bytes, entry.path));
            continue;
        }
        auto path = entry.path.substr(prefix.size());
        if (entry.isLink() && !ThemeFiles::staysInside(path, entry.link))
            return core::Failure("The archive's link \"" + entry.path + "\" points outside its theme folder");
        theme.files.push_back({ std::move(path), entry.folder, std::move(entry.bytes), std::move(entry.link) });
    }
    return theme;
}

core::Result<ImportedTheme> fromDeb(std::string_view bytes)
{
    auto members = TRY(ArchiveReader::read(bytes, ArchiveReader::Format::Ar));
    auto data = std::find_if(members.begin(), members.end(),
        [](const ThemeFile& member) { return !member.folder && member.path.starts_with("data.tar"); });
    if (data == members.end())
        return core::Failure("The package has no data.tar member");
    return themeFromEntries(TRY(ArchiveReader::read(data->bytes, ArchiveReader::Format::Tar)));
}

}

core::Result<ImportedTheme> ThemeSource::fromBytes(std::string_view bytes)
{
    if (bytes.starts_with("!<arch>\n"))
        return fromDeb(bytes);
    if (bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06"))
        return themeFromEntries(TRY(ArchiveReader::read(bytes, ArchiveReader::Format::Zip)));
    // Neither archive: what is left is a property list, or nothing a theme comes in.
    auto propertyList = readPropertyList(bytes, "The file");
    if (!propertyList.ok()) {
        if (bytes.size() > SavedCopy::maxBytes)
            return std::move(propertyList).failure();
        return core::Failure("The file is no theme: not a property list holding a dictionary, nor a .deb "
                             "or .zip archive");
    }
    ImportedTheme theme;
    theme.propertyList = std::move(*propertyList);
    return theme;
}

core::Result<ImportedTheme> ThemeSource::read(const fs::path& path)
{
    std::error_code error;
    auto status = fs::status(path, error);
    if (fs::is_directory(status)) {
        auto files = TRY(ThemeFiles::read(path));
        auto propertyList = std::find_if(files.begin(), files.end(),
            [](const ThemeFile& file) { return file.path == ThemeLocations::propertyListName; });
        if (propertyList == files.end())
            return core::Failure("No Info.plist in " + path.string() + ": not a theme folder", path);
        ImportedTheme theme;
        theme.propertyList = TRY(readPropertyList(propertyList->bytes, (path / propertyList->path).string()));
        files.erase(propertyList);
        dropMacOsLeftovers(files);
        theme.files = std::move(files);
        theme.folderName = fs::absolute(path).lexically_normal().filename().string();
        if (theme.folderName.empty())
            theme.folderName = fs::absolute(path).lexically_normal().parent_path().filename().string();
        return theme;
    }
    if (!fs::is_regular_file(status))
        return core::Failure("Nothing to import at " + path.string(), path);
    auto size = fs::file_size(path, error);
    if (error || size > ArchiveReader::maxTotalSize)
        return core::Failure(path.string() + " is too large for a theme", path);
    auto bytes = core::Files::readFile(path);
    if (!bytes.ok())
        return bytes.failure().withMessage("Could not read " + path.string());
    auto theme = fromBytes(*bytes);
    if (!theme.ok())
        return core::Failure(path.string() + ": " + theme.failure().message(), path);
    if (theme->folderName.empty() && path.filename() == ThemeLocations::propertyListName)
        theme->folderName = fs::absolute(path).lexically_normal().parent_path().filename().string();
    return theme;
}

}
