// Any bytes as the catalogue file: reading never crashes, every record it makes has fields of the kinds
// the rest of the program relies on, and the property list built from them is well-formed.
#include "model/ElementCatalogue.h"
#include "model/ThemePropertyList.h"
#include "model/ThemeSections.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tintwright;
    auto document = core::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document)
        return 0;
    auto records = ElementCatalogue::fromJson(*document);
    for (auto& record : records) {
        if (!record->key.is_string() || !record->name.is_string() || !record->description.is_string())
            abort();
        if (!(record->color.is_string() || record->color.is_null()))
            abort();
        if (!(record->section.is_string() || record->section.is_null()))
            abort();
        if (!(record->options.is_object() || record->options.is_null()))
            abort();
    }
    auto sections = ThemeSections::build(records);
    size_t filed = 0;
    for (auto& [name, list] : sections)
        filed += list.size();
    if (filed != records.size())
        abort();

    auto plist = ThemePropertyList::build(ThemePropertyList::fixedEntries(), records);
    auto xml = core::PropertyList::toXml(plist);
    if (!xml || !core::PropertyList::fromBytes(*xml))
        abort();
    return 0;
}
