/*
 * Turns a kept photo's placement into JSON text and reads photo and placement back from a folder.
 * The JSON also names the original file, and that name is how reading learns the format, so writer
 * and reader both build it with originalFileName. Reading goes from the placement to the original
 * it names, and tells "nothing kept" (an empty optional) from "kept but unusable" (a failure).
 */
#include "photo/BackgroundPhoto.h"

#include "platform/core/Files.h"
#include "platform/core/FolderLock.h"
#include "platform/core/Json.h"


namespace tintwright {

namespace {

constexpr std::uintmax_t maximumPlacementBytes = 64u << 10;

}

std::string BackgroundPhoto::originalFileName(PhotoFormat format)
{
    return "Background." + std::string(photoFormatExtension(format));
}

std::string BackgroundPhoto::placementJson() const
{
    core::Value value = placement.toValue();
    value["photo"] = originalFileName(format);
    return value.dump(2) + "\n";
}

core::Result<std::optional<BackgroundPhoto>> BackgroundPhoto::readKept(const std::filesystem::path& folder,
    std::chrono::milliseconds wait)
{
    auto unusable = [](const std::filesystem::path& path, std::string_view why) {
        return core::Failure(path.string() + ": " + std::string(why), path);
    };
    const auto placementPath = folder / placementFileName;
    // Without a placement no photo is kept, nor one half replaced, since a save writes the placement last.
    if (!core::Files::entryExists(placementPath))
        return std::optional<BackgroundPhoto>();
    // Held until the function returns, so it covers both the placement and the original.
    auto lock = core::FolderLock::take(folder, core::FolderLock::Access::Shared, wait);
    if (!lock.ok())
        return lock.failure().after("Could not lock");
    auto text = core::Files::readFile(placementPath, maximumPlacementBytes);
    if (!text.ok()) {
        // The file can vanish between the check above and this read, as while the lock is waited
        // for; that counts as no photo, not as a failure.
        if (text.failure().code() == std::errc::no_such_file_or_directory)
            return std::optional<BackgroundPhoto>();
        return unusable(placementPath, text.failure().message());
    }
    auto value = core::Json::parse(*text);
    auto placement = value.ok() ? PhotoPlacement::fromValue(*value) : std::nullopt;
    if (!placement)
        return unusable(placementPath, "not a placement");
    auto name = value->find("photo");
    std::optional<PhotoFormat> format;
    // The name is only compared with the four possible ones and never used as a path itself, so
    // "../Background.png" matches none and fails below.
    for (PhotoFormat candidate : { PhotoFormat::Jpeg, PhotoFormat::Png, PhotoFormat::WebP, PhotoFormat::Heic })
        if (name != value->end() && name->is_string() && *name == originalFileName(candidate))
            format = candidate;
    if (!format)
        return unusable(placementPath, "names no kept photo");
    const auto originalPath = folder / originalFileName(*format);
    auto original = core::Files::readFile(originalPath, maximumOriginalBytes);
    if (!original.ok())
        return unusable(originalPath, original.failure().message());
    return std::optional<BackgroundPhoto>(
        BackgroundPhoto { .original = std::move(*original), .format = *format, .placement = *placement });
}

}
