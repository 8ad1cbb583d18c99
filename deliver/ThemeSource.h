#pragma once

#include "deliver/ThemeFiles.h"
#include "platform/core/Result.h"
#include "platform/core/Value.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace tintwright {

// A theme someone shared, read into memory and checked before anything is written.
struct ImportedTheme {
    core::Value propertyList;      // the theme's Info.plist, a dictionary
    std::vector<ThemeFile> files;  // everything else in its folder (links pointing inside it), paths relative to it
    // The name of the folder it came in (an archive's theme folder, the folder given or the one holding the
    // Info.plist given); empty when there is none (an archive's top, a property list's bytes alone).
    std::string folderName;
};

// Reads a theme from what a user has at hand: a theme folder, an Info.plist (XML or binary), a .deb
// (its data.tar.* member) or a .zip holding one theme folder.
//
// In an archive, the theme folder is a folder holding an Info.plist and lying inside no other such folder;
// where there are several, the one in a "biteThemes" folder (where the phone looks). More than one left is
// refused, naming them. Entries outside the theme folder are ignored; a link inside it that points outside
// it is refused. What macOS leaves in archives and folders ("__MACOSX/", "._*", ".DS_Store") is skipped,
// and a property list larger than the editor reads (SavedCopy::maxBytes) is refused. Archives are read by
// ArchiveReader, which refuses entries that point outside, claim absurd sizes or are cut short.
class ThemeSource {
public:
    static core::Result<ImportedTheme> read(const std::filesystem::path& path);

    // The same for the bytes of a file, told apart by their first bytes (ar, zip, else a property list).
    static core::Result<ImportedTheme> fromBytes(std::string_view bytes);
};

}
