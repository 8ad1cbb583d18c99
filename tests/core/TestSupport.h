/*
 * Gives tests a scratch folder, raw file access, names for parameterised cases and a record of log
 * messages. TemporaryFolder and LogCapture last as long as their objects and cannot be copied,
 * since a second owner would remove the folder or reset the sink too early.
 */
#pragma once

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the X characters in place, so the pattern must be writable and
        // afterwards holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "tintwright-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryFolder()
    {
        // The overload with an error code does not throw for a failed removal, which would end the
        // process if it left a destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes can be read
    // straight afterwards.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names parameterised tests after their case's `label`, as letters, digits and underscores.
struct LabelName {
    template<typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        // "trailing comma" becomes "trailing_comma". Labels in one suite must still differ after
        // this, since GoogleTest requires unique names.
        for (const char* p = info.param.label; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

// Collects the messages logged while it lives.
class LogCapture {
public:
    LogCapture()
    {
        core::setLogSink([this](std::string_view message) {
            std::lock_guard lock(m_mutex);
            m_lines.emplace_back(message);
        });
    }
    // Sets an empty sink and not the earlier one, so captures cannot be nested.
    ~LogCapture() { core::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

}
