/*
 * Composes the dictionary a theme is saved as, and readies a theme's balloon entries for it. build
 * lays the element values over a copy of the given entries, then derives each balloon list from
 * its two text entries. takeBalloonLists goes the other way, from list to entries, changing the
 * theme in place. Both read the entries in the same order and skip empty ones, so entries taken
 * from a list of non-empty texts compose to that same list again.
 */
#include "model/ThemePropertyList.h"

#include <algorithm>
#include <array>

namespace tintwright {

namespace {

struct BalloonList {
    const char* listKey;
    const char* firstKey;
    const char* secondKey;
};

constexpr std::array<BalloonList, 3> balloonLists { {
    { "green-balloon-colors", "green-balloon-colors_1", "green-balloon-colors_2" },
    { "blue-balloon-colors", "blue-balloon-colors_1", "blue-balloon-colors_2" },
    { "gray-balloon-colors", "gray-balloon-colors_1", "gray-balloon-colors_2" },
} };

std::string textUnder(const core::Value& dictionary, const char* key)
{
    auto it = dictionary.find(key);
    return (it != dictionary.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

}

core::Value ThemePropertyList::fixedEntries()
{
    return core::Value {
        { "name", "Tintwright" },
        { "theme-version", "2" },
        { "description", "" },
        { "retina", false },
    };
}

bool ThemePropertyList::writesItself(std::string_view key)
{
    static const core::Value fixed = fixedEntries();
    if (fixed.contains(std::string(key)))
        return true;
    // Only the list keys are claimed. The "_1" and "_2" keys stay open to elements, because the
    // lists are composed from them.
    for (const auto& balloons : balloonLists) {
        if (key == balloons.listKey)
            return true;
    }
    return false;
}

std::vector<std::string> ThemePropertyList::takeBalloonLists(core::Value& theme)
{
    std::vector<std::string> taken;
    if (!theme.is_object())
        return taken;
    for (const auto& balloons : balloonLists) {
        auto list = theme.find(balloons.listKey);
        if (list == theme.end() || !list->is_array() || list->empty() || list->size() > 2
            || !std::all_of(list->begin(), list->end(), [](const core::Value& item) { return item.is_string(); }))
            continue;
        // Composed just as build does it, so equality means the entries already say the same: an
        // empty "_1" with "A" under "_2" matches the list ["A"], and both stay as they are.
        core::Value composed = core::Value::array();
        for (const char* key : { balloons.firstKey, balloons.secondKey }) {
            if (auto color = textUnder(theme, key); !color.empty())
                composed.push_back(std::move(color));
        }
        if (composed == *list)
            continue;
        core::Value top = (*list)[0];
        // A one-text list blanks the second entry, or an old one would come back: with "A" and "B"
        // stored and the list ["A"], build would otherwise compose ["A", "B"].
        core::Value bottom = list->size() > 1 ? (*list)[1] : core::Value("");
        theme[balloons.firstKey] = std::move(top);
        theme[balloons.secondKey] = std::move(bottom);
        taken.push_back(balloons.listKey);
    }
    return taken;
}

core::Value ThemePropertyList::build(const core::Value& predefinedDict, const ThemeElementList& tableSource)
{
    core::Value theme = predefinedDict.is_object() ? predefinedDict : core::Value::object();

    // A later record overwrites an earlier one, or a copied entry, under the same key.
    for (const auto& record : tableSource) {
        if (record->isOptionElement())
            theme[record->key] = record->value.is_null() ? core::Value("0") : record->value;
        else if (record->color)
            theme[record->key] = *record->color;
    }

    for (const auto& balloons : balloonLists) {
        core::Value list = core::Value::array();
        for (const char* key : { balloons.firstKey, balloons.secondKey }) {
            if (auto color = textUnder(theme, key); !color.empty())
                list.push_back(std::move(color));
        }
        if (!list.empty())
            theme[balloons.listKey] = std::move(list);
    }
    return theme;
}

}
