/*
 * Puts a photo behind the conversation from the command line, places the kept one anew, or takes
 * it away. The options are checked as text while the command line is parsed and turned into
 * numbers only in run, which relies on that check. Each way through run ends in the same save,
 * with a change that says remove or choose. A failure before the save logs its reason and returns
 * 1 with nothing changed; after that the save's own result is the exit status.
 */
#include "app/BackgroundCommand.h"

#include "app/CommandSave.h"
#include "model/ThemeLocations.h"
#include "model/ThemeLock.h"
#include "model/ThemeModel.h"
#include "photo/BackgroundPhoto.h"
#include "photo/PhotoReader.h"
#include "platform/core/Files.h"
#include "platform/core/FiniteNumber.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>

namespace tintwright {

namespace {

// A number option within its range, read as users type numbers everywhere else (parseFiniteNumber).
CLI::Validator numberWithin(double minimum, double maximum)
{
    // CLI11 takes an empty string from a validator as acceptance and any other string as the error
    // to show. Both ends of the range are allowed.
    return CLI::Validator(
        [minimum, maximum](std::string& text) -> std::string {
            auto number = core::parseFiniteNumber(text);
            if (!number || *number < minimum || *number > maximum)
                return fmt::format("must be a number from {} to {}: {}", minimum, maximum, text);
            return "";
        },
        fmt::format("{}..{}", minimum, maximum));
}

// Reads "0.25,0.75" as the point 0.25 across and 0.75 down. Text without a comma, such as "0.5",
// or with a part outside 0 to 1, such as "0.5,1.2", gives nothing.
std::optional<ui::Point> focusPoint(const std::string& text)
{
    auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    auto x = core::parseFiniteNumber(std::string_view(text).substr(0, comma));
    auto y = core::parseFiniteNumber(std::string_view(text).substr(comma + 1));
    if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1)
        return std::nullopt;
    return ui::Point { *x, *y };
}

}

CLI::App* BackgroundCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("background",
        "Put a photo (JPEG, PNG, WebP or HEIC) behind the conversation, placed as the phone places a wallpaper, "
        "and save the theme; without PHOTO, place the kept photo anew; --none goes back to the colour");
    // Options this subcommand does not know are offered to the parent command, so global ones may
    // also follow the subcommand's name.
    command->fallthrough();
    auto* photo = command->add_option("photo", m_photo, "The photo")->type_name("PHOTO");
    command->add_flag("--none", m_none, "Take the photo away: the conversation's colour shows again")->excludes(photo);
    // The value is kept as text so that an option left out can be told from one given as 0. The
    // --none flag has to be added before this runs, since excludes looks it up by name and throws
    // when it is missing.
    auto placing = [&](const char* name, std::optional<std::string>& into, const char* what, double minimum, double maximum) {
        command->add_option(name, into, what)->type_name("N")->check(numberWithin(minimum, maximum))->excludes("--none");
    };
    placing("--zoom", m_zoom, "Zoom from 1 (the photo just covers the screen, the default) to 4",
        PhotoPlacement::minimumZoom, PhotoPlacement::maximumZoom);
    placing("--dim", m_dim, "Black veil over the photo, from 0 (none, the default) to 0.8", 0, PhotoPlacement::maximumDim);
    placing("--blur", m_blur, "Blur radius in points, from 0 (none, the default) to 40", 0, PhotoPlacement::maximumBlur);
    command->add_option("--focus", m_focus,
               "The point of the photo at the screen's centre, as fractions of its width and height (default 0.5,0.5); "
               "moved as little as needed for no edge to show")
        ->type_name("X,Y")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return focusPoint(text) ? "" : "must be X,Y with each from 0 to 1: " + text;
            },
            "X,Y"))
        ->excludes("--none");
    return command;
}

int BackgroundCommand::run()
{
    // The catalogue is read before any photo, so a theme that cannot be saved is reported without
    // the photo being opened.
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        core::log("The background was not changed: {}", catalogue.failure().message());
        return 1;
    }
    ThemeModel model = ThemeModel::build(std::move(*catalogue));
    auto locations = ThemeLocations::current();

    // Taking the photo away needs neither a file nor a placement, so it works even when the kept
    // photo cannot be read.
    if (m_none) {
        fmt::print("No photo behind the conversation: its colour shows.\n");
        return saveAsSaveThemeDoes(model, stdout, BackgroundChange::remove());
    }

    BackgroundPhoto background;
    std::string source;
    if (m_photo) {
        source = m_photo->string();
        // The size limit makes a huge file fail here instead of being loaded whole; that failure
        // gets its own wording below.
        auto original = core::Files::readFile(*m_photo, BackgroundPhoto::maximumOriginalBytes);
        if (!original.ok()) {
            const auto& failure = original.failure();
            core::log("The background was not changed: cannot read {}: {}", source,
                failure.code() == std::errc::file_too_large ? "the file is too large for a photo" : failure.message());
            return 1;
        }
        background.original = std::move(*original);
    } else {
        // The answer has two layers: the outer one says whether reading worked, the inner one
        // whether a photo is kept at all. Both must hold before the double dereference below, and
        // each has its own message.
        auto kept = BackgroundPhoto::readKept(locations.savedCopyFolder, ThemeLock::wait);
        if (!kept.ok() || !*kept) {
            core::log("The background was not changed: {}",
                kept.ok() ? "no photo is kept behind the conversation yet; give one" : kept.failure().message());
            return 1;
        }
        // The kept placement comes along with the photo, so options not given keep their earlier
        // values: with only --dim, the zoom, focus and blur stay.
        background = std::move(**kept);
        source = (locations.savedCopyFolder / BackgroundPhoto::originalFileName(background.format)).string();
    }

    auto reading = PhotoReader::read(background.original);
    if (!reading.ok()) {
        core::log("The background was not changed: {} cannot be used: {}", source, reading.failure().message());
        return 1;
    }
    const Photo& photo = **reading;
    // The format comes from what the reader found in the bytes, not from the file's name.
    background.format = photo.format();
    PhotoPlacement& placement = background.placement;
    // The dereference needs no test, because the validator has refused any text that does not
    // parse. The same holds for the other three options.
    if (m_zoom)
        placement.zoom = *core::parseFiniteNumber(*m_zoom);
    if (m_focus)
        placement.focus = *focusPoint(*m_focus);
    if (m_dim)
        placement.dim = *core::parseFiniteNumber(*m_dim);
    if (m_blur)
        placement.blur = *core::parseFiniteNumber(*m_blur);
    // The limits come after all the options, as they depend on the photo's size and on the
    // placement as a whole. The line printed below therefore shows the values that are saved,
    // which may differ from those typed.
    placement = placement.limitedFor(photo.fullWidth(), photo.fullHeight());

    fmt::print("Behind the conversation: {} ({} x {}), zoom {:g}, focus {:.3g},{:.3g}, dim {:g}, blur {:g}\n", source,
        photo.fullWidth(), photo.fullHeight(), placement.zoom, placement.focus.x, placement.focus.y, placement.dim,
        placement.blur);
    // Pushes the line out before the save begins, even where standard output is a pipe and would
    // hold it back.
    std::fflush(stdout);
    return saveAsSaveThemeDoes(model, stdout, BackgroundChange::choose(std::move(background)));
}

}
