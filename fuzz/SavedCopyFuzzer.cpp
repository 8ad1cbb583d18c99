// Any bytes as the saved copy: reading never crashes, and restoring from whatever it yields keeps every
// colour a text or null, as drawing a row needs.
#include "model/ElementCatalogue.h"
#include "model/SavedCopy.h"
#include "platform/core/PropertyList.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tintwright;
    auto saved = core::PropertyList::fromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!saved || !saved->is_object())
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
    for (auto& record : records) {
        if (!(record->color.is_string() || record->color.is_null()))
            abort();
    }
    return 0;
}
