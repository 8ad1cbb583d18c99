#pragma once

#include "model/ElementCatalogue.h"
#include "model/ThemeElement.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Records for the writer's tests and its save-loop tool.
namespace writer_test {

// A catalogue in the shipped format: the balloon pairs, the two image colours and option elements whose
// values are a text, a number and a boolean.
inline tintwright::ThemeElementList sampleRecords(const std::string& listBackground = "#FF0000FF",
    const std::string& unreadIndicator = "#0000FFFF")
{
    core::Value catalogue = core::Value::array();
    auto colour = [&](std::string key, core::Value color) {
        catalogue.push_back({ { "key", key }, { "name", key }, { "description", "" }, { "color", std::move(color) },
            { "options", nullptr }, { "value", nullptr }, { "section", "Colours" } });
    };
    auto option = [&](std::string key, core::Value options, core::Value value) {
        catalogue.push_back({ { "key", key }, { "name", key }, { "description", "" }, { "color", nullptr },
            { "options", std::move(options) }, { "value", std::move(value) }, { "section", "Options" } });
    };
    colour("green-balloon-colors_1", "#00FF00FF");
    colour("green-balloon-colors_2", "#00AA00FF");
    colour("blue-balloon-colors_1", "#0000FFFF");
    colour("blue-balloon-colors_2", "");
    colour("gray-balloon-colors_1", nullptr);
    colour("gray-balloon-colors_2", "#888888FF");
    colour("list-background-image", listBackground);
    colour("unread-indicator-image", unreadIndicator);
    option("balloon-style", { { "Round", "round" }, { "Square", "square" } }, "round");
    option("font-size", { { "Small", 14 }, { "Large", 18 } }, 14);
    option("show-avatars", { { "Yes", true }, { "No", false } }, true);
    return tintwright::ElementCatalogue::fromJson(catalogue);
}

// Two themes that differ in both image colours and an option, saved alternately by the save-loop tool.
inline tintwright::ThemeElementList loopTheme(int which)
{
    if (which == 0)
        return sampleRecords("#FF0000FF", "#00FF00FF");
    auto records = sampleRecords("#0000FFFF", "#FFFF00FF");
    for (auto& record : records) {
        if (record->key == "font-size")
            record->value = 18;
    }
    return records;
}

inline tintwright::ThemeElement& recordWithKey(const tintwright::ThemeElementList& records, std::string_view key)
{
    for (const auto& record : records) {
        if (record->key == key)
            return *record;
    }
    throw std::runtime_error("no such record");
}

}
