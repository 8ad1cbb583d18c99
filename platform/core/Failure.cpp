#include "platform/core/Failure.h"

#include <fmt/format.h>

#include <cerrno>

namespace core {

Failure::Failure(std::string message, std::filesystem::path path)
    : m_message(std::move(message))
    , m_path(std::move(path))
{
}

Failure::Failure(std::error_code code, std::filesystem::path path)
    : m_message(code.message())
    , m_path(std::move(path))
    , m_code(code)
{
}

Failure::Failure(std::errc code, std::filesystem::path path)
    : Failure(std::make_error_code(code), std::move(path))
{
}

Failure Failure::fromErrno(std::filesystem::path path)
{
    return Failure(std::error_code(errno, std::generic_category()), std::move(path));
}

Failure Failure::after(std::string_view action) const
{
    if (m_path.empty())
        return withMessage(fmt::format("{}: {}", action, m_message));
    return withMessage(fmt::format("{} {}: {}", action, m_path.string(), m_message));
}

Failure Failure::withMessage(std::string message) const
{
    Failure failure = *this;
    failure.m_message = std::move(message);
    return failure;
}

Failure Failure::withPath(std::filesystem::path path) const
{
    Failure failure = *this;
    failure.m_path = std::move(path);
    return failure;
}

}
