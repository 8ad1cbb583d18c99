#pragma once

#include "model/ThemeElement.h"

#include <memory>
#include <string>

namespace testsupport {

inline std::shared_ptr<tintwright::ThemeElement> colourElement(const std::string& key, core::Value color,
    core::Value section = "Colors", const std::string& name = {})
{
    auto element = std::make_shared<tintwright::ThemeElement>();
    element->key = key;
    element->name = name.empty() ? key : name;
    element->description = "";
    element->color = std::move(color);
    element->section = std::move(section);
    return element;
}

inline std::shared_ptr<tintwright::ThemeElement> optionElement(const std::string& key, core::Value options,
    core::Value value, core::Value section = "Options")
{
    auto element = std::make_shared<tintwright::ThemeElement>();
    element->key = key;
    element->name = key;
    element->description = "";
    element->options = std::move(options);
    element->value = std::move(value);
    element->section = std::move(section);
    return element;
}

}
