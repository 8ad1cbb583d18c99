#pragma once

#include "deliver/ArchiveWriter.h"
#include "deliver/ThemeFiles.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// The theme folder as the two files a phone user installs from: a Debian package for the phone's package
// manager, or a zip a file manager unpacks.
class ThemePackage {
public:
    // The default theme's identity, which every Tintwright package had before themes had names: a package
    // already on a phone upgrades in place.
    static constexpr std::string_view packageName = "org.tintwright.theme";
    static constexpr std::string_view architecture = "iphoneos-arm";
    // On the phone, the user "mobile" owns its themes: uid and gid 501.
    static constexpr unsigned mobileId = 501;

    // What names a theme's package apart from another's.
    struct Identity {
        std::string themeName { "Tintwright" };
        // "NAME <MAIL>", or a name alone (PackageAuthor).
        std::string maintainer;
    };

    // The theme's package name: packageName for the default theme, otherwise "org.tintwright.theme.SLUG",
    // SLUG the name lower-cased with each run of characters outside a-z and 0-9 turned into one "-" and none
    // at either end ("Late Night!" gives "late-night"; a name with no such character at all gives the hex
    // digits of its UTF-8 bytes).
    static std::string packageNameFor(std::string_view themeName);

    // The .deb: "debian-binary", then "control.tar.gz" with the control file, then "data.tar.gz" with the
    // theme folder where biteSMS looks (ThemeLocations::themesFolderOnPhone), named after the theme, files
    // 0644 and folders 0755 owned by mobile from var/mobile down; "." and "var" stay root's, as they are on
    // the phone.
    static core::Result<std::string> deb(const std::vector<ThemeFile>& theme, const Identity& identity,
        std::string_view version);

    // The .zip: the theme folder "NAME/" with its files (0644) and folders (0755).
    static core::Result<std::string> zip(const std::vector<ThemeFile>& theme, std::string_view themeName);

    // The control file of the .deb: the package name, Name the theme's, the version, architecture, section
    // Themes, Priority optional, Installed-Size in KiB, Maintainer and Author, a Description naming the theme.
    static std::string controlFile(const Identity& identity, std::string_view version, std::uintmax_t installedKiB);

    // The KiB the theme takes once installed, as Debian counts it: each file rounded up to whole KiB, each
    // folder one.
    static std::uintmax_t installedKiB(const std::vector<ThemeFile>& theme);

    // Adds the theme to the archive under `folder`: the folder, then each of its files (0644), folders
    // (0755) and links in order, owned by `owner`. Every archive of a theme is made this way.
    static void addTheme(ArchiveWriter& archive, std::string_view folder, const std::vector<ThemeFile>& theme,
        const ArchiveOwner& owner = {});
};

}
