#pragma once

#include "platform/core/FileError.h"

#include <string>
#include <string_view>

namespace tintwright {

// How a push, an export or an import went: success, or a message a person can read, naming what failed
// and why ("No space left on phone for the theme", "Could not write /x/theme.deb: Permission denied").
class DeliveryResult {
public:
    static DeliveryResult success() { return DeliveryResult(); }
    // An empty message still reads as a failure.
    static DeliveryResult failure(std::string message);
    // Success when there is no error; otherwise "<action> <path>: <reason>", e.g. action "Could not write".
    static DeliveryResult from(std::string_view action, const core::FileError& error);

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& message() const { return m_message; }

private:
    DeliveryResult() = default;

    bool m_failed { false };
    std::string m_message;
};

}
