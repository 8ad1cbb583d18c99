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
    std::vector<std::string> files;
    core::Files::listFolder(folder(), files);
    std::vector<std::string> names;
    for (const auto& file : files) {
        if (file.ends_with(extension) && file.size() > extension.size())
            names.push_back(file.substr(0, file.size() - extension.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<core::Value> Presets::read(std::string_view name, std::string& problem)
{
    auto all = names();
    auto found = std::find_if(all.begin(), all.end(), [&](const std::string& preset) { return ThemeName::same(preset, name); });
    if (found == all.end()) {
        problem = fmt::format("No preset named \"{}\"; the presets are: {}", name, fmt::join(all, ", "));
        return std::nullopt;
    }
    auto file = folder() / (*found + std::string(extension));
    auto propertyList = core::PropertyList::readDictionaryFile(file);
    if (!propertyList)
        problem = fmt::format("{} is not a property list holding a dictionary", file.string());
    return propertyList;
}

}
