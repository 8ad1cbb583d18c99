/*
 * Reads a saved theme into memory, has the chosen package built as one string of bytes, and only
 * then writes that string out.
 */
#include "deliver/ThemeExport.h"

#include "deliver/ExportVersion.h"
#include "deliver/PackageAuthor.h"
#include "deliver/ThemeFiles.h"
#include "deliver/ThemePackage.h"
#include "platform/core/Files.h"

namespace tintwright {

core::Result<void> ThemeExport::write(const std::filesystem::path& themeFolder, Kind kind,
    const std::filesystem::path& output, const std::filesystem::path& counterFile, ThemePackage::Identity identity)
{
    if (identity.maintainer.empty())
        identity.maintainer = PackageAuthor::choose(std::nullopt);
    auto theme = TRY(ThemeFiles::readSaved(themeFolder));

    std::string bytes;
    if (kind == Kind::Deb) {
        // Asked for after the theme has been read, so a folder without a saved theme leaves the
        // counter file alone, as a zip does.
        auto version = TRY(ExportVersion::next(counterFile));
        bytes = TRY(ThemePackage::deb(theme, identity, version));
    } else {
        bytes = TRY(ThemePackage::zip(theme, identity.themeName));
    }
    return core::Files::writeAtomically(output, bytes).after("Could not write");
}

}
