/*
 * Works out a theme's folders from its name and holds the one selected name for the process. Each
 * call to current() builds a fresh value from that name, so locations obtained before a select()
 * keep pointing at the earlier theme.
 */
#include "model/ThemeLocations.h"

#include "platform/core/Paths.h"

namespace tintwright {

namespace {

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
std::string& selectedName()
{
    static std::string name { ThemeLocations::defaultThemeName };
    return name;
}

}

void ThemeLocations::select(std::string name)
{
    selectedName() = std::move(name);
}

const std::string& ThemeLocations::selected()
{
    return selectedName();
}

std::filesystem::path ThemeLocations::namedThemesFolder()
{
    return core::Paths::documentsFolder() / themeFolderName / namedThemesFolderName;
}

ThemeLocations ThemeLocations::current()
{
    return forTheme(selected());
}

ThemeLocations ThemeLocations::forTheme(std::string_view name)
{
    ThemeLocations result;
    result.themeName = std::string(name);
    result.themesFolder = core::Paths::devicePath(themesFolderOnPhone);
    result.themeFolder = result.themesFolder / result.themeName;
    result.savedCopyFolder = name == defaultThemeName ? core::Paths::documentsFolder() / themeFolderName
                                                      : namedThemesFolder() / result.themeName;
    return result;
}

}
