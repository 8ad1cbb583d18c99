#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace core {

// Writes one line to standard error, prefixed "2026-12-18 13:45:00.123 Tintwright[pid:tid] ".
void logLine(std::string_view message);

// A line the user needs whatever happens: something failed, was skipped or was refused.
template<typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    logLine(fmt::format(format, std::forward<Args>(args)...));
}

// While quiet, notices are left out altogether; log lines still show.
void setQuiet(bool quiet);
bool isQuiet();

// A line that only tells what the program is doing (a trace "-[Class selector]", a path it uses, a
// step it takes): written as log writes it, unless quiet.
template<typename... Args>
void notice(fmt::format_string<Args...> format, Args&&... args)
{
    if (!isQuiet())
        logLine(fmt::format(format, std::forward<Args>(args)...));
}

// Tests watch the log through a sink that receives each message (without its prefix) as well.
// Passing an empty function removes it. The sink is called on whichever thread logged.
using LogSink = std::function<void(std::string_view message)>;
void setLogSink(LogSink sink);

}
