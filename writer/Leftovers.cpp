#include "writer/Leftovers.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace tintwright {

void Leftovers::remove(const std::filesystem::path& path)
{
    if (auto error = core::Files::removeRecursively(path))
        core::log("Could not remove {}: {}", error.path().string(), error.reason());
}

std::vector<std::filesystem::path> Leftovers::find(const std::filesystem::path& folder, std::string_view prefix)
{
    std::vector<std::string> names;
    if (auto error = core::Files::listFolder(folder, names)) {
        core::log("Could not look for unfinished saves in {}: {}", error.path().string(), error.reason());
        return {};
    }
    std::vector<std::filesystem::path> found;
    for (const auto& name : names) {
        if (name.starts_with(prefix))
            found.push_back(folder / name);
    }
    return found;
}

}
