#pragma once

#include "platform/core/FileError.h"

#include <string>
#include <string_view>

namespace tintwright {

// How a change to the library of themes went: success, or a message a person can read, naming what failed
// and why ("A theme named \"Night\" exists already", "Could not write /x/Info.plist: Permission denied").
class LibraryResult {
public:
    static LibraryResult success() { return LibraryResult(); }
    // An empty message still reads as a failure.
    static LibraryResult failure(std::string message);
    // Success when there is no error; otherwise "<action> <path>: <reason>", e.g. action "Could not write".
    static LibraryResult from(std::string_view action, const core::FileError& error);

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& message() const { return m_message; }

private:
    LibraryResult() = default;

    bool m_failed { false };
    std::string m_message;
};

}
