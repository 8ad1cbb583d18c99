// Any bytes as the saved copy: reading never crashes, and restoring from whatever it yields leaves
// records from which the next save builds a property list that can be written and read back.
#include "model/ElementCatalogue.h"
#include "model/SavedCopy.h"
#include "model/ThemePropertyList.h"
#include "platform/core/PropertyList.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tintwright;
    auto saved = core::PropertyList::fromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!saved.ok() || !saved->is_object())
        return 0;

    static const core::Value catalogue = core::Value::parse(R"([
        {"key": "green-balloon-colors_1", "name": "Green", "description": "", "color": "#00FF00FF",
         "options": null, "value": null, "section": "Balloons"},
        {"key": "list-background-image", "name": "Background", "description": "", "color": null,
         "options": null, "value": null, "section": null},
        {"key": "font-size", "name": "Size", "description": "", "color": null,
         "options": {"Small": 1, "Large": 2}, "value": 1, "section": "Options"}
    ])");
    auto records = ElementCatalogue::fromJson(catalogue);
    SavedCopy::restore(records, *saved);
    auto xml = core::PropertyList::toXml(ThemePropertyList::build(ThemePropertyList::fixedEntries(), records));
    if (!xml.ok() || !core::PropertyList::fromBytes(*xml).ok())
        abort();
    return 0;
}
