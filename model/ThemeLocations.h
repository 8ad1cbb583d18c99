#pragma once

#include <filesystem>
#include <string_view>

namespace tintwright {

// Where a save writes, as the paths lie on this machine (under the device root).
struct ThemeLocations {
    // Where biteSMS looks for themes on the phone.
    static constexpr std::string_view themesFolderOnPhone = "/var/mobile/Library/biteThemes";
    static constexpr std::string_view themeFolderName = "Tintwright";
    static constexpr std::string_view propertyListName = "Info.plist";
    static constexpr std::string_view listBackgroundName = "ListBackground@2x.jpg";
    static constexpr std::string_view imagesFolderName = "UIKit";
    static constexpr std::string_view unreadIndicatorName = "UnreadIndicator@2x.png";

    // The locations under the device root that core::Paths holds.
    static ThemeLocations current();

    std::filesystem::path themesFolder;      // themesFolderOnPhone under the device root
    std::filesystem::path themeFolder;       // themesFolder/Tintwright
    std::filesystem::path savedCopyFolder;   // the documents folder/Tintwright
    std::filesystem::path themePropertyList() const { return themeFolder / propertyListName; }
    std::filesystem::path savedCopy() const { return savedCopyFolder / propertyListName; }
};

}
