#include "photo/BackgroundPhoto.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"

#include <cerrno>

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

std::optional<BackgroundPhoto> BackgroundPhoto::readKept(const std::filesystem::path& folder, std::string& problem)
{
    problem.clear();
    const auto placementPath = folder / placementFileName;
    std::string text;
    if (auto error = core::Files::readFile(placementPath, maximumPlacementBytes, text)) {
        if (error.code() != std::errc::no_such_file_or_directory)
            problem = placementPath.string() + ": " + error.reason();
        return std::nullopt;
    }
    auto value = core::Json::parse(text);
    auto placement = value ? PhotoPlacement::fromValue(*value) : std::nullopt;
    if (!placement) {
        problem = placementPath.string() + ": not a placement";
        return std::nullopt;
    }
    auto name = value->find("photo");
    std::optional<PhotoFormat> format;
    for (PhotoFormat candidate : { PhotoFormat::Jpeg, PhotoFormat::Png, PhotoFormat::WebP, PhotoFormat::Heic })
        if (name != value->end() && name->is_string() && *name == originalFileName(candidate))
            format = candidate;
    if (!format) {
        problem = placementPath.string() + ": names no kept photo";
        return std::nullopt;
    }
    BackgroundPhoto kept { .original = {}, .format = *format, .placement = *placement };
    const auto originalPath = folder / originalFileName(*format);
    if (auto error = core::Files::readFile(originalPath, maximumOriginalBytes, kept.original)) {
        problem = originalPath.string() + ": " + error.reason();
        return std::nullopt;
    }
    return kept;
}

}
