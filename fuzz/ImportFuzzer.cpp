// Any bytes as a file to import (a .deb, a .zip or a property list): reading never crashes, and what it
// accepts is a dictionary with files whose paths, and links whose targets, stay inside the theme folder.
#include "deliver/ArchiveModule.h"
#include "deliver/ThemeSource.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// The archive module is loaded before the first input, so that its code is measured for coverage from the
// start; without it every archive would be refused and nothing of the readers fuzzed.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (auto backend = tintwright::ArchiveModule::backend(); !backend.ok()) {
        std::fprintf(stderr, "fuzz-import: %s\n", backend.failure().message().c_str());
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto result = tintwright::ThemeSource::fromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.ok())
        return 0;
    const tintwright::ImportedTheme& theme = *result;
    if (!theme.propertyList.is_object())
        abort();
    for (const auto& file : theme.files) {
        std::string_view path = file.path;
        if (path.empty() || path.front() == '/' || path == ".." || path.starts_with("../") || path.find("/../") != std::string_view::npos
            || path.ends_with("/.."))
            abort();
        if (file.isLink() && !tintwright::ThemeFiles::staysInside(path, file.link))
            abort();
    }
    return 0;
}
