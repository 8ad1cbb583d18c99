#pragma once

// How geometry and colours read in failure messages: as their components.

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <ios>
#include <ostream>

namespace ui {

// Full precision: colours decoded from bytes differ from their neighbours far past the sixth digit.
inline void PrintTo(const Color& color, std::ostream* out)
{
    std::streamsize precision = out->precision(17);
    *out << "(" << color.red() << ", " << color.green() << ", " << color.blue() << ", " << color.alpha() << ")";
    out->precision(precision);
}

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

}
