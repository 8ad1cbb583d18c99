#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintwright {

// Two themes whose names differ only in what a package name leaves out ("Night 2" and "night-2") would be
// one package on the phone, each install replacing the other. A package name is the theme's name alone
// (ThemePackage::packageNameFor), so that a theme keeps its identity across exports and machines; a clash is
// refused at export instead of being told apart by something that could change.
class PackageNameClash {
public:
    // Another theme of the library (ThemeLibrary) whose package name is that of the theme `themeName`;
    // none when the name is the theme's own or no other theme shares it.
    static std::optional<std::string> otherTheme(std::string_view themeName);

    // Why the export is refused: the package name and both themes, and what to do about it.
    static std::string message(std::string_view themeName, std::string_view otherTheme);
};

}
