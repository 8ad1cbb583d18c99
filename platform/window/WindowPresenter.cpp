/*
 * Copies finished Cairo pictures into an SDL window's own memory surface. The constructor fixes
 * the combined size once, so the borrowed pictures must keep their size while the presenter is in
 * use. Drawing and mouse mapping share the arithmetic of placement(), which keeps a click on the
 * pixel shown under it. present() copies changed rectangles, whole pictures or scaled pictures,
 * and only the first of these relies on what earlier calls left in the window.
 */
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

int widthOf(const FrameSurface& picture)
{
    return cairo_image_surface_get_width(picture.surface());
}

int heightOf(const FrameSurface& picture)
{
    return cairo_image_surface_get_height(picture.surface());
}

}

// The extent is computed from the member, since the parameter has been moved from by then;
// m_pictures must stay declared before m_extent.
WindowPresenter::WindowPresenter(SDL_Window* window, std::vector<const FrameSurface*> pictures)
    : m_window(window)
    , m_pictures(std::move(pictures))
    , m_extent(extent(m_pictures))
{
}

PixelRect WindowPresenter::extent(const std::vector<const FrameSurface*>& pictures)
{
    PixelRect all;
    for (const FrameSurface* picture : pictures) {
        all.width += widthOf(*picture);
        all.height = std::max(all.height, heightOf(*picture));
    }
    return all;
}

// The smaller ratio wins, so neither side overflows: pictures of 1280 x 960 in a 1000 x 960 window
// give a fit of 0.78125, hence 1000 x 750 at x 0, y 105. The minimum of 1 keeps toPicture() from
// dividing by zero.
void WindowPresenter::placement(int width, int height, SDL_Rect& place) const
{
    double fit = std::min(static_cast<double>(width) / m_extent.width, static_cast<double>(height) / m_extent.height);
    place.w = std::max(1, static_cast<int>(std::lround(m_extent.width * fit)));
    place.h = std::max(1, static_cast<int>(std::lround(m_extent.height * fit)));
    place.x = (width - place.w) / 2;
    place.y = (height - place.h) / 2;
}

bool WindowPresenter::present(const std::vector<std::vector<PixelRect>>& drawn, bool everything)
{
    bool anyDrawn = std::any_of(drawn.begin(), drawn.end(), [](const auto& rects) { return !rects.empty(); });
    if (!anyDrawn && !everything)
        return true;
    // Fetched on each call that draws, since SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target)
        return false;
    Uint32 format = takesCairoPixels(target->format->format) ? target->format->format : Uint32 { SDL_PIXELFORMAT_ARGB8888 };

    SDL_Rect place;
    placement(target->w, target->h, place);
    bool pixelForPixel = place.w == m_extent.width && place.h == m_extent.height;
    // Partial updates skip this: the black bars are still there from the last full draw.
    if (!pixelForPixel || everything)
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    double fit = static_cast<double>(place.w) / m_extent.width;
    std::vector<SDL_Rect> updated;
    int left = 0;
    for (size_t index = 0; index < m_pictures.size(); ++index) {
        cairo_surface_t* surface = m_pictures[index]->surface();
        int width = widthOf(*m_pictures[index]), height = heightOf(*m_pictures[index]);
        // Wraps Cairo's memory without copying; freeing the SDL surface leaves the pixels to
        // Cairo.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
            SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), width, height, 32,
                cairo_image_surface_get_stride(surface), format),
            SDL_FreeSurface);
        if (!picture)
            return false;
        // SDL blends surfaces that have an alpha channel by default; here the pixels must simply
        // replace the old ones.
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
        if (pixelForPixel && !everything) {
            // The usual case: the window shows the pictures pixel for pixel, and only what was drawn changes.
            for (const PixelRect& r : index < drawn.size() ? drawn[index] : std::vector<PixelRect> {}) {
                SDL_Rect source { r.x, r.y, r.width, r.height };
                SDL_Rect destination { r.x + left + place.x, r.y + place.y, r.width, r.height };
                // SDL writes the clipped rectangle back into destination, and that is what gets
                // sent to the display.
                SDL_BlitSurface(picture.get(), &source, target, &destination);
                updated.push_back(destination);
            }
        } else if (pixelForPixel) {
            SDL_Rect destination { place.x + left, place.y, width, height };
            SDL_BlitSurface(picture.get(), nullptr, target, &destination);
        } else {
            // Both edges are rounded from running totals, so neighbours meet without a gap: two
            // pictures 641 wide at fit 0.5 cover 0 to 321 and 321 to 641.
            int x0 = static_cast<int>(std::lround(left * fit)), x1 = static_cast<int>(std::lround((left + width) * fit));
            SDL_Rect destination { place.x + x0, place.y, std::max(1, x1 - x0),
                std::max(1, static_cast<int>(std::lround(height * fit))) };
            if (format == target->format->format)
                SDL_SoftStretchLinear(picture.get(), nullptr, target, &destination);
            else
                SDL_BlitScaled(picture.get(), nullptr, target, &destination);
        }
        left += width;
    }
    if (pixelForPixel && !everything)
        return SDL_UpdateWindowSurfaceRects(m_window, updated.data(), static_cast<int>(updated.size())) == 0;
    return SDL_UpdateWindowSurface(m_window) == 0;
}

// Measures in window coordinates, not surface pixels, because mouse events use them. In a 1000 x
// 960 window showing 1280 x 960, (500, 105) gives (640, 0); points on the black bars fall outside
// the extent.
Point WindowPresenter::toPicture(int x, int y) const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    SDL_Rect place;
    placement(width, height, place);
    return { (x - place.x) * static_cast<double>(m_extent.width) / place.w,
        (y - place.y) * static_cast<double>(m_extent.height) / place.h };
}

}
