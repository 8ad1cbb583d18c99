#include "model/SavedCopy.h"

#include "model/ThemeLocations.h"

#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"

namespace tintwright {

std::filesystem::path SavedCopy::defaultPath()
{
    return ThemeLocations::current().savedCopy();
}

std::optional<core::Value> SavedCopy::read(const std::filesystem::path& path)
{
    if (!core::Files::exists(path))
        return std::nullopt;
    return core::PropertyList::readDictionaryFile(path);
}

void SavedCopy::restore(const ThemeElementList& records, const core::Value& saved)
{
    if (!saved.is_object())
        return;
    for (const auto& record : records) {
        if (!record->key.is_string())
            continue;
        auto it = saved.find(record->key.get_ref<const std::string&>());
        if (it == saved.end())
            continue;
        const core::Value& value = *it;
        if (value.is_null() || value == "(null)" || value == "null")
            continue;
        if (!record->value.is_null())
            record->value = value;
        else if (value.is_string())
            record->color = value;
    }
}

}
