#include "app/CheckCommand.h"

#include "app/ThemeArgument.h"
#include "palette/Contrast.h"
#include "platform/core/Log.h"
#include "preview/PreviewTheme.h"
#include "preview/TextPairs.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

namespace tintwright {

CLI::App* CheckCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("check",
        "Check the contrast of every text of the theme against what lies behind it (4.5:1 or more passes)");
    command->add_option("--theme", m_theme,
        "A theme folder or its Info.plist (XML or binary); default: the theme a save would write now");
    command->fallthrough();
    return command;
}

int CheckCommand::run()
{
    auto theme = ThemeArgument::load(m_theme);
    if (!theme.propertyList) {
        core::log("Cannot check: {}", theme.problem);
        return 2;
    }
    bool allPass = true;
    std::string report;
    for (const auto& pair : TextPairs::of(PreviewTheme::fromPropertyList(*theme.propertyList))) {
        std::string behind;
        for (auto key : pair.backgroundKeys)
            behind += (behind.empty() ? "" : " + ") + std::string(key);
        report += fmt::format("{}: {} on {}  {:.2f}  {}\n", pair.part, pair.textKey, behind,
            Contrast::shownRatio(pair.ratio), pair.passes() ? "pass" : "fail");
        allPass = allPass && pair.passes();
    }
    if (std::fputs(report.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        core::log("Could not write the report to standard output");
        return 2;
    }
    return allPass ? 0 : 1;
}

}
