/*
 * Finds the built-in themes by listing their folder afresh on each call: read() matches the wanted
 * name against names(), then opens the file under the spelling found there.
 */
#include "library/Presets.h"

#include "library/ThemeName.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace tintwright {

namespace {

constexpr std::string_view extension = ".plist";

}

std::filesystem::path Presets::folder()
{
    return core::Paths::resourceFolder() / "presets";
}

std::vector<std::string> Presets::names()
{
    // A missing folder holds no presets.
    std::vector<std::string> names;
    for (const auto& file : core::Files::listFolder(folder()).valueOr({})) {
        // The size check skips a file called just ".plist", which would give an empty name;
        // "Night.plist" gives "Night".
        if (file.ends_with(extension) && file.size() > extension.size())
            names.push_back(file.substr(0, file.size() - extension.size()));
    }
    // Also settles which preset read() takes when two differ only in case: the first in byte
    // order, "Night" before "night".
    std::sort(names.begin(), names.end());
    return names;
}

core::Result<core::Value> Presets::read(std::string_view name)
{
    auto all = names();
    auto found = std::find_if(all.begin(), all.end(), [&](const std::string& preset) { return ThemeName::same(preset, name); });
    if (found == all.end())
        return core::Failure(fmt::format("No preset named \"{}\"; the presets are: {}", name, fmt::join(all, ", ")));
    // Built from the listed spelling, since "night" would not open Night.plist where the file
    // system tells case apart.
    auto file = folder() / (*found + std::string(extension));
    auto propertyList = core::PropertyList::readDictionaryFile(file);
    if (!propertyList.ok())
        return propertyList.failure().withMessage(fmt::format("{} is not a property list holding a dictionary", file.string()));
    return propertyList;
}

}
