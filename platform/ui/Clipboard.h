#pragma once

#include <string>

namespace ui {

// The text clipboard: the system's in the window, one of its own in the headless host.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

}
