/*
 * Turns the JSON text of the element catalogue into theme element records, in document order.
 * Reading a file goes through loading, parsing and an array check, each with its own refusal
 * reason, and then hands the document to the conversion that also serves already parsed documents.
 * There each entry is checked before a record is built from it, so the building step reads
 * required members without testing them again. A bad entry costs only itself and a log line; the
 * file is refused when no record remains.
 */
#include "model/ElementCatalogue.h"

#include "model/ThemePropertyList.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <limits>
#include <unordered_map>

namespace tintwright {

namespace {

// A missing member yields a shared null, so callers treat it just like an explicit null. The
// result is a reference into the entry or to that static, so it must not outlive the entry.
const core::Value& member(const core::Value& entry, const char* name)
{
    static const core::Value null;
    auto it = entry.find(name);
    return it == entry.end() ? null : *it;
}

std::optional<std::string> optionalText(const core::Value& value)
{
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

// Why the entry breaks the format rule of its own fields; empty when it keeps it.
std::string problemWith(const core::Value& entry)
{
    // This must come first, as the member lookups below expect an object.
    if (!entry.is_object())
        return "not an object";
    if (!member(entry, "key").is_string())
        return "\"key\" must be a text";
    if (!member(entry, "name").is_string())
        return "\"name\" must be a text";
    const auto& description = member(entry, "description");
    if (!description.is_string() && !description.is_null())
        return "\"description\" must be a text";
    const auto& color = member(entry, "color");
    if (!color.is_string() && !color.is_null())
        return "\"color\" must be a text or null";
    const auto& section = member(entry, "section");
    if (!section.is_string() && !section.is_null())
        return "\"section\" must be a text or null";
    const auto& options = member(entry, "options");
    if (!options.is_object() && !options.is_null())
        return "\"options\" must be an object or null";
    // Taking the key as a string reference relies on the kind check above having passed.
    if (ThemePropertyList::writesItself(member(entry, "key").get_ref<const std::string&>()))
        return "\"key\" names an entry the save writes itself";
    return {};
}

// The record of an entry that keeps the format rule.
std::shared_ptr<ThemeElement> recordFromEntry(const core::Value& entry)
{
    auto element = std::make_shared<ThemeElement>();
    element->key = member(entry, "key").get<std::string>();
    element->name = member(entry, "name").get<std::string>();
    element->description = optionalText(member(entry, "description")).value_or("");
    element->color = optionalText(member(entry, "color"));
    if (const auto& options = member(entry, "options"); options.is_object()) {
        // An object, even an empty one, gives the record an options list; null leaves it unset, so
        // {} and null stay distinguishable.
        element->options.emplace();
        element->options->reserve(options.size());
        for (const auto& [title, value] : options.items())
            element->options->push_back({ title, value });
    }
    element->value = member(entry, "value");
    element->section = optionalText(member(entry, "section"));
    return element;
}

void logSkipped(std::size_t index, const core::Value& entry, std::string_view problem)
{
    // The key may itself be what is wrong, so it is looked up only in an object and printed only
    // when it is a text.
    const auto& key = entry.is_object() ? member(entry, "key") : core::Value();
    if (key.is_string())
        core::log("SKIPPED CATALOGUE ENTRY {} ({}): {}", index, key.get_ref<const std::string&>(), problem);
    else
        core::log("SKIPPED CATALOGUE ENTRY {}: {}", index, problem);
}

core::Failure refuse(const std::filesystem::path& path, std::string_view reason)
{
    return core::Failure(fmt::format("the element catalogue {} cannot be used: {}", path.string(), reason), path);
}

}

core::Result<ThemeElementList> ElementCatalogue::readFile(const std::filesystem::path& path)
{
    auto bytes = core::Files::readFile(path);
    if (!bytes.ok()) {
        const auto& failure = bytes.failure();
        // A folder gets a plain reason here in place of the system's message.
        return refuse(path, failure.code() == std::errc::is_a_directory ? "not a file" : failure.message());
    }
    if (bytes->empty())
        return refuse(path, "the file is empty");
    auto document = core::Json::parse(*bytes);
    if (!document.ok())
        return refuse(path, document.failure().message());
    if (!document->is_array())
        return refuse(path, "not a JSON array of elements");
    auto records = fromJson(*document);
    // Skipped entries alone do not fail the load; an empty array and an array of nothing but bad
    // entries both end here.
    if (records.empty())
        return refuse(path, "no usable element in it");
    return records;
}

ThemeElementList ElementCatalogue::fromJson(const core::Value& document)
{
    ThemeElementList records;
    if (!document.is_array())
        return records;
    // Maps each accepted key to the index of the entry that first used it.
    std::unordered_map<std::string, std::size_t> entryOfKey;
    for (std::size_t index = 0; index < document.size(); ++index) {
        const auto& entry = document[index];
        std::string problem = problemWith(entry);
        if (problem.empty()) {
            // Only an entry that passed its own checks claims its key. If entries 0, 3 and 5 share
            // a key, 3 and 5 are both reported as repeating entry 0, since emplace keeps the first
            // index; if entry 0 is malformed, entry 3 is kept and 5 repeats it.
            auto [first, isNew] = entryOfKey.emplace(member(entry, "key").get<std::string>(), index);
            if (!isNew)
                problem = fmt::format("\"key\" repeats the key of entry {}", first->second);
        }
        if (!problem.empty()) {
            logSkipped(index, entry, problem);
            continue;
        }
        records.push_back(recordFromEntry(entry));
    }
    return records;
}

}
