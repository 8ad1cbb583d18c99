#include "app/ThemeArgument.h"

#include "model/ThemeLocations.h"
#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"

#include <fmt/format.h>

#include <system_error>

namespace tintwright {

ThemeArgument::Loaded ThemeArgument::load(const std::optional<std::filesystem::path>& path)
{
    if (!path) {
        std::string problem;
        auto catalogue = ThemeModel::readDefaultCatalogue(problem);
        if (!catalogue)
            return { std::nullopt, std::move(problem) };
        ThemeModel model = ThemeModel::build(std::move(*catalogue));
        return { ThemePropertyList::build(model.predefinedDict, model.tableSource), {} };
    }
    std::error_code error;
    auto file = std::filesystem::is_directory(*path, error) ? *path / ThemeLocations::propertyListName : *path;
    if (!std::filesystem::is_regular_file(file, error))
        return { std::nullopt, fmt::format("{} is not a theme folder or an Info.plist", path->string()) };
    auto propertyList = core::PropertyList::readDictionaryFile(file);
    if (!propertyList)
        return { std::nullopt, fmt::format("{} is not a property list holding a dictionary", file.string()) };
    for (const auto& list : ThemePropertyList::takeBalloonLists(*propertyList))
        core::notice("Balloon colours taken from {} in {}, which the phone reads", list, file.string());
    return { std::move(propertyList), {} };
}

}
