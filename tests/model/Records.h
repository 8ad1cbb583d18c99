/*
 * Builds theme elements for tests without going through the catalogue reader, and turns an element
 * back into JSON so that two can be compared field by field.
 */
#pragma once

#include "model/ThemeElement.h"

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

// The choices of an option element from a JSON object of title -> value, in the catalogue's order.
inline std::vector<tintwright::ThemeOption> optionsFrom(const core::Value& options)
{
    std::vector<tintwright::ThemeOption> choices;
    for (const auto& [title, value] : options.items())
        choices.push_back({ title, value });
    return choices;
}

// The record as the catalogue entry that gives it, for comparing records by value.
inline core::Value asJson(const tintwright::ThemeElement& record)
{
    // Stays null when the record has no options. With options it is made an object first, so that
    // an empty list reads as {} and remains distinct from none. Two options with the same title
    // would end up as one member, the later value winning.
    core::Value options;
    if (record.options) {
        options = core::Value::object();
        for (const auto& option : *record.options)
            options[option.title] = option.value;
    }
    return core::Value { { "key", record.key }, { "name", record.name }, { "description", record.description },
        { "color", record.color ? core::Value(*record.color) : core::Value() }, { "options", options },
        { "value", record.value }, { "section", record.section ? core::Value(*record.section) : core::Value() } };
}

// Leaves options unset, so the result is a colour element. An empty name falls back to the key,
// and passing nullopt makes an element with no colour.
inline std::shared_ptr<tintwright::ThemeElement> colourElement(const std::string& key, std::optional<std::string> color,
    const std::string& section = "Colors", const std::string& name = {})
{
    auto element = std::make_shared<tintwright::ThemeElement>();
    element->key = key;
    element->name = name.empty() ? key : name;
    element->color = std::move(color);
    element->section = section;
    return element;
}

// Sets no color. The value is not checked against the options, so a test can use a default that
// none of them offers.
inline std::shared_ptr<tintwright::ThemeElement> optionElement(const std::string& key, const core::Value& options,
    core::Value value, const std::string& section = "Options")
{
    auto element = std::make_shared<tintwright::ThemeElement>();
    element->key = key;
    element->name = key;
    element->options = optionsFrom(options);
    element->value = std::move(value);
    element->section = section;
    return element;
}

}
