/*
 * Writes a Cairo image surface as an 8-bit PNG to an open file, a path or a stream, returning an
 * empty string on success and a reason otherwise. The path and stream versions both go through the
 * open-file version, which checks the surface, decides whether alpha is needed and hands the rows
 * to libpng. Errors inside libpng travel by longjmp into a Failure record owned by the caller of
 * the encoder, so the message outlives the jump.
 */
#include "platform/graphics/PngFile.h"

#include <cairo.h>
#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace ui {

namespace {

// Shared between encode, which sets the jump target, and failed, which fills in the message and
// jumps. The jump is valid only while encode is still running.
struct Failure {
    std::jmp_buf jump;
    char message[256] {};
};

[[noreturn]] void failed(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    // Copied before jumping, and cut to 255 characters if longer, so the text does not depend on
    // libpng's memory once the encoder is destroyed.
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    std::longjmp(failure->jump, 1);
}

bool opaque(const unsigned char* data, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride in bytes, and the product is taken in size_t so that a
        // large picture does not overflow int.
        auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // The first pixel that is not fully opaque settles the answer.
            if ((row[x] >> 24) != 0xff)
                return false;
        }
    }
    return true;
}

// One row of native-endian premultiplied ARGB words as PNG's RGB or RGBA bytes, un-premultiplied with
// Cairo's rounding.
void convertRow(const uint32_t* pixels, int width, bool withAlpha, bool hasAlphaChannel, unsigned char* out)
{
    for (int x = 0; x < width; ++x) {
        uint32_t pixel = pixels[x];
        // The top byte of an RGB24 pixel is undefined in Cairo, so it must not be read as alpha.
        uint32_t alpha = hasAlphaChannel ? pixel >> 24 : 0xff;
        uint32_t red = pixel >> 16 & 0xff, green = pixel >> 8 & 0xff, blue = pixel & 0xff;
        // Handled apart because the division below would be by zero; a fully transparent pixel has
        // no colour to recover.
        if (alpha == 0) {
            red = green = blue = 0;
        } else if (alpha != 0xff) {
            // Adding half of alpha rounds to nearest: a stored red of 64 at alpha 128 gives (16320
            // + 64) / 128 = 128.
            red = (red * 255 + alpha / 2) / alpha;
            green = (green * 255 + alpha / 2) / alpha;
            blue = (blue * 255 + alpha / 2) / alpha;
        }
        *out++ = static_cast<unsigned char>(red);
        *out++ = static_cast<unsigned char>(green);
        *out++ = static_cast<unsigned char>(blue);
        if (withAlpha)
            *out++ = static_cast<unsigned char>(alpha);
    }
}

// Holds no C++ object with a destructor, which libpng's jump on an error would skip: the row buffer is the
// caller's.
bool encode(std::FILE* file, const unsigned char* data, int width, int height, int stride, bool withAlpha,
    bool hasAlphaChannel, unsigned char* row, Failure& failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, failed, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers failure of either allocation. No jump target exists yet, so the message is written
    // directly.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "no memory for the PNG encoder");
        return false;
    }
    // Must come before the libpng calls below, whose errors jump here. Both pointers are left
    // unchanged after this point, so they still hold defined values when cleanup uses them.
    if (setjmp(failure.jump)) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    // Unfiltered rows at zlib's fastest level: on flat user-interface pictures both the fastest setting and
    // about as small as the default level's, which filters adaptively and compresses hard.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // The row buffer is reused, which works because libpng has consumed the row by the time
        // png_write_row returns.
        convertRow(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride), width, withAlpha,
            hasAlphaChannel, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Why the surface cannot be written as a PNG; empty when it can.
std::string unwritable(cairo_surface_t* surface)
{
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return "the picture is not in a colour format a PNG can hold";
    // Finishes any pending drawing so that the memory read afterwards holds the current pixels.
    cairo_surface_flush(surface);
    if (!cairo_image_surface_get_data(surface) || cairo_image_surface_get_width(surface) <= 0
        || cairo_image_surface_get_height(surface) <= 0)
        return "the picture has no pixels";
    return {};
}

}

std::string PngFile::write(cairo_surface_t* surface, std::FILE* file)
{
    if (std::string reason = unwritable(surface); !reason.empty())
        return reason;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    bool hasAlphaChannel = format == CAIRO_FORMAT_ARGB32;
    // An ARGB32 picture without a translucent pixel is written as RGB, three bytes a pixel instead
    // of four. The scan is skipped for RGB24.
    bool withAlpha = hasAlphaChannel && !opaque(data, width, height, stride);
    // Four bytes a pixel fits the RGBA case; RGB rows use only the first three quarters.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
    Failure failure;
    if (!encode(file, data, width, height, stride, withAlpha, hasAlphaChannel, row.data(), failure))
        return failure.message;
    // Buffered bytes may reach the disk only now, so a write error can first show here. The file
    // stays open for its owner to close.
    if (std::fflush(file) != 0 || std::ferror(file))
        return std::strerror(errno);
    return {};
}

std::string PngFile::write(cairo_surface_t* surface, const std::filesystem::path& path)
{
    // Checked before opening, because "wb" would empty an existing file even for a surface that
    // cannot be written.
    if (std::string reason = unwritable(surface); !reason.empty())
        return reason;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::strerror(errno);
    std::string failure = write(surface, file);
    // Closing can fail too, but an earlier reason is kept as the more useful one.
    if (std::fclose(file) != 0 && failure.empty())
        failure = std::strerror(errno);
    return failure;
}

std::string PngFile::write(cairo_surface_t* surface, std::ostream& output)
{
    char* bytes = nullptr;
    size_t length = 0;
    std::FILE* memory = open_memstream(&bytes, &length);
    std::string failure = memory ? write(surface, memory) : std::string("no memory for the PNG");
    // Closing brings bytes and length up to date; the buffer outlives the stream and is freed
    // separately below.
    if (memory)
        std::fclose(memory);
    // The PNG is complete in memory before the first byte goes out, so an encoding failure leaves
    // the output untouched.
    if (failure.empty()) {
        output.write(bytes, static_cast<std::streamsize>(length));
        output.flush();
        if (!output)
            failure = "the output cannot be written";
    }
    std::free(bytes);
    return failure;
}

}
