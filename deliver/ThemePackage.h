#pragma once

#include "deliver/ArchiveWriter.h"
#include "deliver/ThemeFiles.h"
#include "deliver/DeliveryResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// The theme folder as the two files a phone user installs from: a Debian package for the phone's package
// manager, or a zip a file manager unpacks.
class ThemePackage {
public:
    static constexpr std::string_view packageName = "org.tintwright.theme";
    static constexpr std::string_view architecture = "iphoneos-arm";
    // On the phone, the user "mobile" owns its themes: uid and gid 501.
    static constexpr unsigned mobileId = 501;

    // The .deb: "debian-binary", then "control.tar.gz" with the control file (package name, Name
    // "Tintwright", the given version, architecture, section Themes, maintainer, description), then
    // "data.tar.gz" with the theme folder where biteSMS looks (ThemeLocations::themesFolderOnPhone), files
    // 0644 and folders 0755 owned by mobile from var/mobile down; "." and "var" stay root's, as they are on
    // the phone.
    static DeliveryResult deb(const std::vector<ThemeFile>& theme, std::string_view version, std::string& bytes);

    // The .zip: the theme folder "Tintwright/" with its files (0644) and folders (0755).
    static DeliveryResult zip(const std::vector<ThemeFile>& theme, std::string& bytes);

    // The control file of the .deb.
    static std::string controlFile(std::string_view version);

    // Adds the theme to the archive under `folder`: the folder, then each of its files (0644), folders
    // (0755) and links in order, owned by `owner`. Every archive of a theme is made this way.
    static void addTheme(ArchiveWriter& archive, std::string_view folder, const std::vector<ThemeFile>& theme,
        const ArchiveOwner& owner = {});
};

}
