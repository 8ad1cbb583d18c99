#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tintwright {

// Where a theme lies on this machine (under the device root). The default theme "Tintwright" lies where the
// program has always saved it; another theme NAME lies at biteThemes/NAME, with its saved copy in
// Documents/Tintwright/Themes/NAME.
struct ThemeLocations {
    // Where biteSMS looks for themes on the phone.
    static constexpr std::string_view themesFolderOnPhone = "/var/mobile/Library/biteThemes";
    static constexpr std::string_view themeFolderName = "Tintwright";
    static constexpr std::string_view defaultThemeName = themeFolderName;
    // Inside the default theme's saved copy folder: one folder per other theme, holding its saved copy.
    static constexpr std::string_view namedThemesFolderName = "Themes";
    static constexpr std::string_view propertyListName = "Info.plist";
    static constexpr std::string_view listBackgroundName = "ListBackground@2x.jpg";
    static constexpr std::string_view imagesFolderName = "UIKit";
    static constexpr std::string_view unreadIndicatorName = "UnreadIndicator@2x.png";

    // The locations of the selected theme under the device root that core::Paths holds.
    static ThemeLocations current();
    // The locations of the theme named `name` (taken as it is spelt; ThemeName checks names).
    static ThemeLocations forTheme(std::string_view name);

    // The theme every command and the editor work on (--theme-name), chosen at start-up before any file
    // is touched (the default theme until then), and again when the window opens another theme; on the
    // main thread only.
    static void select(std::string name);
    static const std::string& selected();

    // The folder that holds the saved copies of the themes other than the default.
    static std::filesystem::path namedThemesFolder();

    std::string themeName;
    std::filesystem::path themesFolder;      // themesFolderOnPhone under the device root
    std::filesystem::path themeFolder;       // themesFolder/NAME
    std::filesystem::path savedCopyFolder;   // the documents folder/Tintwright, or its Themes/NAME
    std::filesystem::path themePropertyList() const { return themeFolder / propertyListName; }
    std::filesystem::path savedCopy() const { return savedCopyFolder / propertyListName; }
    bool isDefault() const { return themeName == defaultThemeName; }
};

}
