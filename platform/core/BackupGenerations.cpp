#include "platform/core/BackupGenerations.h"

#include "platform/core/Files.h"

#include <string>

namespace core {

std::filesystem::path BackupGenerations::generation(int index) const
{
    auto path = m_file;
    path += index == 0 ? std::string(".previous") : ".previous." + std::to_string(index);
    return path;
}

Result<void> BackupGenerations::keep(std::string_view contents) const
{
    // The rename onto the oldest place replaces what stood there.
    for (int index = count - 2; index >= 0; --index) {
        if (!Files::entryExists(generation(index)))
            continue;
        TRY(Files::rename(generation(index), generation(index + 1)));
    }
    return Files::writeAtomically(generation(0), contents);
}

}
