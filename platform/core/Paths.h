#pragma once

#include <filesystem>
#include <optional>

namespace core {

// Where the phone's file system lies on this machine. Every device path lies under a device root folder,
// as in a phone simulator: the documents folder is <root>/var/mobile/Documents. "/" is a valid root.
namespace Paths {

// Chooses the device root: the option if given, else $TINTWRIGHT_DEVICE_ROOT, else
// $XDG_DATA_HOME/tintwright/device (~/.local/share/tintwright/device).
std::filesystem::path defaultDeviceRoot(const std::optional<std::filesystem::path>& option);

// The program's own settings folder: $XDG_CONFIG_HOME/tintwright (~/.config/tintwright).
std::filesystem::path configFolder();

// A path given relative to the folder of the running executable (links resolved), made absolute
// and normalised: where a program finds what is installed beside it, wherever the tree was put.
// Relative to the current folder when the executable cannot be found.
std::filesystem::path besideExecutable(const std::filesystem::path& relative);

// Set once at start-up (tests set their own temporary folders). Relative paths are made absolute.
// Until then the device root is the default chosen without options and the resource folder is the
// current folder.
void configure(std::filesystem::path deviceRoot, std::filesystem::path resourceFolder);

const std::filesystem::path& deviceRoot();
const std::filesystem::path& resourceFolder();
// <root>/var/mobile/Documents
std::filesystem::path documentsFolder();
// A device path ("/var/mobile/Library") as it lies under the device root.
std::filesystem::path devicePath(const std::filesystem::path& absoluteDevicePath);

}

}
