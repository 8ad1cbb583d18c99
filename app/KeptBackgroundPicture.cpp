#include "app/KeptBackgroundPicture.h"

#include "model/ThemeLocations.h"
#include "photo/BackgroundPhoto.h"
#include "photo/PlacedPhoto.h"
#include "platform/core/Log.h"
#include "preview/ThemePreview.h"

namespace tintwright {

void KeptBackgroundPicture::showIn(ThemePreview& preview, const std::optional<std::filesystem::path>& theme)
{
    if (theme)
        return;
    auto kept = BackgroundPhoto::readKept(ThemeLocations::current().savedCopyFolder);
    if (!kept.ok()) {
        core::log("The background photo is left out: {}", kept.failure().message());
        return;
    }
    if (!*kept)
        return;
    std::string problem;
    // At the theme's own pixels, which is what a save writes and what the phone shows.
    auto placed = PlacedPhoto::render(**kept, PlacedPhoto::themeWidth, PlacedPhoto::themeHeight, problem);
    if (!problem.empty())
        core::log("The background photo is left out: {}", problem);
    if (!placed)
        return;
    preview.setBackgroundDim((*kept)->placement.dim);
    preview.setBackgroundPhoto(std::move(placed));
}

}
