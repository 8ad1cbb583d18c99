/*
 * Turns the records into a property list, then derives the XML text and the images from that one
 * list, so that both describe the same theme. Nothing is written to disk here.
 */
#include "writer/PreparedTheme.h"

#include "model/ThemePropertyList.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"

namespace tintwright {

PreparedTheme PreparedTheme::prepare(const core::Value& predefinedDict, const ThemeElementList& tableSource,
    ThemeLocations locations)
{
    core::notice("biteSMS Theme Path: {}", locations.themePropertyList().string());
    core::notice("NSDocumentDirectory Theme Path: {}", locations.savedCopy().string());
    core::Value propertyList = ThemePropertyList::build(predefinedDict, tableSource);
    auto xml = core::PropertyList::toXml(propertyList);
    // Both derived forms read propertyList, so they are made before it is moved into the result.
    auto images = ThemeImages::fromPropertyList(propertyList);
    return PreparedTheme {
        .locations = std::move(locations),
        .propertyList = std::move(propertyList),
        .propertyListXml = std::move(xml),
        .images = std::move(images),
    };
}

}
