#include "platform/graphics/SvgFile.h"

#include "platform/core/Handle.h"
#include "platform/graphics/GraphicsContext.h"

#include <cairo-svg.h>
#include <cairo.h>

namespace ui {

core::Result<void> SvgFile::write(const std::filesystem::path& file, Size size,
    const std::function<void(GraphicsContext&)>& drawing)
{
    core::Handle<cairo_surface_t, cairo_surface_destroy> surface(cairo_svg_surface_create(file.c_str(), size.width, size.height));
    {
        core::Handle<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
        GraphicsContext context(cairo.get(), 1);
        drawing(context);
    }
    // Finishing writes out what is left and closes the file; any failure on the way shows in the status.
    cairo_surface_finish(surface.get());
    if (cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
        return core::Failure(cairo_status_to_string(status), file);
    return {};
}

}
