#include "deliver/ThemeImport.h"

#include "model/SavedCopy.h"
#include "model/ThemeLock.h"
#include "model/ThemePropertyList.h"
#include "platform/core/BackupGenerations.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace tintwright {

namespace fs = std::filesystem;

bool ThemeImport::copiesFile(const ThemeFile& file)
{
    if (file.folder)
        return false;
    auto extension = fs::path(file.path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension != ".png" && extension != ".jpg" && extension != ".jpeg")
        return false;
    auto unreadIndicator = fs::path(ThemeLocations::imagesFolderName) / ThemeLocations::unreadIndicatorName;
    return file.path != ThemeLocations::listBackgroundName && file.path != unreadIndicator.generic_string();
}

DeliveryResult ThemeImport::apply(const ImportedTheme& theme, const ThemeLocations& locations)
{
    core::FolderLock::Refusal refusal;
    auto lock = ThemeLock::take(locations, core::FolderLock::Access::Exclusive, refusal);
    if (!lock)
        return DeliveryResult::failure(ThemeLock::message(refusal));
    for (const auto& file : theme.files) {
        if (!copiesFile(file))
            continue;
        auto target = locations.themeFolder / file.path;
        if (auto error = core::Files::createFolders(target.parent_path(), 0755))
            return DeliveryResult::from("Could not create", error);
        if (auto error = core::Files::writeAtomically(target, file.bytes))
            return DeliveryResult::from("Could not write", error);
    }

    auto savedCopy = locations.savedCopy();
    if (auto error = core::Files::createFolders(savedCopy.parent_path(), 0755))
        return DeliveryResult::from("Could not create", error);
    if (auto previous = core::Files::readFile(savedCopy)) {
        if (auto error = core::BackupGenerations(savedCopy).keep(*previous))
            return DeliveryResult::from("Could not write", error);
    }
    return DeliveryResult::from("Could not write", core::PropertyList::writeFile(savedCopy, theme.propertyList));
}

ImportReport ThemeImport::report(const core::Value& propertyList, const ThemeElementList& catalogue)
{
    std::set<std::string> catalogueKeys;
    for (const auto& record : catalogue)
        catalogueKeys.insert(record->key);
    // What a save writes from these records holds the fixed entries and the balloon lists as well.
    SavedCopy::restore(catalogue, propertyList);
    auto written = ThemePropertyList::build(ThemePropertyList::fixedEntries(), catalogue);

    ImportReport report;
    for (const auto& [key, value] : propertyList.items()) {
        if (catalogueKeys.contains(key))
            report.restored.push_back(key);
        else if (!written.contains(key))
            report.unknown.push_back(key);
    }
    return report;
}

}
