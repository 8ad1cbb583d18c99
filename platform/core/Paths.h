#pragma once

#include <filesystem>
#include <optional>

namespace core {

// Where the phone's file system lies on this machine. Every device path lies under a device root folder,
// as in a phone simulator: the documents folder is <root>/var/mobile/Documents. "/" is a valid root.
class Paths {
public:
    // Chooses the device root: the option if given, else $TINTWRIGHT_DEVICE_ROOT, else
    // $XDG_DATA_HOME/tintwright/device (~/.local/share/tintwright/device).
    static std::filesystem::path defaultDeviceRoot(const std::optional<std::filesystem::path>& option);

    // Chooses the resource folder: the option if given, else "resources" next to the executable
    // (the build tree), else "../share/tintwright/resources" next to it (an installed tree).
    static std::filesystem::path defaultResourceFolder(const std::optional<std::filesystem::path>& option);

    // Set once at start-up (tests set their own temporary folders). Relative paths are made absolute.
    // Until then the folders below are the defaults chosen without options.
    static void configure(std::filesystem::path deviceRoot, std::filesystem::path resourceFolder);

    static const std::filesystem::path& deviceRoot();
    static const std::filesystem::path& resourceFolder();
    // <root>/var/mobile/Documents
    static std::filesystem::path documentsFolder();
    // A device path ("/var/mobile/Library") as it lies under the device root.
    static std::filesystem::path devicePath(const std::filesystem::path& absoluteDevicePath);
};

}
