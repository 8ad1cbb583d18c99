#pragma once

#include <optional>
#include <string_view>

namespace core {

// A number written as the whole text in the C locale's decimal or exponent form ("12", "-0.5", "1e3"),
// when it is finite; none for anything else ("", " 1", "1,5", "0x10", "nan", "inf", "1e999"). The one
// reading of numbers that users type on a command line or in a script.
std::optional<double> parseFiniteNumber(std::string_view text);

}
