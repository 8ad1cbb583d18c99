/*
 * Turns a message or a file error into a failed result; the flag is set apart from the text, so
 * success never hangs on the message.
 */
#include "library/LibraryResult.h"

#include <fmt/format.h>

namespace tintwright {

LibraryResult LibraryResult::failure(std::string message)
{
    LibraryResult result;
    result.m_failed = true;
    result.m_message = std::move(message);
    return result;
}

LibraryResult LibraryResult::from(std::string_view action, const core::FileError& error)
{
    if (!error)
        return success();
    return failure(fmt::format("{} {}: {}", action, error.path().string(), error.reason()));
}

}
