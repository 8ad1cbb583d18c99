#include "model/ElementCatalogue.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <optional>

namespace tintwright {

namespace {

const core::Value& member(const core::Value& entry, const char* name)
{
    static const core::Value null;
    auto it = entry.find(name);
    return it == entry.end() ? null : *it;
}

// The record for one entry, or why the entry cannot be one.
std::shared_ptr<ThemeElement> recordFromEntry(const core::Value& entry, std::string& problem)
{
    if (!entry.is_object()) {
        problem = "not an object";
        return nullptr;
    }
    auto element = std::make_shared<ThemeElement>();
    element->key = member(entry, "key");
    element->name = member(entry, "name");
    element->description = member(entry, "description");
    element->color = member(entry, "color");
    element->options = member(entry, "options");
    element->value = member(entry, "value");
    element->section = member(entry, "section");

    if (element->description.is_null())
        element->description = "";

    if (!element->key.is_string())
        problem = "\"key\" must be a text";
    else if (!element->name.is_string())
        problem = "\"name\" must be a text";
    else if (!element->description.is_string())
        problem = "\"description\" must be a text";
    else if (!element->color.is_string() && !element->color.is_null())
        problem = "\"color\" must be a text or null";
    else if (!element->section.is_string() && !element->section.is_null())
        problem = "\"section\" must be a text or null";
    else if (!element->options.is_object() && !element->options.is_null())
        problem = "\"options\" must be an object or null";
    else
        return element;
    return nullptr;
}

}

ThemeElementList ElementCatalogue::readFile(const std::filesystem::path& path)
{
    auto bytes = core::Files::readFile(path);
    if (!bytes)
        return {};
    auto document = core::Json::parse(*bytes);
    if (!document)
        return {};
    return fromJson(*document);
}

ThemeElementList ElementCatalogue::fromJson(const core::Value& document)
{
    ThemeElementList records;
    if (!document.is_array())
        return records;
    for (std::size_t index = 0; index < document.size(); ++index) {
        const auto& entry = document[index];
        std::string problem;
        if (auto record = recordFromEntry(entry, problem)) {
            records.push_back(std::move(record));
            continue;
        }
        const auto& key = entry.is_object() ? member(entry, "key") : core::Value();
        if (key.is_string())
            core::log("SKIPPED CATALOGUE ENTRY {} ({}): {}", index, key.get_ref<const std::string&>(), problem);
        else
            core::log("SKIPPED CATALOGUE ENTRY {}: {}", index, problem);
    }
    return records;
}

}
