/*
 * Builds failures as readable text; since an empty message means success, failure() swaps an empty
 * one for a fixed text.
 */
#include "platform/core/FileResult.h"

#include <fmt/format.h>

#include <cstring>

namespace core {

FileResult FileResult::failure(std::string message)
{
    return FileResult(message.empty() ? std::string("Unknown file error") : std::move(message));
}

FileResult FileResult::fromErrno(std::string_view action, const std::filesystem::path& path, int error)
{
    return FileResult(fmt::format("{} {}: {}", action, path.string(), std::strerror(error)));
}

}
