/*
 * Finds the photo to show behind the conversation and hands it, rendered at the theme's pixel
 * size, to the preview. A given theme path leads to the image in that theme's folder; without one,
 * the photo kept beside the saved copy is used, with its own placement and dim. A photo that can't
 * be read is logged and the preview is left without it, so the caller goes on either way.
 */
#include "app/KeptBackgroundPicture.h"

#include "model/ThemeLocations.h"
#include "model/ThemeLock.h"
#include "photo/BackgroundPhoto.h"
#include "photo/PhotoReader.h"
#include "photo/PlacedPhoto.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "preview/ThemePreview.h"

namespace tintwright {

namespace {

// The folder's own image, when it is a photo: decoded at the theme's pixels, placed as it is.
void showFolderPhoto(ThemePreview& preview, const std::filesystem::path& theme)
{
    // The path may name the property list instead of its folder: Ocean/Info.plist gives Ocean.
    const auto folder = core::Files::isFolder(theme) ? theme : theme.parent_path();
    const auto path = folder / ThemeLocations::listBackgroundName;
    // A theme without the image is ordinary, so this returns without logging.
    if (!core::Files::entryExists(path))
        return;
    auto bytes = core::Files::readFile(path, BackgroundPhoto::maximumOriginalBytes);
    if (!bytes.ok()) {
        core::log("The theme's background image is left out: {}", bytes.failure().message());
        return;
    }
    auto reading = PhotoReader::read(*bytes, { PlacedPhoto::themeWidth, PlacedPhoto::themeHeight });
    if (!reading.ok()) {
        core::log("The theme's background image is left out: {}: {}", path.string(), reading.failure().message());
        return;
    }
    // A flat image stands for the theme's own colour, which the preview shows when it gets no
    // photo.
    if ((*reading)->isOneColour())
        return;
    if (auto placed = PlacedPhoto::render(**reading, {}, PlacedPhoto::themeWidth, PlacedPhoto::themeHeight))
        preview.setBackgroundPhoto(std::move(placed));
}

}

void KeptBackgroundPicture::showIn(ThemePreview& preview, const std::optional<std::filesystem::path>& theme)
{
    if (theme) {
        showFolderPhoto(preview, *theme);
        return;
    }
    auto kept = BackgroundPhoto::readKept(ThemeLocations::current().savedCopyFolder, ThemeLock::wait);
    if (!kept.ok()) {
        core::log("The background photo is left out: {}", kept.failure().message());
        return;
    }
    // The read succeeded but found no kept photo, which is no failure and isn't logged.
    if (!*kept)
        return;
    // At the theme's own pixels, which is what a save writes and what the phone shows.
    auto placed = PlacedPhoto::render(**kept, PlacedPhoto::themeWidth, PlacedPhoto::themeHeight);
    if (!placed.ok()) {
        core::log("The background photo is left out: {}", placed.failure().message());
        return;
    }
    // The dim is kept as a number beside the photo, so the preview has to be given both.
    preview.setBackgroundDim((*kept)->placement.dim);
    preview.setBackgroundPhoto(std::move(*placed));
}

}
