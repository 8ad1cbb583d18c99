#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace ui {

// Whether the X display that DISPLAY names answers, within a time limit. libX11 and libxcb (under SDL)
// wait for the server's first answer without one, so a display that takes the connection and never answers
// (a stale forwarded display, a server stopped in a debugger) would keep the program waiting for ever.
//
// The probe connects as they do (the abstract then the file socket for a local display, TCP for a host)
// and sends the connection's opening request; any answer, even a refusal, or the server hanging up, is an
// answer. It then closes: SDL makes the real connection.
class X11DisplayProbe {
public:
    // Nothing when the display answered, or when there is nothing to wait for (no server there, a name
    // that cannot be read: SDL then says so itself); otherwise why the window cannot open.
    static std::optional<std::string> silence(const std::string& display, std::chrono::milliseconds limit);
};

}
