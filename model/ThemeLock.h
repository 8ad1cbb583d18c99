#pragma once

#include "model/ThemeLocations.h"
#include "platform/core/FolderLock.h"

#include <chrono>

namespace tintwright {

// The lock a process holds while it writes a theme (a save, an import) or reads it whole (an export, a
// push), so that one process saves a theme at a time and nothing reads it half replaced: a FolderLock on
// the theme's saved copy's folder, which is one per theme.
struct ThemeLock {
    // How long a take waits for another process before it gives up and names that process.
    static constexpr std::chrono::seconds wait { 3 };

    // Makes the saved copy's folder where missing and takes its lock: exclusive to write, shared to read.
    // A command tells a refusal after "Could not lock": "Could not lock <lock file>: process 1234 is using it".
    static core::Result<core::FolderLock> take(const ThemeLocations& locations, core::FolderLock::Access access);
};

}
