#pragma once

#include "deliver/ThemeSource.h"
#include "photo/BackgroundChange.h"

#include <string>

namespace tintwright {

// What an import does with the photo behind the conversation. A shared theme whose ListBackground@2x.jpg
// is a photo (not one flat colour, as the image a colour makes is) brings it: it becomes the background
// photo, placed as it is (at zoom 1 a 1280 x 2272 picture covers the screen exactly), and later saves place
// it again. A theme whose image is one colour takes away the photo kept so far, so that its own colour
// shows; one without the image at all (a bare Info.plist) leaves the kept photo as it is.
class ImportedBackground {
public:
    static BackgroundChange of(const ImportedTheme& theme);
    // The import report's line for the change ("" when there is nothing to say).
    static std::string reportLine(const BackgroundChange& change, bool photoWasKept);
};

}
