#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// The outcome of a file operation: success, or a message a person can read, naming the path and
// the system's reason ("Could not write /x/Info.plist: No space left on device").
class FileResult {
public:
    static FileResult success() { return FileResult(); }
    // An empty message still reads as a failure.
    static FileResult failure(std::string message);
    // "<action> <path>: <strerror(error)>", e.g. action "Could not remove".
    static FileResult fromErrno(std::string_view action, const std::filesystem::path& path, int error);

    bool ok() const { return m_message.empty(); }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& message() const { return m_message; }

private:
    FileResult() = default;
    explicit FileResult(std::string message) : m_message(std::move(message)) { }

    std::string m_message;
};

}
