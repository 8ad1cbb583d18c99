#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/FrameSurface.h"

#include <vector>

struct SDL_Window;
struct SDL_Rect;

namespace ui {

// Shows kept pictures of windows side by side, left to right and top-aligned, in an SDL window through
// the window's own surface (a framebuffer in memory, no GPU renderer): where the window has the pictures'
// size, only the rectangles drawn again are copied and sent to the display; otherwise the pictures are
// scaled to fit together, keeping their aspect ratio, with black around them.
class WindowPresenter {
public:
    // All outlive the presenter; at least one picture.
    WindowPresenter(SDL_Window* window, std::vector<const FrameSurface*> pictures);

    // The size in pixels of the pictures side by side.
    static PixelRect extent(const std::vector<const FrameSurface*>& pictures);

    // Shows what was drawn (per picture, in order, rectangles of that picture's pixels); `everything`
    // after the window was exposed or resized. False when the window's surface cannot be had
    // (SDL_GetError says why).
    bool present(const std::vector<std::vector<PixelRect>>& drawn, bool everything);

    // Where a point of the window (in SDL's window coordinates, as mouse events give them) lies in the
    // pixels of the pictures side by side.
    Point toPicture(int x, int y) const;

private:
    // Where the pictures together lie in a window surface of this size.
    void placement(int width, int height, SDL_Rect& place) const;

    SDL_Window* m_window;
    std::vector<const FrameSurface*> m_pictures;
    PixelRect m_extent;
};

}
