// Any text as a share code: reading never crashes nor inflates without bound, and what it accepts is a
// dictionary of texts, numbers and truth values.
#include "deliver/ShareCode.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto decoded = tintwright::ShareCode::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded.ok())
        return 0;
    if (!decoded->is_object())
        abort();
    for (const auto& [key, value] : decoded->items()) {
        if (!value.is_string() && !value.is_number() && !value.is_boolean())
            abort();
    }
    return 0;
}
