#pragma once

#include "model/ThemeElement.h"
#include "model/ThemeLocations.h"
#include "photo/BackgroundChange.h"
#include "platform/core/Result.h"
#include "platform/core/Value.h"
#include "writer/ThemeImages.h"

#include <string>

namespace tintwright {

// What the first step of a save hands to the second: the theme property list, its XML text and the two
// encoded images, with the places they go. Built off the main thread; once handed over, only the main
// thread touches it.
struct PreparedTheme {
    // The first step. Logs "biteSMS Theme Path: <theme Info.plist>" and "NSDocumentDirectory Theme Path:
    // <saved copy>", builds the property list from `predefinedDict` and the records and encodes the images.
    // The list background is the photo behind the conversation, placed, when the change chooses one or keeps
    // the one kept beside the saved copy; a kept photo that cannot be used is logged, and the colour
    // serves. Only reads its arguments: the records may be shared with the main thread, which must not edit
    // them meanwhile.
    static PreparedTheme prepare(const core::Value& predefinedDict, const ThemeElementList& tableSource,
        ThemeLocations locations, BackgroundChange background = BackgroundChange::keep());

    ThemeLocations locations;
    core::Value propertyList;
    // Fails when the property list has no XML form.
    core::Result<std::string> propertyListXml;
    ThemeImages images;
    BackgroundChange background;
};

}
