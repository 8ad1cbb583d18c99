/*
 * Pairs errno with a path, before another call changes errno.
 */
#include "platform/core/FileError.h"

#include <cerrno>

namespace core {

FileError FileError::fromErrno(std::filesystem::path path)
{
    return FileError(std::error_code(errno, std::generic_category()), std::move(path));
}

}
