/*
 * Turns text into a double, accepting it only when from_chars consumes every character and the
 * result is finite.
 */
#include "platform/core/FiniteNumber.h"

#include <charconv>
#include <cmath>

namespace core {

std::optional<double> parseFiniteNumber(std::string_view text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}
