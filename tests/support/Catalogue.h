#pragma once

#include "model/ElementCatalogue.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

// The records of a catalogue file a test relies on; a catalogue that cannot be used fails the test's set-up
// with the reason.
inline tintwright::ThemeElementList catalogueRecords(const std::filesystem::path& path)
{
    auto records = tintwright::ElementCatalogue::readFile(path);
    if (!records.ok())
        throw std::runtime_error(records.failure().message());
    return std::move(*records);
}

}
