/*
 * Looks through the theme library for a different theme that would get the same package name, and
 * words the refusal for it. The search stops at the first such theme.
 */
#include "deliver/PackageNameClash.h"

#include "deliver/ThemePackage.h"
#include "library/ThemeLibrary.h"
#include "library/ThemeName.h"

#include <fmt/format.h>

namespace tintwright {

std::optional<std::string> PackageNameClash::otherTheme(std::string_view themeName)
{
    auto packageName = ThemePackage::packageNameFor(themeName);
    for (const auto& theme : ThemeLibrary::list()) {
        // The first test passes over the theme's own entry in the library, which would otherwise
        // clash with itself.
        if (!ThemeName::same(theme.name, themeName) && ThemePackage::packageNameFor(theme.name) == packageName)
            return theme.name;
    }
    return std::nullopt;
}

std::string PackageNameClash::message(std::string_view themeName, std::string_view otherTheme)
{
    return fmt::format("Not exported: the package of \"{}\" would be {}, as the package of \"{}\" is, and on the phone "
                       "each would replace the other; rename one of them (tintwright rename)",
        themeName, ThemePackage::packageNameFor(themeName), otherTheme);
}

}
