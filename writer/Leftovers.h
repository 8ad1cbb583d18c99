#pragma once

#include <filesystem>

namespace tintwright {

// What a save leaves behind for removal: staging folders and files, the previous theme once replaced.
class Leftovers {
public:
    // Removes the entry and everything in it. A failure keeps nothing from being saved, so it is only logged
    // ("Could not remove <path>: <reason>"); the next save tries again.
    static void remove(const std::filesystem::path& path);
};

}
