#include "app/ExportCommand.h"

#include "deliver/ExportVersion.h"
#include "deliver/PackageAuthor.h"
#include "deliver/PackageNameClash.h"
#include "library/ThemeName.h"
#include "platform/core/PropertyList.h"
#include "deliver/ThemeExport.h"
#include "model/ThemeLocations.h"
#include "model/ThemeLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace tintwright {

namespace {

// What is wrong with a --theme path, which must be a theme folder or the Info.plist in one: nothing there
// is a saved theme, so the message speaks of the path given.
core::Result<void> checkTheme(const std::filesystem::path& path)
{
    if (core::Files::isFolder(path)) {
        if (core::Files::exists(path / ThemeLocations::propertyListName))
            return {};
        return core::Failure(fmt::format("No {} in {}: not a theme folder", ThemeLocations::propertyListName, path.string()), path);
    }
    if (path.filename() != ThemeLocations::propertyListName) {
        return core::Failure(fmt::format("{} is not a theme folder or the {} of one: export sends a whole theme folder, "
                                         "so give the folder (or the {} inside it)",
                                 path.string(), ThemeLocations::propertyListName, ThemeLocations::propertyListName),
            path);
    }
    return {};
}

}

CLI::App* ExportCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("export",
        "Write the saved theme as a package for the phone's package manager (--deb, iphoneos-arm) or as an archive (--zip)");
    command->fallthrough();
    command->add_option("--theme", m_theme, "Theme folder, or its Info.plist (default: the saved theme)")
        ->type_name("PATH")
        ->check(CLI::ExistingPath);
    auto* deb = command->add_flag("--deb", m_deb, "A .deb package, whose version grows with each export");
    auto* zip = command->add_flag("--zip", m_zip, "A .zip holding the theme folder, named after the theme (Tintwright/)");
    deb->excludes(zip);
    command->add_option("-o,--output", m_output, "The file to write")->type_name("FILE")->required();
    command->add_option("--author", m_author,
               "The package's Maintainer and Author (default: DEBFULLNAME <DEBEMAIL>, else your name without an address)")
        ->type_name("\"NAME <MAIL>\"")
        ->check(CLI::Validator([](std::string& text) { return PackageAuthor::problem(text); }, ""));
    return command;
}

namespace {

namespace fs = std::filesystem;

// Whether the path, once links are resolved, is the folder or lies inside it.
bool liesInside(const fs::path& path, const fs::path& folder)
{
    std::error_code error;
    auto real = fs::weakly_canonical(path, error);
    auto realFolder = fs::weakly_canonical(folder, error);
    if (real.empty() || realFolder.empty())
        return false;
    auto relative = real.lexically_relative(realFolder);
    return !relative.empty() && *relative.begin() != "..";
}

// The folder the export would write into, if it is one the theme lives in. The file is written beside
// `output` and renamed onto it, and a link standing at `output` is followed by whoever opens it later:
// both the place and what it points to count.
std::optional<fs::path> liveFolderHolding(const fs::path& output, const std::vector<fs::path>& liveFolders)
{
    auto place = fs::absolute(output).parent_path() / output.filename();
    for (const auto& folder : liveFolders) {
        if (liesInside(output, folder) || liesInside(place.parent_path(), folder))
            return folder;
    }
    return std::nullopt;
}

}

int ExportCommand::run()
{
    if (!m_deb && !m_zip) {
        core::log("export needs --deb or --zip");
        return 2;
    }
    auto locations = ThemeLocations::current();
    auto themeFolder = m_theme.value_or(locations.themeFolder);
    if (m_theme) {
        if (auto checked = checkTheme(*m_theme); !checked.ok()) {
            core::log("{}", checked.failure().message());
            return 1;
        }
    }
    if (themeFolder.filename() == ThemeLocations::propertyListName)
        themeFolder = themeFolder.parent_path();
    if (auto folder = liveFolderHolding(m_output, { themeFolder, locations.themeFolder, locations.savedCopyFolder })) {
        core::log("Not exported: {} lies inside {}, which the export would write over", m_output.string(), folder->string());
        return 2;
    }
    // The saved theme is read under its lock, so that no save or import replaces it half way.
    std::optional<core::FolderLock> lock;
    if (liesInside(themeFolder, locations.themeFolder)) {
        auto taken = ThemeLock::take(locations, core::FolderLock::Access::Shared);
        if (!taken.ok()) {
            core::log("{}", taken.failure().after("Could not lock").message());
            return 1;
        }
        lock = std::move(*taken);
    }
    auto kind = m_deb ? ThemeExport::Kind::Deb : ThemeExport::Kind::Zip;
    // A theme folder given by path is named by its property list, else by its folder.
    std::string themeName = locations.themeName;
    if (m_theme) {
        auto propertyList = core::PropertyList::readDictionaryFile(themeFolder / ThemeLocations::propertyListName);
        auto named = propertyList.ok() ? propertyList->value("name", "") : "";
        auto folderName = themeFolder.filename().string();
        themeName = ThemeName::problem(named).empty()  ? named
            : ThemeName::problem(folderName).empty()   ? folderName
                                                       : std::string(ThemeLocations::defaultThemeName);
    }
    if (auto other = PackageNameClash::otherTheme(themeName); other && kind == ThemeExport::Kind::Deb) {
        core::log("{}", PackageNameClash::message(themeName, *other));
        return 1;
    }
    ThemePackage::Identity identity { themeName, PackageAuthor::choose(m_author) };
    if (auto written = ThemeExport::write(themeFolder, kind, m_output, ExportVersion::defaultCounterFile(), identity); !written.ok()) {
        core::log("{}", written.failure().message());
        return 1;
    }
    core::notice("Exported {} to {}", themeFolder.string(), m_output.string());
    return 0;
}

}
