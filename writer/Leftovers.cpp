/*
 * Deletes a path recursively and turns a failure into a log line, so callers have no error to
 * handle.
 */
#include "writer/Leftovers.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace tintwright {

void Leftovers::remove(const std::filesystem::path& path)
{
    if (auto error = core::Files::removeRecursively(path))
        core::log("Could not remove {}: {}", error.path().string(), error.reason());
}

}
