/*
 * Puts "*" before the name when unsaved: "Sky" becomes "*Sky".
 */
#include "app/WindowTitle.h"

namespace tintwright {

std::string WindowTitle::text(std::string_view themeName, bool unsaved)
{
    return (unsaved ? "*" : "") + std::string(themeName);
}

}
