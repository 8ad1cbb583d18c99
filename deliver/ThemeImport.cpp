/*
 * Checks an imported theme against the editor's catalogue and puts it into the theme folder. check
 * works on the property list in memory: it takes out values the editor could not use and reports
 * on the keys that stay. apply writes the files and the property list as it is handed them,
 * without judging values, so check has to come first for its removals to reach the saved copy.
 */
#include "deliver/ThemeImport.h"

#include "model/HexColor.h"
#include "model/SavedCopy.h"
#include "model/ThemeLock.h"
#include "model/ThemePropertyList.h"
#include "platform/core/BackupGenerations.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

#include <algorithm>
#include <optional>
#include <set>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

// Why a value cannot be the element's, or nothing when it can.
std::optional<std::string> refusal(const ThemeElement& record, const core::Value& value)
{
    if (record.isOptionElement()) {
        const auto& options = *record.options;
        if (std::any_of(options.begin(), options.end(), [&](const ThemeOption& option) { return option.value == value; }))
            return std::nullopt;
        return value.dump() + " is none of its options";
    }
    // The empty string passes as well as a colour code. The type is tested first because get_ref
    // may ask for a string only when the value is one.
    if (value.is_string() && (value.get_ref<const std::string&>().empty() || HexColor::isColorCode(value.get_ref<const std::string&>())))
        return std::nullopt;
    return value.dump() + " is no colour code";
}

// A link at `target`, put in place with one rename so that whatever stood there is replaced whole.
core::Result<void> writeLink(const fs::path& target, const std::string& link)
{
    // The temporary link lies beside the target, so the rename stays within one folder and does
    // not have to cross file systems.
    auto temporary = target;
    temporary += ".importing";
    std::error_code error;
    // Clears what an interrupted import may have left, since create_symlink fails on a name that
    // exists. An error here can be passed over: create_symlink sets its own.
    fs::remove(temporary, error);
    fs::create_symlink(link, temporary, error);
    if (error)
        return core::Failure(error, temporary);
    return core::Files::rename(temporary, target);
}

}

bool ThemeImport::copiesFile(const ThemeFile& file)
{
    auto unreadIndicator = fs::path(ThemeLocations::imagesFolderName) / ThemeLocations::unreadIndicatorName;
    return file.path != ThemeLocations::listBackgroundName && file.path != unreadIndicator.generic_string();
}

core::Result<void> ThemeImport::apply(const ImportedTheme& theme, const ThemeLocations& locations)
{
    auto lock = TRY(ThemeLock::take(locations, core::FolderLock::Access::Exclusive).after("Could not lock"));
    for (const auto& file : theme.files) {
        if (!copiesFile(file))
            continue;
        auto target = locations.themeFolder / file.path;
        if (file.folder) {
            TRY(core::Files::createFolders(target, 0755).after("Could not create"));
            continue;
        }
        TRY(core::Files::createFolders(target.parent_path(), 0755).after("Could not create"));
        TRY((file.isLink() ? writeLink(target, file.link) : core::Files::writeAtomically(target, file.bytes)).after("Could not write"));
    }

    auto savedCopy = locations.savedCopy();
    TRY(core::Files::createFolders(savedCopy.parent_path(), 0755).after("Could not create"));
    // Nothing to keep where no saved copy can be read.
    if (auto previous = core::Files::readFile(savedCopy); previous.ok())
        TRY(core::BackupGenerations(savedCopy).keep(*previous).after("Could not write"));
    // The replaced copy has been read and kept by now; writing first would leave only the new one
    // to keep.
    return core::PropertyList::writeFile(savedCopy, theme.propertyList).after("Could not write");
}

ImportReport ThemeImport::check(core::Value& propertyList, const ThemeElementList& catalogue)
{
    ImportReport report;
    // Comes before the loop so that colours taken from the lists are checked like those given
    // directly.
    report.fromBalloonLists = ThemePropertyList::takeBalloonLists(propertyList);
    std::set<std::string> catalogueKeys;
    for (const auto& record : catalogue) {
        // A refused key is noted here too but erased below, so unless the restore puts it back it
        // is reported as refused alone.
        catalogueKeys.insert(record->key);
        auto it = propertyList.find(record->key);
        if (it == propertyList.end())
            continue;
        if (auto why = refusal(*record, *it)) {
            report.refused.push_back(record->key + ": " + *why);
            propertyList.erase(it);
        }
    }
    // What a save writes from these records holds the fixed entries and the balloon lists as well.
    SavedCopy::restore(catalogue, propertyList);
    auto written = ThemePropertyList::build(ThemePropertyList::fixedEntries(), catalogue);

    for (const auto& [key, value] : propertyList.items()) {
        if (catalogueKeys.contains(key))
            report.restored.push_back(key);
        else if (!written.contains(key))
            report.unknown.push_back(key);
    }
    return report;
}

}
