#include "model/ThemeModel.h"

#include "model/ElementCatalogue.h"
#include "model/SavedCopy.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace tintwright {

ThemeModel ThemeModel::build()
{
    return build(defaultCataloguePath(), SavedCopy::defaultPath());
}

ThemeModel ThemeModel::build(const std::filesystem::path& catalogueFile, const std::filesystem::path& savedCopyFile)
{
    ThemeModel model;
    model.predefinedDict = ThemePropertyList::fixedEntries();

    core::notice("path: {}", savedCopyFile.string());
    auto saved = SavedCopy::read(savedCopyFile);

    model.tableSource = ElementCatalogue::readFile(catalogueFile);
    if (saved)
        SavedCopy::restore(model.tableSource, *saved);

    model.newTableSource = ThemeSections::build(model.tableSource);
    return model;
}

std::filesystem::path ThemeModel::defaultCataloguePath()
{
    return core::Paths::resourceFolder() / "initialDatasource.txt";
}

}
