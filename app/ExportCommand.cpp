#include "app/ExportCommand.h"

#include "deliver/ExportVersion.h"
#include "deliver/ThemeExport.h"
#include "model/ThemeLocations.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

namespace tintwright {

CLI::App* ExportCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("export",
        "Write the saved theme as a package for the phone's package manager (--deb, iphoneos-arm) or as an archive (--zip)");
    command->fallthrough();
    command->add_option("--theme", m_theme, "Theme folder, or its Info.plist (default: the saved theme)")
        ->type_name("PATH")
        ->check(CLI::ExistingPath);
    auto* deb = command->add_flag("--deb", m_deb, "A .deb package, whose version grows with each export");
    auto* zip = command->add_flag("--zip", m_zip, "A .zip holding the theme folder Tintwright/");
    deb->excludes(zip);
    command->add_option("-o,--output", m_output, "The file to write")->type_name("FILE")->required();
    return command;
}

int ExportCommand::run()
{
    if (!m_deb && !m_zip) {
        core::log("export needs --deb or --zip");
        return 2;
    }
    auto themeFolder = m_theme.value_or(ThemeLocations::current().themeFolder);
    if (themeFolder.filename() == ThemeLocations::propertyListName)
        themeFolder = themeFolder.parent_path();
    auto kind = m_deb ? ThemeExport::Kind::Deb : ThemeExport::Kind::Zip;
    if (auto result = ThemeExport::write(themeFolder, kind, m_output, ExportVersion::defaultCounterFile()); !result) {
        core::log("{}", result.message());
        return 1;
    }
    core::notice("Exported {} to {}", themeFolder.string(), m_output.string());
    return 0;
}

}
