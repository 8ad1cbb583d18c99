#pragma once

namespace ui {

// Seconds on a monotonic clock: real time in the window, virtual time in the headless host.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

}
