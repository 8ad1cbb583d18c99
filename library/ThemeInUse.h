#pragma once

#include "model/ThemeLocations.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/Result.h"

#include <optional>

namespace tintwright {

// The mark an editor keeps on the theme it has open, so that no other process renames or deletes the theme
// under it: a shared flock(2) on the theme's saved copy folder itself, held while the object lives (the
// kernel drops it however the process ends). A change that moves the theme away holds the folder
// exclusively (claim()) while it works, so an editor starting meanwhile waits for it.
class ThemeInUse {
public:
    // Marks the theme open; waits while a change holds it. Nothing when its saved copy folder is not there
    // (the default theme before its first save, which no change moves) or cannot be opened.
    static std::optional<ThemeInUse> mark(const ThemeLocations& locations);

    // Holds the theme for a change that moves it away, or says it is open in an editor, naming the editor's
    // process where the system does ("\"Night\" is open in the editor (process 1234); close it there first").
    static core::Result<ThemeInUse> claim(const ThemeLocations& locations);

private:
    explicit ThemeInUse(core::FileDescriptor folder) : m_folder(std::move(folder)) { }

    core::FileDescriptor m_folder;
};

}
