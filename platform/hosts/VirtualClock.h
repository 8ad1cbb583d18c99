#pragma once

#include "platform/ui/Clock.h"

namespace ui {

// The headless host's clock: time stands still until the host advances it, so a script sees the same
// timers, animations and screens on every run.
class VirtualClock final : public Clock {
public:
    double now() const override { return m_now; }
    // Moves the clock forward to the given time; it never goes back.
    void advanceTo(double time)
    {
        if (time > m_now)
            m_now = time;
    }

private:
    double m_now { 0 };
};

}
