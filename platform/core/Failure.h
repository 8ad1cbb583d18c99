#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace core {

// Why something failed: a message a person can read, the path it concerns (empty when none does), and the
// system's error where the system gave one (empty otherwise). Code that decides what to do next looks at
// code() and path(); the texts a person reads are built from message(). A Result holds one.
class Failure {
public:
    // A failure told in words, e.g. "not a property list, or cut short".
    explicit Failure(std::string message, std::filesystem::path path = {});
    // The system's error on a path; the message is the system's reason, e.g. "No space left on device".
    Failure(std::error_code code, std::filesystem::path path);
    Failure(std::errc code, std::filesystem::path path);
    // The error that errno holds now, on the path.
    static Failure fromErrno(std::filesystem::path path);

    const std::string& message() const { return m_message; }
    const std::filesystem::path& path() const { return m_path; }
    const std::error_code& code() const { return m_code; }

    // The same failure told after what was being done: "<action> <path>: <message>", e.g. "Could not write
    // /x/theme.deb: Permission denied" (without a path, "<action>: <message>"). Path and code are kept.
    Failure after(std::string_view action) const;
    // The same failure with another message; path and code are kept.
    Failure withMessage(std::string message) const;
    // The same failure told of another path (the one a person knows, where the failing one is a step
    // inside it); message and code are kept.
    Failure withPath(std::filesystem::path path) const;

private:
    std::string m_message;
    std::filesystem::path m_path;
    std::error_code m_code;
};

}
