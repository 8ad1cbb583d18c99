#pragma once

// Opaque colours written as 0xRRGGBB, as the published tables write them.

#include "platform/graphics/Color.h"

#include <cstdint>

namespace testsupport {

inline ui::Color rgb(std::uint32_t value)
{
    return ui::Color(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1);
}

}
