/*
 * Gives commands one property list whatever the source: built from the model when there is no
 * path, else read from a file. Failures are returned, not logged, so that the caller can put its
 * own words before them.
 */
#include "app/ThemeArgument.h"

#include "model/ThemeLocations.h"
#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"

#include <fmt/format.h>

#include <system_error>

namespace tintwright {

core::Result<core::Value> ThemeArgument::load(const std::optional<std::filesystem::path>& path)
{
    if (!path) {
        ThemeModel model = ThemeModel::build(TRY(ThemeModel::readDefaultCatalogue()));
        return ThemePropertyList::build(model.predefinedDict, model.tableSource);
    }
    // With an error code these tests do not throw: a path that does not exist counts as no folder,
    // is then tried as a file, and ends in the failure below.
    std::error_code error;
    auto file = std::filesystem::is_directory(*path, error) ? *path / ThemeLocations::propertyListName : *path;
    if (!std::filesystem::is_regular_file(file, error))
        return core::Failure(fmt::format("{} is not a theme folder or an Info.plist", path->string()), *path);
    auto propertyList = core::PropertyList::readDictionaryFile(file);
    if (!propertyList.ok())
        return propertyList.failure().withMessage(fmt::format("{} is not a property list holding a dictionary", file.string()));
    for (const auto& list : ThemePropertyList::takeBalloonLists(*propertyList))
        core::notice("Balloon colours taken from {} in {}, which the phone reads", list, file.string());
    return propertyList;
}

}
