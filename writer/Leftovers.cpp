/*
 * Finds and deletes what saves leave behind, logging failures instead of returning them, so
 * callers carry on either way.
 */
#include "writer/Leftovers.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace tintwright {

void Leftovers::remove(const std::filesystem::path& path)
{
    if (auto removed = core::Files::removeRecursively(path); !removed.ok())
        core::log("Could not remove {}: {}", removed.failure().path().string(), removed.failure().message());
}

std::vector<std::filesystem::path> Leftovers::find(const std::filesystem::path& folder, std::string_view prefix)
{
    auto names = core::Files::listFolder(folder);
    if (!names.ok()) {
        core::log("Could not look for unfinished saves in {}: {}", names.failure().path().string(), names.failure().message());
        return {};
    }
    // The name alone decides: ".Background.json.saving-" matches ".Background.json.saving-812-0"
    // but not ".Background.json.removed", so the prefix must be one that only staging names bear.
    std::vector<std::filesystem::path> found;
    for (const auto& name : *names) {
        if (name.starts_with(prefix))
            found.push_back(folder / name);
    }
    return found;
}

}
