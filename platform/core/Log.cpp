/*
 * Builds each log line whole, timestamp, process and thread ids included, and hands it to standard
 * error in a single write. The same message, without prefix, then goes to the installed sink. The
 * quiet flag is only stored here, as an atomic that needs no lock, while the sink has a mutex.
 */
#include "platform/core/Log.h"

#include <fmt/chrono.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace core {

namespace {

std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& sink()
{
    static LogSink current;
    return current;
}

std::atomic<bool>& quietFlag()
{
    static std::atomic<bool> quiet { false };
    return quiet;
}

}

void setQuiet(bool quiet)
{
    quietFlag() = quiet;
}

bool isQuiet()
{
    return quietFlag();
}

void setLogSink(LogSink newSink)
{
    std::lock_guard lock(sinkMutex());
    sink() = std::move(newSink);
}

void logLine(std::string_view message)
{
    auto now = std::chrono::system_clock::now();
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    std::string line = fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03d} Tintwright[{}:{}] {}\n",
        fmt::localtime(std::chrono::system_clock::to_time_t(seconds)), millis,
        getpid(), static_cast<long>(syscall(SYS_gettid)), message);
    // One write per line, so lines from different threads never interleave.
    [[maybe_unused]] auto written = ::write(STDERR_FILENO, line.data(), line.size());

    // Held while the sink runs, so a sink must not log or call setLogSink itself: the mutex is not
    // recursive.
    std::lock_guard lock(sinkMutex());
    if (sink())
        sink()(message);
}

}
