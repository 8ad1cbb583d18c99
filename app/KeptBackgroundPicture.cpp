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
    std::string problem;
    auto kept = BackgroundPhoto::readKept(ThemeLocations::current().savedCopyFolder, problem);
    std::shared_ptr<ui::Image> placed;
    // At the theme's own pixels, which is what a save writes and what the phone shows.
    if (kept)
        placed = PlacedPhoto::render(*kept, PlacedPhoto::themeWidth, PlacedPhoto::themeHeight, problem);
    if (!problem.empty())
        core::log("The background photo is left out: {}", problem);
    if (!placed)
        return;
    preview.setBackgroundDim(kept->placement.dim);
    preview.setBackgroundPhoto(std::move(placed));
}

}
