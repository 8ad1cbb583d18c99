/*
 * Turns the command line into settings in two stages. First addLaunchOptions registers the options
 * with CLI11, tied to one LaunchOptions that parsing fills; validators refuse bad text before a
 * value is stored. Then applyLaunchOptions hands the finished values to the program-wide path,
 * log, image and screen settings. The two parse helpers serve the screen option, whose text is
 * parsed once to check it and once more to store it.
 */
#include "platform/hosts/LaunchOptions.h"

#include "platform/core/FiniteNumber.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string_view>

namespace ui {

namespace {

// From the small phone's screen up to bounds that keep the drawing surface (points x scale pixels a side)
// within a sane amount of memory; below scale 1 the desktop would draw less than a pixel a point.
constexpr Size minimumScreenPoints { 320, 480 };
constexpr double maximumScreenPoints = 2048;
constexpr double minimumScale = 1;
constexpr double maximumScale = 4;

// Decimal digits alone as a whole number; none for anything else (a sign, a fraction, an exponent).
std::optional<int> parseWholeNumber(std::string_view text)
{
    int value = 0;
    // from_chars takes no leading plus or blank and reports overflow as an error, but it accepts a
    // minus and stops quietly at the first other character. Hence the test of `end`: "12.5" yields
    // 12 with `end` at the point, and is refused.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "320x568" as a size in points; none unless both sides are whole numbers within the bounds.
std::optional<Size> parseScreenSize(std::string_view text)
{
    // Splits at the first x: "320x568x2" leaves "568x2" as the height, which is not a whole
    // number, and a capital X is no separator.
    auto separator = text.find('x');
    if (separator == std::string_view::npos)
        return std::nullopt;
    auto width = parseWholeNumber(text.substr(0, separator));
    auto height = parseWholeNumber(text.substr(separator + 1));
    // Both bounds are inclusive and the minimum differs by side, so 480x320 is refused: its height
    // is under 480.
    auto valid = [](const std::optional<int>& side, double minimum) {
        return side && *side >= minimum && *side <= maximumScreenPoints;
    };
    if (!valid(width, minimumScreenPoints.width) || !valid(height, minimumScreenPoints.height))
        return std::nullopt;
    return Size { double(*width), double(*height) };
}

}

// The options are held by reference and written when the command line is parsed, so `options` must
// outlive the parsing.
void addLaunchOptions(CLI::App& app, LaunchOptions& options)
{
    app.add_option("--device-root", options.deviceRoot,
           "Folder that stands for the phone's file system "
           "(default: $TINTWRIGHT_DEVICE_ROOT, else $XDG_DATA_HOME/tintwright/device)")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return text.empty() ? "The device root must name a folder, not be empty" : std::string();
            },
            ""));
    app.add_option("--resources", options.resources,
           "Folder holding the catalogue and the images (default: share/tintwright beside the program's folder)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    // The callback dereferences the parsed size without a test because the validator below runs
    // first and stops any text that gives none.
    app.add_option_function<std::string>(
           "--screen",
           [&options](const std::string& text) { options.screen = *parseScreenSize(text); },
           "Screen size in whole points, WIDTHxHEIGHT, from 320x480 (the small phone) to 2048x2048 (default: 320x568)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (parseScreenSize(text))
                    return {};
                return "Screen size must be WIDTHxHEIGHT in whole points, from 320x480 to 2048x2048, e.g. 320x480: " + text;
            },
            ""));
    app.add_option("--scale", options.scale,
           "Pixels per point the desktop window draws at, from 1 to 4 (default: 2); the theme's images are "
           "always made for the phone's 2x screen")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                auto scale = core::parseFiniteNumber(text);
                if (scale && *scale >= minimumScale && *scale <= maximumScale)
                    return {};
                return "Scale must be a number from 1 to 4: " + text;
            },
            ""));
    // Kept so that --script can name it as a requirement: a script given without --headless is a
    // parse error.
    auto* headless = app.add_flag("--headless", options.headless,
        "Run without a window, on a virtual clock, driven by the commands of --script; without a script, "
        "launch, lay the editor out once and exit");
    app.add_option("--script", options.script,
           "With --headless: file of commands to run, one a line (tap, drag, scroll, type, key, paste, wait, "
           "dump, screenshot, preview, close); - reads them from standard input")
        ->type_name("FILE|-")
        ->needs(headless)
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (text == "-")
                    return {};
                return CLI::ExistingFile(text);
            },
            ""));
    app.add_flag("--quiet", options.quiet,
        "Leave out the trace lines and notices on standard error; errors still show");
}

void applyLaunchOptions(const LaunchOptions& options)
{
    // Must come first: the image folder set below is read back from Paths.
    core::Paths::configure(core::Paths::defaultDeviceRoot(options.deviceRoot), options.resources.value_or("."));
    core::setQuiet(options.quiet);
    Image::setResourceFolder(core::Paths::resourceFolder());
    Image::setScreenScale(options.scale);
    Screen::mainScreen().configure(options.screen, options.scale);
}

}
