#include "platform/window/WindowPresenter.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

namespace {

// Cairo's ARGB32 pixels are 32-bit words laid out as SDL's ARGB8888 and RGB888 (the alpha byte unused,
// the picture being opaque): a window surface of either takes them as they are.
bool takesCairoPixels(Uint32 format)
{
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

}

WindowPresenter::WindowPresenter(SDL_Window* window, const FrameSurface& picture)
    : m_window(window)
    , m_picture(picture)
{
}

void WindowPresenter::placement(int width, int height, SDL_Rect& place) const
{
    cairo_surface_t* surface = m_picture.surface();
    int pictureWidth = cairo_image_surface_get_width(surface), pictureHeight = cairo_image_surface_get_height(surface);
    double fit = std::min(static_cast<double>(width) / pictureWidth, static_cast<double>(height) / pictureHeight);
    place.w = std::max(1, static_cast<int>(std::lround(pictureWidth * fit)));
    place.h = std::max(1, static_cast<int>(std::lround(pictureHeight * fit)));
    place.x = (width - place.w) / 2;
    place.y = (height - place.h) / 2;
}

bool WindowPresenter::present(const std::vector<PixelRect>& drawn, bool everything)
{
    if (drawn.empty() && !everything)
        return true;
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target)
        return false;
    cairo_surface_t* surface = m_picture.surface();
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    Uint32 format = takesCairoPixels(target->format->format) ? target->format->format : Uint32 { SDL_PIXELFORMAT_ARGB8888 };
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), width, height, 32,
            cairo_image_surface_get_stride(surface), format),
        SDL_FreeSurface);
    if (!picture)
        return false;
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);

    SDL_Rect place;
    placement(target->w, target->h, place);
    if (place.w == width && place.h == height && !everything) {
        // The usual case: the window shows the picture pixel for pixel, and only what was drawn changes.
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : drawn) {
            SDL_Rect source { r.x, r.y, r.width, r.height };
            SDL_Rect destination { r.x + place.x, r.y + place.y, r.width, r.height };
            SDL_BlitSurface(picture.get(), &source, target, &destination);
            rects.push_back(destination);
        }
        return SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size())) == 0;
    }
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (place.w == width && place.h == height)
        SDL_BlitSurface(picture.get(), nullptr, target, &place);
    else if (format == target->format->format)
        SDL_SoftStretchLinear(picture.get(), nullptr, target, &place);
    else
        SDL_BlitScaled(picture.get(), nullptr, target, &place);
    return SDL_UpdateWindowSurface(m_window) == 0;
}

Point WindowPresenter::toPicture(int x, int y) const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    SDL_Rect place;
    placement(width, height, place);
    cairo_surface_t* surface = m_picture.surface();
    return { (x - place.x) * static_cast<double>(cairo_image_surface_get_width(surface)) / place.w,
        (y - place.y) * static_cast<double>(cairo_image_surface_get_height(surface)) / place.h };
}

}
