#include "writer/PreparedTheme.h"

#include "model/ThemeLock.h"
#include "model/ThemePropertyList.h"
#include "photo/PlacedPhoto.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"

namespace tintwright {

namespace {

// The photo the save puts behind the conversation: the one chosen, or the one kept; none when removed.
std::optional<BackgroundPhoto> backgroundPhoto(const BackgroundChange& change, const ThemeLocations& locations)
{
    switch (change.kind) {
    case BackgroundChange::Kind::Choose: return *change.photo;
    case BackgroundChange::Kind::Remove: return std::nullopt;
    case BackgroundChange::Kind::Keep: break;
    }
    auto kept = BackgroundPhoto::readKept(locations.savedCopyFolder, ThemeLock::wait);
    if (!kept.ok()) {
        core::log("The background photo is left out, the colour shows instead: {}", kept.failure().message());
        return std::nullopt;
    }
    return std::move(*kept);
}

// The placed photo as the theme's JPEG, kept from the last save in the cache when one is given.
core::Result<std::vector<uint8_t>> themeJpeg(const BackgroundPhoto& background, ThemeJpegCache* cache)
{
    if (cache)
        return cache->themeJpeg(background);
    return PlacedPhoto::themeJpeg(background);
}

// The placed photo as the theme's JPEG; empty when the photo cannot be read (logged).
std::vector<uint8_t> placedBackground(const BackgroundPhoto& background, ThemeJpegCache* cache)
{
    auto jpeg = themeJpeg(background, cache);
    if (!jpeg.ok()) {
        core::log("The background photo is left out, the colour shows instead: {}", jpeg.failure().message());
        return {};
    }
    return std::move(jpeg).value();
}

}

PreparedTheme PreparedTheme::prepare(const core::Value& predefinedDict, const ThemeElementList& tableSource,
    ThemeLocations locations, BackgroundChange background)
{
    core::notice("biteSMS Theme Path: {}", locations.themePropertyList().string());
    core::notice("NSDocumentDirectory Theme Path: {}", locations.savedCopy().string());
    core::Value propertyList = ThemePropertyList::build(predefinedDict, tableSource);
    auto xml = core::PropertyList::toXml(propertyList);
    auto images = ThemeImages::fromPropertyList(propertyList);
    if (auto photo = backgroundPhoto(background, locations)) {
        // A photo just chosen that cannot be placed fails the save; a kept one gives way to the colour.
        auto placed = placedBackground(*photo, background.cache.get());
        if (!placed.empty() || background.kind == BackgroundChange::Kind::Choose)
            images.listBackground = std::move(placed);
    }
    return PreparedTheme {
        .locations = std::move(locations),
        .propertyList = std::move(propertyList),
        .propertyListXml = std::move(xml),
        .images = std::move(images),
        .background = std::move(background),
    };
}

}
