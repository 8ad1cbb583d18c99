// Any words as the command line's shared options (the input split at NUL bytes, one word each): parsing
// either refuses them with CLI11's error, which becomes a message and exit status 2, or gives options
// within their bounds: a screen above 0 and at most 2048 points a side, a scale above 0 and at most 4,
// a script only with --headless. Nothing is applied, so no file or screen is touched.
#include "platform/hosts/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool within(double value, double maximum)
{
    return std::isfinite(value) && value > 0 && value <= maximum;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> words { "tintwright" };
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    words.push_back(std::move(word));
    std::vector<char*> arguments;
    for (auto& each : words)
        arguments.push_back(each.data());

    CLI::App app;
    ui::LaunchOptions options;
    ui::addLaunchOptions(app, options);
    try {
        app.parse(static_cast<int>(arguments.size()), arguments.data());
    } catch (const CLI::ParseError&) {
        return 0;
    }
    if (!within(options.screen.width, 2048) || !within(options.screen.height, 2048) || !within(options.scale, 4))
        abort();
    if (options.script && !options.headless)
        abort();
    return 0;
}
