#include "model/ThemeLocations.h"

#include "platform/core/Paths.h"

namespace tintwright {

ThemeLocations ThemeLocations::current()
{
    ThemeLocations result;
    result.themesFolder = core::Paths::devicePath(themesFolderOnPhone);
    result.themeFolder = result.themesFolder / themeFolderName;
    result.savedCopyFolder = core::Paths::documentsFolder() / themeFolderName;
    return result;
}

}
