#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace core {

// What a file operation reports: nothing on success (false), or the system's reason together with the path
// it failed on, which may lie below the path the operation was given (an entry inside a folder being
// removed). As with std::error_code, `if (auto error = ...)` reads as "if it failed".
class FileError {
public:
    FileError() = default;
    FileError(std::error_code code, std::filesystem::path path) : m_code(code), m_path(std::move(path)) { }
    // The error that errno holds now, on the path.
    static FileError fromErrno(std::filesystem::path path);

    explicit operator bool() const { return static_cast<bool>(m_code); }
    const std::error_code& code() const { return m_code; }
    const std::filesystem::path& path() const { return m_path; }
    // The system's reason, e.g. "No space left on device".
    std::string reason() const { return m_code.message(); }

private:
    std::error_code m_code;
    std::filesystem::path m_path;
};

}
