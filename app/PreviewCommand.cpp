/*
 * Loads a theme, draws it into a picture and writes that as a PNG, then, if asked, writes the
 * parts drawn as JSON. The option checks and the code that uses the values belong together: page
 * and vision names are restricted while the command line is parsed, and the run relies on that.
 * The steps run in order and the first failure ends the run, so a theme that cannot be read writes
 * no file.
 */
#include "app/PreviewCommand.h"

#include "app/KeptBackgroundPicture.h"

#include "app/ThemeArgument.h"
#include "palette/Contrast.h"
#include "palette/Vision.h"
#include "platform/core/Log.h"
#include "platform/ui/Screen.h"
#include "preview/PreviewPicture.h"
#include "preview/ThemeBindings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fstream>
#include <iostream>

namespace tintwright {

namespace {

ThemePreview::Pages pagesNamed(const std::string& name)
{
    if (name == "conversation")
        return ThemePreview::Pages::Conversation;
    if (name == "list")
        return ThemePreview::Pages::List;
    // Serves "both", the one other name that the --page check lets through; a new page name needs
    // its own case above, or it would silently draw both.
    return ThemePreview::Pages::Both;
}

nlohmann::ordered_json partsJson(const std::vector<PreviewPart>& parts)
{
    // The ordered JSON type keeps the keys as inserted, so that each entry reads part, page, keys,
    // frame, and then the contrast where there is one.
    auto list = nlohmann::ordered_json::array();
    for (const auto& part : parts) {
        auto keys = nlohmann::ordered_json::array();
        for (auto key : ThemeBindings::keysOfPart(part.name))
            keys.push_back(key);
        nlohmann::ordered_json entry {
            { "part", part.name },
            { "page", pageName(part.page) },
            { "keys", std::move(keys) },
            { "frame", { part.frame.x(), part.frame.y(), part.frame.width(), part.frame.height() } },
        };
        // A part without a contrast gets neither key, so a reader must test for them. The verdict
        // is taken from the contrast itself, not from the ratio shown beside it.
        if (part.contrast) {
            entry["contrast"] = Contrast::shownRatio(*part.contrast);
            entry["passes"] = Contrast::passes(*part.contrast);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

}

CLI::App* PreviewCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("preview", "Draw the theme as the messaging app shows it, as a PNG");
    command->add_option("--theme", m_theme,
        "A theme folder or its Info.plist (XML or binary); default: the theme a save would write now");
    command->add_option("--page", m_page, "Which page: conversation, list or both side by side (default)")
        ->check(CLI::IsMember({ "conversation", "list", "both" }));
    command->add_option("--vision", m_vision,
           fmt::format("Draw it as this kind of colour vision sees it: {}", Visions::acceptedNames()))
        ->check(CLI::IsMember({ "normal", "protanopia", "deuteranopia", "tritanopia", "achromatopsia" }));
    command->add_option("--parts", m_parts, "Also write the parts drawn, with their frames in points, as JSON");
    command->add_option("-o,--output", m_output, "The PNG to write; - writes it to standard output")->required();
    command->fallthrough();
    return command;
}

int PreviewCommand::run()
{
    auto theme = ThemeArgument::load(m_theme);
    if (!theme.ok()) {
        core::log("Cannot preview: {}", theme.failure().message());
        return 2;
    }
    ThemePreview preview(*theme);
    KeptBackgroundPicture::showIn(preview, m_theme);
    PreviewPicture picture(preview, pagesNamed(m_page), ui::Screen::mainScreen().scale());
    // The lookup is dereferenced untested, so each name the --vision check accepts, and the
    // default, must be one that Visions knows.
    picture.seenAs(*Visions::named(m_vision));
    if (m_output == "-") {
        if (!picture.writePng(std::cout)) {
            core::log("Could not write the preview to standard output");
            return 1;
        }
    } else if (auto failure = picture.writePng(m_output); !failure.empty()) {
        core::log("Could not write the preview to {}: {}", m_output.string(), failure);
        return 1;
    }
    // Reached only once the PNG is written, so a failure here ends with 1 but leaves the picture
    // in place.
    if (m_parts) {
        std::ofstream output(*m_parts, std::ios::binary | std::ios::trunc);
        output << partsJson(picture.parts()).dump(2) << "\n";
        // Closing flushes what is still buffered, and the stream keeps its error state, so the one
        // test below covers a failed open, write or close.
        output.close();
        if (!output) {
            core::log("Could not write the parts to {}", m_parts->string());
            return 1;
        }
    }
    return 0;
}

}
