// Any bytes as the catalogue file: reading never crashes, no two records share a key and none takes a key
// the save writes itself, every record is filed once, sections come in showing order, and the property
// list built from the records is well-formed.
#include "model/ElementCatalogue.h"
#include "model/ThemePropertyList.h"
#include "model/TextOrder.h"
#include "model/ThemeSections.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tintwright;
    auto document = core::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document.ok())
        return 0;
    auto records = ElementCatalogue::fromJson(*document);
    std::set<std::string> keys;
    for (auto& record : records) {
        if (!keys.insert(record->key).second || ThemePropertyList::writesItself(record->key))
            abort();
    }
    auto sections = ThemeSections::build(records);
    size_t filed = 0;
    for (size_t index = 0; index < sections.size(); ++index) {
        filed += sections[index].records.size();
        if (index > 0 && !TextOrder::showsBefore(sections[index - 1].name, sections[index].name, TextOrder::Kind::SectionName))
            abort();
    }
    if (filed != records.size())
        abort();

    auto plist = ThemePropertyList::build(ThemePropertyList::fixedEntries(), records);
    auto xml = core::PropertyList::toXml(plist);
    if (!xml.ok() || !core::PropertyList::fromBytes(*xml).ok())
        abort();
    return 0;
}
