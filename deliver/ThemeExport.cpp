#include "deliver/ThemeExport.h"

#include "deliver/ExportVersion.h"
#include "deliver/PackageAuthor.h"
#include "deliver/ThemeFiles.h"
#include "deliver/ThemePackage.h"
#include "platform/core/Files.h"

namespace tintwright {

DeliveryResult ThemeExport::write(const std::filesystem::path& themeFolder, Kind kind,
    const std::filesystem::path& output, const std::filesystem::path& counterFile, ThemePackage::Identity identity)
{
    if (identity.maintainer.empty())
        identity.maintainer = PackageAuthor::choose(std::nullopt);
    std::vector<ThemeFile> theme;
    if (auto result = ThemeFiles::readSaved(themeFolder, theme); !result)
        return result;

    std::string bytes;
    if (kind == Kind::Deb) {
        std::string version;
        if (auto result = ExportVersion::next(counterFile, version); !result)
            return result;
        if (auto result = ThemePackage::deb(theme, identity, version, bytes); !result)
            return result;
    } else if (auto result = ThemePackage::zip(theme, identity.themeName, bytes); !result) {
        return result;
    }
    return DeliveryResult::from("Could not write", core::Files::writeAtomically(output, bytes));
}

}
