/*
 * Installs a log sink for the lifetime of one object and stores each message with its thread under
 * a mutex, so a test can ask what was logged, how often and from where.
 */
#pragma once

#include "platform/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

// Collects the messages logged while it lives (without their prefix), with the thread that logged each.
class LogCapture {
public:
    LogCapture()
    {
        // The sink holds this pointer, so the object must stay in place until its destructor
        // replaces the sink; hence no copying.
        core::setLogSink([this](std::string_view message) {
            std::lock_guard lock(m_mutex);
            m_lines.emplace_back(message);
            m_threads.push_back(std::this_thread::get_id());
        });
    }
    ~LogCapture() { core::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    size_t count(std::string_view line) const
    {
        // Works on a copy from lines(), which takes the lock itself; locking here too would
        // deadlock.
        auto all = lines();
        return static_cast<size_t>(std::count(all.begin(), all.end(), line));
    }
    bool contains(std::string_view line) const { return count(line) > 0; }
    // The thread that logged the line first, if any did.
    std::optional<std::thread::id> threadOf(std::string_view line) const
    {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i] == line)
                return m_threads[i];
        }
        return std::nullopt;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    // Grows in step with m_lines, so one index finds a message and its thread.
    std::vector<std::thread::id> m_threads;
};

}
