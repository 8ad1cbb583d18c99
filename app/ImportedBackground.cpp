#include "app/ImportedBackground.h"

#include "model/ThemeLocations.h"
#include "photo/PhotoReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace tintwright {

namespace {

// Small enough to look at every pixel at once: JPEG decodes at an eighth of a phone screen's size.
constexpr DecodeRequest lookingSize { 160, 284 };

}

BackgroundChange ImportedBackground::of(const ImportedTheme& theme)
{
    auto image = std::find_if(theme.files.begin(), theme.files.end(),
        [](const ThemeFile& file) { return file.isFile() && file.path == ThemeLocations::listBackgroundName; });
    // A bare Info.plist says nothing of the background's picture: the photo kept stays.
    if (image == theme.files.end())
        return BackgroundChange::keep();
    auto reading = PhotoReader::read(image->bytes, lookingSize);
    // A picture that cannot be read, or is one colour, is the theme's colour drawn: no photo.
    if (!reading.ok() || (*reading)->isOneColour())
        return BackgroundChange::remove();
    return BackgroundChange::choose(BackgroundPhoto { .original = image->bytes, .format = (*reading)->format(), .placement = {} });
}

std::string ImportedBackground::reportLine(const BackgroundChange& change, bool photoWasKept)
{
    if (change.kind == BackgroundChange::Kind::Choose)
        return fmt::format("Behind the conversation: the theme's photo ({}), placed as it is\n", ThemeLocations::listBackgroundName);
    if (change.kind == BackgroundChange::Kind::Remove && photoWasKept)
        return "Behind the conversation: the theme's colour, as it has no photo (the photo kept before is removed)\n";
    return "";
}

}
