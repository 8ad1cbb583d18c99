#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tintwright {

// What a save leaves behind for removal: staging folders and files, the previous theme once replaced.
namespace Leftovers {

// Removes the entry and everything in it. A failure keeps nothing from being saved, so it is only logged
// ("Could not remove <path>: <reason>"); the next save tries again.
void remove(const std::filesystem::path& path);

// The entries of the folder whose names start with the prefix, which earlier saves may have left. A
// folder that cannot be read yields none, and is logged ("Could not look for unfinished saves in
// <path>: <reason>").
std::vector<std::filesystem::path> find(const std::filesystem::path& folder, std::string_view prefix);

}

}
