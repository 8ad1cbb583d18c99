#include "model/ThemeModel.h"

#include "model/ElementCatalogue.h"
#include "model/SavedCopy.h"
#include "model/ThemeLocations.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace tintwright {

ThemeModel ThemeModel::build(ThemeElementList catalogue)
{
    return build(std::move(catalogue), ThemeLocations::current());
}

ThemeModel ThemeModel::build(ThemeElementList catalogue, const ThemeLocations& locations)
{
    ThemeModel model = build(std::move(catalogue), locations.savedCopy(), locations.themePropertyList());
    model.predefinedDict["name"] = locations.themeName;
    return model;
}

ThemeModel ThemeModel::build(ThemeElementList catalogue, const std::filesystem::path& savedCopyFile,
    const std::filesystem::path& themePropertyList)
{
    ThemeModel model;
    model.predefinedDict = ThemePropertyList::fixedEntries();

    core::notice("path: {}", savedCopyFile.string());
    auto saved = SavedCopy::read(savedCopyFile);
    if (!saved.problem.empty()) {
        saved.dictionary = SavedCopy::read(themePropertyList).dictionary;
        model.unreadableSavedCopy = UnreadableSavedCopy { savedCopyFile, saved.problem, saved.dictionary.has_value() };
    }

    model.tableSource = std::move(catalogue);
    if (saved.dictionary)
        SavedCopy::restore(model.tableSource, *saved.dictionary);

    model.newTableSource = ThemeSections::build(model.tableSource);
    return model;
}

std::filesystem::path ThemeModel::defaultCataloguePath()
{
    return core::Paths::resourceFolder() / "initialDatasource.txt";
}

std::optional<ThemeElementList> ThemeModel::readDefaultCatalogue(std::string& problem)
{
    return ElementCatalogue::readFile(defaultCataloguePath(), problem);
}

}
