#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/PixelSampling.h"

#include <cairo.h>

#include <filesystem>
#include <utility>

namespace testsupport {

// A picture the test owns, sampled in points: what an application's key window shows, drawn now, or a
// PNG read back (a screenshot the program wrote).
class Snapshot {
public:
    // Draws the key window at the scale.
    explicit Snapshot(ui::Application& application, double scale = 2)
        : m_scale(scale)
    {
        ui::Rect bounds = application.keyWindow()->bounds();
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bounds.width() * scale),
            static_cast<int>(bounds.height() * scale));
        application.render(m_surface, scale);
    }
    // Reads a PNG that was drawn at the scale; isValid says whether it could be read.
    Snapshot(const std::filesystem::path& png, double scale)
        : m_surface(cairo_image_surface_create_from_png(png.c_str()))
        , m_scale(scale)
    {
    }
    ~Snapshot() { cairo_surface_destroy(m_surface); }
    Snapshot(Snapshot&& other) noexcept
        : m_surface(std::exchange(other.m_surface, nullptr))
        , m_scale(other.m_scale)
    {
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    bool isValid() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
    // The size in device pixels.
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }

    // The pixel under a window point.
    Pixel at(ui::Point point) const { return pixelAtPoint(m_surface, m_scale, point.x, point.y); }
    Pixel at(double x, double y) const { return pixelAtPoint(m_surface, m_scale, x, y); }

private:
    cairo_surface_t* m_surface;
    double m_scale;
};

}
