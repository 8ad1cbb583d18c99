#pragma once

#include "platform/ui/Clock.h"

#include <chrono>

namespace ui {

// The window host's clock: real seconds since the host started, on the monotonic clock.
class SteadyClock final : public Clock {
public:
    double now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start { std::chrono::steady_clock::now() };
};

}
