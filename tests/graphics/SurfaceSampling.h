#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>

// Pixel access and temporary folders for the graphics tests.
namespace graphics_test {

// One premultiplied ARGB32 pixel, as Cairo stores it.
struct Pixel {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
    int alpha { 0 };
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(r " << p.red << ", g " << p.green << ", b " << p.blue << ", a " << p.alpha << ")";
}

inline bool near(const Pixel& a, const Pixel& b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
        && std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// The premultiplied pixel of a colour given by components from 0 to 1.
inline Pixel premultiplied(double red, double green, double blue, double alpha)
{
    auto byte = [](double v) { return static_cast<int>(v * 255 + 0.5); };
    return Pixel { byte(red * alpha), byte(green * alpha), byte(blue * alpha), byte(alpha) };
}

inline uint32_t* pixelWord(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    unsigned char* row = cairo_image_surface_get_data(surface) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<uint32_t*>(row) + x;
}

inline Pixel pixelAt(cairo_surface_t* surface, int x, int y)
{
    uint32_t word = *pixelWord(surface, x, y);
    int alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? 255 : int(word >> 24);
    return Pixel { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff), alpha };
}

inline void setPixel(cairo_surface_t* surface, int x, int y, Pixel p)
{
    *pixelWord(surface, x, y) = uint32_t(p.alpha) << 24 | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | uint32_t(p.blue);
    cairo_surface_mark_dirty(surface);
}

// The pixel under a point of user space for a surface drawn at the given scale.
inline Pixel pixelAtPoint(cairo_surface_t* surface, double scale, double x, double y)
{
    return pixelAt(surface, static_cast<int>(x * scale), static_cast<int>(y * scale));
}

// A transparent ARGB32 surface.
inline cairo_surface_t* createSurface(int width, int height)
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// A uniquely named folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("tintwright-graphics-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}
