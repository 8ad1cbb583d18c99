/*
 * Reads PNGs into ARGB32 Cairo surfaces and wraps them as shared images. Files and byte buffers
 * both go through readPng, which turns a failed read into null and converts other pixel formats.
 * Lookup by name adds a process-wide cache, kept with the resource folder under one mutex and
 * emptied when the folder changes. An Image owns one reference to its surface, and its resizable
 * copies share the pixels through references of their own.
 */
#include "platform/graphics/Image.h"

#include "platform/core/Handle.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace ui {

namespace {

// Named images are immutable, so one loaded copy serves every caller on every thread.
struct NamedImages {
    // Held by imageNamed and setResourceFolder while they use the folder and the cache.
    std::mutex mutex;
    std::filesystem::path folder;
    // Keyed by base name plus the preferred density, such as "icon@2x".
    std::unordered_map<std::string, std::shared_ptr<Image>> cache;
};

NamedImages& namedImages()
{
    static NamedImages images;
    return images;
}

std::atomic<double>& screenScaleValue()
{
    static std::atomic<double> scale { 2 };
    return scale;
}

// PNGs without alpha load as RGB24; everything else in the platform expects ARGB32.
cairo_surface_t* asArgb32(cairo_surface_t* surface)
{
    // Takes over the caller's reference: the same surface comes back, or it is destroyed once
    // converted.
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
        return surface;
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
        cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    core::Handle<cairo_t, cairo_destroy> cairo(cairo_create(converted));
    cairo_set_source_surface(cairo.get(), surface, 0, 0);
    // Copies the pixels as they are instead of blending them over the new surface.
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cairo.get());
    cairo.reset();
    cairo_surface_destroy(surface);
    return converted;
}

// Takes over the surface Cairo read a PNG into; null when the read failed.
cairo_surface_t* readPng(cairo_surface_t* surface)
{
    // Cairo reports a failed read as a surface in an error state, not as null, and that surface
    // still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return asArgb32(surface);
}

cairo_surface_t* loadPng(const std::filesystem::path& path)
{
    std::error_code error;
    // With the error code argument a missing or unreachable path gives false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    return readPng(cairo_image_surface_create_from_png(path.c_str()));
}

}

// A scale of zero or less becomes 1, so size() can divide by it.
Image::Image(cairo_surface_t* surface, double scale, std::string name, EdgeInsets capInsets)
    : m_surface(surface)
    , m_scale(scale > 0 ? scale : 1)
    , m_name(std::move(name))
    , m_capInsets(capInsets)
{
}

std::shared_ptr<Image> Image::fromPngFile(const std::filesystem::path& file, double scale)
{
    cairo_surface_t* surface = loadPng(file);
    return surface ? std::make_shared<Image>(surface, scale) : nullptr;
}

std::shared_ptr<Image> Image::fromPngBytes(std::string_view bytes, double scale)
{
    // Cairo asks for the PNG piece by piece. The view shrinks from the front as it is read: 100
    // bytes less a request for 8 leaves 92. Asking for more than is left fails the read, so
    // cut-off data gives null.
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto& rest = *static_cast<std::string_view*>(closure);
        if (rest.size() < length)
            return CAIRO_STATUS_READ_ERROR;
        rest.copy(reinterpret_cast<char*>(data), length);
        rest.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = readPng(cairo_image_surface_create_from_png_stream(read, &bytes));
    return surface ? std::make_shared<Image>(surface, scale) : nullptr;
}

std::shared_ptr<Image> Image::imageNamed(std::string_view name)
{
    std::string base(name);
    // The length check leaves a name that is just ".png" as it is.
    if (base.size() > 4 && base.ends_with(".png"))
        base.resize(base.size() - 4);
    if (base.empty())
        return nullptr;
    bool preferDouble = screenScale() >= 2;
    // At screen scale 2 "icon.png" gives "icon@2x". If just the plain file exists, its image is
    // cached under that key, with scale 1.
    std::string key = base + (preferDouble ? "@2x" : "@1x");

    NamedImages& images = namedImages();
    // Held while loading too, so a second thread asking for the same name waits and then finds the
    // cached image.
    std::lock_guard lock(images.mutex);
    if (auto found = images.cache.find(key); found != images.cache.end())
        return found->second;

    std::shared_ptr<Image> image;
    if (preferDouble) {
        if (cairo_surface_t* surface = loadPng(images.folder / (base + "@2x.png")))
            image = std::make_shared<Image>(surface, 2, base);
    }
    if (!image) {
        if (cairo_surface_t* surface = loadPng(images.folder / (base + ".png")))
            image = std::make_shared<Image>(surface, 1, base);
    }
    // A missing image is not remembered: the resource may still appear.
    if (image)
        images.cache.emplace(std::move(key), image);
    return image;
}

void Image::setResourceFolder(std::filesystem::path folder)
{
    NamedImages& images = namedImages();
    std::lock_guard lock(images.mutex);
    images.folder = std::move(folder);
    // Images that callers still hold stay alive through their shared pointers.
    images.cache.clear();
}

const std::filesystem::path& Image::resourceFolder()
{
    return namedImages().folder;
}

void Image::setScreenScale(double scale)
{
    screenScaleValue().store(scale > 0 ? scale : 1);
}

double Image::screenScale()
{
    return screenScaleValue().load();
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(EdgeInsets capInsets) const
{
    // The constructor takes over a reference, so the copy needs one of its own; otherwise both
    // images would release the same one.
    return std::make_shared<Image>(cairo_surface_reference(m_surface.get()), m_scale, m_name, capInsets);
}

Size Image::size() const
{
    // May be fractional: 5 pixels at scale 2 are 2.5 points.
    return Size { pixelWidth() / m_scale, pixelHeight() / m_scale };
}

int Image::pixelWidth() const
{
    return cairo_image_surface_get_width(m_surface.get());
}

int Image::pixelHeight() const
{
    return cairo_image_surface_get_height(m_surface.get());
}

// y is not checked and must be from 0 to pixelHeight() - 1.
const std::uint32_t* Image::row(int y) const
{
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    // The stride counts bytes, so it is applied before the cast to words.
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(m_surface.get()));
}

}
