#pragma once

#include "platform/core/Result.h"
#include "platform/graphics/Geometry.h"

#include <filesystem>
#include <functional>

namespace ui {

class GraphicsContext;

// A picture kept as vector drawing rather than pixels: what `drawing` draws through its context is written
// to an SVG file whose view box is the size, in the same units as the context's user space.
class SvgFile {
public:
    // Creates or replaces the file.
    static core::Result<void> write(const std::filesystem::path& file, Size size,
        const std::function<void(GraphicsContext&)>& drawing);
};

}
