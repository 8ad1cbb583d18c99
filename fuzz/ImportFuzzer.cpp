// Any bytes as a file to import (a .deb, a .zip or a property list): reading never crashes, and what it
// accepts is a dictionary with files whose paths stay inside the theme folder.
#include "deliver/ThemeSource.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tintwright::ImportedTheme theme;
    auto result = tintwright::ThemeSource::fromBytes(std::string_view(reinterpret_cast<const char*>(data), size), theme);
    if (!result.ok())
        return 0;
    if (!theme.propertyList.is_object())
        abort();
    for (const auto& file : theme.files) {
        std::string_view path = file.path;
        if (path.empty() || path.front() == '/' || path == ".." || path.starts_with("../") || path.find("/../") != std::string_view::npos
            || path.ends_with("/.."))
            abort();
    }
    return 0;
}
