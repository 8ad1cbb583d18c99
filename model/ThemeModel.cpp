/*
 * Combines the catalogue's records with saved settings. The build overloads narrow down to the one
 * taking two file paths, which reads, restores and then sorts the records into sections;
 * propertyListOf follows the same reading rule but ends in a property list instead of a model. In
 * both, a missing saved copy leaves the catalogue's defaults, and only a failed read turns to the
 * theme's own list.
 */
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
    // The path-based build knows no theme name, so the fixed entry is overwritten here.
    model.predefinedDict["name"] = locations.themeName;
    return model;
}

ThemeModel ThemeModel::build(ThemeElementList catalogue, const std::filesystem::path& savedCopyFile,
    const std::filesystem::path& themePropertyList)
{
    ThemeModel model;
    model.predefinedDict = ThemePropertyList::fixedEntries();

    core::notice("path: {}", savedCopyFile.string());
    std::optional<core::Value> dictionary;
    // A successful read may still hold nothing; dictionary then stays empty and the restore below
    // is skipped.
    if (auto saved = SavedCopy::read(savedCopyFile); saved.ok()) {
        dictionary = std::move(*saved);
    } else {
        // The theme's own property list stands in when it can be read; its failure says nothing more.
        if (auto theme = SavedCopy::read(themePropertyList); theme.ok())
            dictionary = std::move(*theme);
        // The flag is also false when the theme's list is merely absent, since that read succeeds
        // without a dictionary.
        model.unreadableSavedCopy = UnreadableSavedCopy { savedCopyFile, saved.failure().message(), dictionary.has_value() };
    }

    // Moving the list moves only pointers, so the restore changes the very records the caller
    // passed in.
    model.tableSource = std::move(catalogue);
    if (dictionary)
        SavedCopy::restore(model.tableSource, *dictionary);

    model.newTableSource = ThemeSections::build(model.tableSource);
    return model;
}

core::Value ThemeModel::propertyListOf(const ThemeElementList& catalogue, const ThemeLocations& locations)
{
    // Copying the list alone would share its records, and restoring would then write one theme's
    // choices into the catalogue and into the next theme looked at.
    ThemeElementList records;
    for (const auto& record : catalogue)
        records.push_back(std::make_shared<ThemeElement>(*record));
    // As build reads them: the theme's own property list stands in for a saved copy that cannot be read.
    auto saved = SavedCopy::read(locations.savedCopy());
    if (!saved.ok())
        saved = SavedCopy::read(locations.themePropertyList());
    // Both tests are needed: the read must have succeeded, and it must have found a file.
    if (saved.ok() && *saved)
        SavedCopy::restore(records, **saved);
    auto predefinedDict = ThemePropertyList::fixedEntries();
    predefinedDict["name"] = locations.themeName;
    return ThemePropertyList::build(predefinedDict, records);
}

std::filesystem::path ThemeModel::defaultCataloguePath()
{
    return core::Paths::resourceFolder() / "initialDatasource.txt";
}

core::Result<ThemeElementList> ThemeModel::readDefaultCatalogue()
{
    return ElementCatalogue::readFile(defaultCataloguePath());
}

}
