#pragma once

#include "platform/ui/WindowPlacement.h"

#include <filesystem>
#include <optional>

namespace tintwright {

// The window's placement kept between runs, as a small JSON object
// {"x": 100, "y": 80, "width": 640, "height": 1136} in the desktop's pixels.
class WindowPlacementFile {
public:
    // The largest width or height taken from the file; anything larger is not a placement this window had.
    static constexpr int maximumExtent = 32768;

    // window.json in the program's settings folder (core::Paths::configFolder).
    static std::filesystem::path defaultPath();

    explicit WindowPlacementFile(std::filesystem::path path) : m_path(std::move(path)) { }

    // The placement in the file; none when there is no file, or it cannot be read, is not JSON, or does
    // not hold four whole numbers in range (a width and height of at least one pixel). A file that is
    // there but unusable is logged once, and left for the next write to replace.
    std::optional<ui::WindowPlacement> read() const;
    // Writes the placement, making the folder when it is missing, in one atomic replace; a failure is
    // logged and changes nothing else.
    void write(const ui::WindowPlacement& placement) const;

private:
    std::filesystem::path m_path;
};

}
