#pragma once

#include "platform/core/Result.h"

#include <filesystem>

namespace tintwright {

// A file or folder moved to the desktop's trash through GIO (g_file_trash), as a file manager moves it, so
// the user can restore it from there; until then, restore() puts it back (the gallery's Undo).
class TrashedEntry {
public:
    // Moves the entry to the trash and learns where it went. Nothing at the path is a failure.
    static core::Result<TrashedEntry> trash(const std::filesystem::path& path);

    // Puts the entry back where it was, unless something stands there again, and drops its record from the
    // trash.
    core::Result<void> restore() const;

    const std::filesystem::path& original() const { return m_original; }
    // Where the entry lies in the trash ("<trash>/files/NAME"); empty when that could not be learnt (a trash
    // of another kind), and then restore() fails.
    const std::filesystem::path& inTrash() const { return m_inTrash; }

private:
    std::filesystem::path m_original;
    std::filesystem::path m_inTrash;
    std::filesystem::path m_info;
};

}
