#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tintwright {

// Where the program's catalogue and images lie: the folder given with --resources, else share/tintwright
// beside the program's bin folder. Installed trees and the build tree are laid out alike (bin/tintwright,
// share/tintwright/), so one relative rule finds them wherever the tree was put; no absolute path is built in.
class ResourceFolder {
public:
    // From the folder that holds the executable.
    static constexpr const char* besideProgram = "../share/tintwright";

    // The folder given, or the one beside the program when it is a folder; none otherwise, and then
    // `lookedIn` says where the program looked.
    static std::optional<std::filesystem::path> locate(
        const std::optional<std::filesystem::path>& option, std::filesystem::path* lookedIn = nullptr);

    // What the program says when it finds no resources: where it looked, and how to point it at them.
    static std::string notFoundMessage(const std::filesystem::path& lookedIn);
};

}
