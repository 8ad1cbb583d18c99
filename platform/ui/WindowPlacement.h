#pragma once

namespace ui {

// Where a desktop window lies on the desktop and how big it is, in the desktop's pixels.
struct WindowPlacement {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    bool operator==(const WindowPlacement&) const = default;
};

}
