#pragma once

#include "platform/core/Result.h"
#include "deliver/ThemePackage.h"

#include <filesystem>

namespace tintwright {

// `tintwright export`: a theme folder as a .deb or a .zip file.
class ThemeExport {
public:
    enum class Kind { Deb, Zip };

    // Reads the theme folder (it must hold an Info.plist: a save has happened), builds the package (a .deb
    // takes its version from ExportVersion's counter file) and writes it to `output` through a temporary
    // file beside it that is renamed into place, so a failed export leaves no half file and the previous
    // file at `output` whole. The package is the theme's own (`identity`; without a maintainer, the one
    // PackageAuthor chooses).
    static core::Result<void> write(const std::filesystem::path& themeFolder, Kind kind,
        const std::filesystem::path& output, const std::filesystem::path& counterFile,
        ThemePackage::Identity identity = {});
};

}
