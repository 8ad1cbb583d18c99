#pragma once

#include "deliver/ThemeFiles.h"
#include "deliver/DeliveryResult.h"
#include "platform/core/Value.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace tintwright {

// A theme someone shared, read into memory and checked before anything is written.
struct ImportedTheme {
    core::Value propertyList;      // the theme's Info.plist, a dictionary
    std::vector<ThemeFile> files;  // everything else in its folder, paths relative to the folder
};

// Reads a theme from what a user has at hand: a theme folder, an Info.plist (XML or binary), a .deb
// (its data.tar.* member) or a .zip holding one theme folder.
//
// In an archive, the theme folder is the folder of the Info.plist nearest the top; two at that depth
// are refused as more than one theme. Archives are read by ArchiveReader, which refuses entries that
// point outside, claim absurd sizes or are cut short.
class ThemeSource {
public:
    static DeliveryResult read(const std::filesystem::path& path, ImportedTheme& theme);

    // The same for the bytes of a file, told apart by their first bytes (ar, zip, else a property list).
    static DeliveryResult fromBytes(std::string_view bytes, ImportedTheme& theme);
};

}
