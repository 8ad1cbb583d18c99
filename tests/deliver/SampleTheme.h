#pragma once

#include "platform/core/PropertyList.h"

#include <map>
#include <random>
#include <string>

namespace deliver_test {

// A theme folder's contents as a save leaves them (the property list, the list background, the unread
// indicator), plus an image of the user's own of `extraBytes` random bytes; `tag` makes two themes differ
// in every file.
inline std::map<std::string, std::string> sampleTheme(const std::string& tag, size_t extraBytes = 4096)
{
    core::Value propertyList { { "name", "Tintwright" }, { "theme-version", "2" }, { "description", "" }, { "retina", false },
        { "green-balloon-colors_1", "#3366CCFF" }, { "message-font-size", 20 }, { "tag", tag } };
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>()(tag)));
    std::string extra(extraBytes, '\0');
    for (auto& byte : extra)
        byte = static_cast<char>(random());
    return {
        { "Info.plist", *core::PropertyList::toXml(propertyList) },
        { "ListBackground@2x.jpg", "jpeg bytes of " + tag },
        { "UIKit", "<folder>" },
        { "UIKit/UnreadIndicator@2x.png", "png bytes of " + tag },
        { "Balloon-" + tag + "@2x.png", extra },
    };
}

}
